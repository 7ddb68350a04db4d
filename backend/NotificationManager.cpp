/*
 * Keeps a count and its target in step with the preference store: reading fills both fields, and
 * an increment writes both back.
 */
#include "backend/NotificationManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"

NotificationManager::NotificationManager() { OptOutOfFrameCalls(); }

// Reading again after an early increment loses nothing, since that increment has already stored
// its result.
void NotificationManager::Start() { ReadStored(); }

void NotificationManager::ReadStored() {
    read_ = true;
    bookOpenedCount = engine::Preferences::GetInt(kCountKey, 0);
    // The field's present value is the default, so the target stays as it is when none is stored.
    bookOpenedCountTarget = engine::Preferences::GetInt(kTargetKey, bookOpenedCountTarget);
}

void NotificationManager::IncrementBookOpenedCount() {
    if (!read_) ReadStored();
    ++bookOpenedCount;
    engine::Debug::Log("(startStory)book count now is : " + std::to_string(bookOpenedCount));
    engine::Preferences::SetInt(kCountKey, bookOpenedCount);
    engine::Preferences::SetInt(kTargetKey, bookOpenedCountTarget);
}
