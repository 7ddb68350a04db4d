/*
 * Keeps the player's profiles and one pending account record as JSON files, one per key, in the
 * persistent data folder. Changes are made to the list and counters in PlayerDataManager first,
 * and then the whole list is written out through SavePlayerProfilesJson. Reading goes the other
 * way: GetOfflineCopy checks the file and returns a separate copy without touching
 * PlayerDataManager. UseOfflineData is switched on by a successful save through
 * UpdateCurrentlySelectedProfile and off by DeleteOfflineData.
 */
#include "backend/OfflineDataManager.h"

#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "account_ui/CreateProfileManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/RecordJson.h"
#include "framework/PopUpManagerScript.h"
#include "framework/PopUps.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

// The key becomes the file name as it stands: a key "abc" gives abc.json. Saving, reading and
// deleting must all build the path here to meet at the same file.
std::filesystem::path OfflineDataManager::PathFor(std::string_view key) {
    return engine::Application::PersistentDataPath() / (std::string(key) + ".json");
}

engine::Status OfflineDataManager::SaveContent(std::string_view content, std::string_view key) {
    return engine::WriteFileAtomically(PathFor(key), content);
}

// Has three outcomes that callers must tell apart: an error when the file exists but cannot be
// read, an empty optional when there is no file, and otherwise the text, which may itself be
// empty.
engine::Result<std::optional<std::string>> OfflineDataManager::GetSavedJson(std::string_view key) {
    const std::filesystem::path path = PathFor(key);
    if (!engine::FileExists(path)) return std::optional<std::string>();
    auto text = engine::ReadWholeFile(path);
    if (!text) return engine::Error(text.error());
    return std::optional<std::string>(std::move(*text));
}

engine::Status OfflineDataManager::DeleteJsonFile(std::string_view key) {
    const std::filesystem::path path = PathFor(key);
    std::error_code error;
    // Removing a file that does not exist sets no error, so deleting twice still succeeds.
    std::filesystem::remove(path, error);
    if (error) return engine::Error(fmt::format("could not delete {}: {}", path.string(), error.message()));
    return engine::Ok();
}

engine::Status OfflineDataManager::SavePlayerProfilesJson() {
    // The profiles' own text is kept as the list writer makes it; the player and the placeholder mark
    // wrap it.
    const std::string profiles = PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList);
    // Doubled braces print as single ones. The id goes through the JSON writer to be quoted and
    // escaped, while the profiles are already JSON and go in unquoted. For an id P1 and no
    // placeholder the text starts {"playFabId":"P1","placeholder":false,"profiles": and the list
    // follows.
    const std::string text = fmt::format(R"({{"playFabId":{},"placeholder":{},"profiles":{}}})",
                                         engine::JsonText::Write(nlohmann::json(PlayerDataManager::DataOwnerId())),
                                         PlayerDataManager::HoldsPlaceholderProfile() ? "true" : "false", profiles);
    return SaveContent(text, LOCAL_PROFILES_KEY);
}

engine::Status OfflineDataManager::UpdateCurrentlySelectedProfile() {
    engine::Status saved = SavePlayerProfilesJson();
    // Set only after a successful write; a failed one leaves the flag as it was.
    if (saved) UseOfflineData = true;
    return saved;
}

// Appends the profile and makes it the current one: added to a list of two, it gets index 2 and
// the count becomes 3. If the save fails, the profile stays in memory and the caller gets the
// error.
engine::Status OfflineDataManager::AddNewProfile(std::string name, int age, int avatarIndex) {
    auto& list = PlayerDataManager::PlayerProfileList;
    if (!list) list.emplace();
    list->push_back(std::make_shared<PlayerProfile>(std::move(name), age, avatarIndex));
    const int count = static_cast<int>(list->size());
    PlayerDataManager::CurrentPlayerProfileIndex = count - 1;
    PlayerDataManager::TotalPlayerProfileCount = count;
    return UpdateCurrentlySelectedProfile();
}

engine::Status OfflineDataManager::DeleteCurrentProfile() {
    auto& list = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    // The index is -1 after the last profile was deleted, so it has to be checked before it is
    // used in erase.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) {
        const std::string message =
            fmt::format("OfflineDataManager: no current profile to delete (index {} of {} profiles)", index,
                        list ? list->size() : 0);
        engine::Debug::LogError(message);
        return engine::Error(message);
    }
    list->erase(list->begin() + index);
    PlayerDataManager::TotalPlayerProfileCount = static_cast<int>(list->size());
    // The result is held until the end, so the index below is corrected even when the save failed
    // and never points past the shortened list.
    engine::Status saved = UpdateCurrentlySelectedProfile();
    if (list->empty()) {
        PlayerDataManager::CurrentPlayerProfileIndex = -1;
        OpenProfileCreationWithoutBack();
    } else {
        // The first profile becomes current whichever one was deleted: removing index 2 of three
        // leaves two profiles and index 0.
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
    }
    return saved;
}

// Returns nothing for a missing, empty, unreadable or damaged file, and logs an error only for the
// last two. The file itself is left in place.
std::optional<OfflineDataManager::OfflineCopy> OfflineDataManager::GetOfflineCopy() {
    auto text = GetSavedJson(LOCAL_PROFILES_KEY);
    if (!text) {
        engine::Debug::LogError(fmt::format("OfflineDataManager: cannot read the offline profiles: {}", text.error()));
        return std::nullopt;
    }
    // The Result wraps an optional that wraps the string: the test above caught a failed read, the
    // first test here a missing file and the second an empty one.
    if (!*text || (*text)->empty()) return std::nullopt;
    auto damaged = [](const std::string& reason) {
        engine::Debug::LogError(fmt::format("OfflineDataManager: ignoring the damaged offline profiles in {}: {}",
                                            PathFor(LOCAL_PROFILES_KEY).string(), reason));
        return std::nullopt;
    };
    auto parsed = RecordJson::Parse(**text, "offline profiles");
    if (!parsed) return damaged(parsed.error());
    OfflineCopy copy;
    // Older versions wrote the bare list, with no player: it loads as a copy of an unknown player.
    std::string profilesText = **text;
    if (parsed->is_object()) {
        const nlohmann::json& file = *parsed;
        // Only profiles is required; the other two may be absent but must have the right type,
        // because value() below throws on a wrong type and falls back to its default only for an
        // absent key.
        if (!file.contains("profiles") || (file.contains("playFabId") && !file["playFabId"].is_string()) ||
            (file.contains("placeholder") && !file["placeholder"].is_boolean()))
            return damaged("expected playFabId, placeholder and profiles");
        copy.playFabId = file.value("playFabId", std::string());
        copy.placeholder = file.value("placeholder", false);
        // Turned back into text because ListFromJson reads text, which lets the bare list and the
        // wrapped one share the code below.
        profilesText = engine::JsonText::Write(file["profiles"]);
    }
    auto profiles = PlayerProfile::ListFromJson(profilesText);
    if (!profiles) return damaged(profiles.error());
    // The text was readable but gave no list, which counts as having no copy and is not logged as
    // damage.
    if (!*profiles) return std::nullopt;
    copy.profiles = std::move(**profiles);
    return copy;
}

std::optional<PlayerProfiles> OfflineDataManager::GetOfflineProfilesData() {
    auto copy = GetOfflineCopy();
    if (!copy) return std::nullopt;
    return std::move(copy->profiles);
}

engine::Status OfflineDataManager::DeleteOfflineData() {
    engine::Status deleted = DeleteJsonFile(LOCAL_PROFILES_KEY);
    // Cleared even when the file could not be deleted; the returned status tells the caller about
    // that.
    UseOfflineData = false;
    return deleted;
}

engine::Status OfflineDataManager::SavePendingAccountInfo(const PendingAccountInfo& pending) {
    // The record is stored as a JSON string, not as a nested object, so GetPendingAccountInfo gets
    // back the same text without interpreting it.
    const nlohmann::json file{{"playFabId", pending.playFabId}, {"record", pending.json}};
    return SaveContent(file.dump(), PENDING_ACCOUNT_KEY);
}

std::optional<OfflineDataManager::PendingAccountInfo> OfflineDataManager::GetPendingAccountInfo() {
    auto text = GetSavedJson(PENDING_ACCOUNT_KEY);
    if (!text) {
        engine::Debug::LogError(
            fmt::format("OfflineDataManager: cannot read the pending account record: {}", text.error()));
        return std::nullopt;
    }
    if (!*text || (*text)->empty()) return std::nullopt;
    const engine::Result<nlohmann::json> parsed = engine::JsonText::Parse(**text);
    // A failed parse becomes a null value, which is not an object, so the check below handles
    // broken JSON and wrong fields alike.
    const nlohmann::json file = parsed ? *parsed : nlohmann::json();
    if (!file.is_object() || !file.contains("record") || !file["record"].is_string() ||
        (file.contains("playFabId") && !file["playFabId"].is_string())) {
        engine::Debug::LogError(fmt::format("OfflineDataManager: ignoring the damaged pending account record in {}",
                                            PathFor(PENDING_ACCOUNT_KEY).string()));
        return std::nullopt;
    }
    PendingAccountInfo pending;
    // A record without a player id is accepted and comes back with an empty one.
    pending.playFabId = file.value("playFabId", std::string());
    pending.json = file["record"].get<std::string>();
    return pending;
}

engine::Status OfflineDataManager::DeletePendingAccountInfo() { return DeleteJsonFile(PENDING_ACCOUNT_KEY); }

// Called when the list has become empty. Failing to open the popup is only logged, and a popup
// without a CreateProfileManager stays open with its back button unchanged.
void OfflineDataManager::OpenProfileCreationWithoutBack() {
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
    if (!popup) {
        engine::Debug::LogError(
            "OfflineDataManager: the last profile was deleted and the profile creation cannot open");
        return;
    }
    if (CreateProfileManager* manager = popup->GetComponentInParent<CreateProfileManager>(true))
        manager->SetBackButtonOff();
    else
        engine::Debug::LogWarning(
            "OfflineDataManager: the profile creation has no CreateProfileManager to hide its back button");
    engine::Debug::Log("OfflineDataManager: the last profile was deleted; a new profile must be created");
}
