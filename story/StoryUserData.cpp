/*
 * Passes keyed text between scene components and the PlayFab user data, with a logged fallback
 * when the manager is absent.
 */
#include "story/StoryUserData.h"

#include "backend/PlayFabManager.h"
#include "platform/engine/Debug.h"

void StoryUserData::SetData(const std::string& key, const std::string& value) {
    // Logged before the backend check, so this line alone does not show that a write was sent.
    engine::Debug::Log("set: " + key + "  " + value);
    PlayFabManager* backend = PlayFabManager::Instance();
    if (!backend) {
        engine::Debug::LogWarning("StoryUserData: no backend connection; \"" + key + "\" was not written");
        return;
    }
    backend->SetUserData(key, value);
}

std::string StoryUserData::GetData(const std::string& key) {
    std::string value;
    if (PlayFabManager* backend = PlayFabManager::Instance())
        backend->TryGetUserData(key, value);
    else
        engine::Debug::LogWarning("StoryUserData: no backend connection; \"" + key + "\" reads empty");
    engine::Debug::Log(key + " : " + value);
    return value;
}
