#include "backend/NotificationManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

NotificationManager::NotificationManager() { OptOutOfFrameCalls(); }

void NotificationManager::Start() { ReadStored(); }

void NotificationManager::ReadStored() {
    read_ = true;
    bookOpenedCount = engine::PlayerPrefs::GetInt(kCountKey, 0);
    bookOpenedCountTarget = engine::PlayerPrefs::GetInt(kTargetKey, bookOpenedCountTarget);
}

void NotificationManager::IncrementBookOpenedCount() {
    if (!read_) ReadStored();
    ++bookOpenedCount;
    engine::Debug::Log("(startStory)book count now is : " + std::to_string(bookOpenedCount));
    engine::PlayerPrefs::SetInt(kCountKey, bookOpenedCount);
    engine::PlayerPrefs::SetInt(kTargetKey, bookOpenedCountTarget);
}
