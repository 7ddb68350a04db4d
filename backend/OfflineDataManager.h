#pragma once
// OfflineDataManager: the child profile list kept in a file of its own while the device is offline, so that
// profile changes made without a network survive and reach the backend at the next fetch after a login,
// where the copy replaces the fetched list, is uploaded and then deleted.
//
// What a caller must know:
// - Static only. The copy is "qx_local_profiles.json" in Application::PersistentDataPath(), written
//   crash-safely (a temporary file renamed over the old one), so a failed or interrupted write leaves the
//   old copy. It holds {"playFabId": the player it was saved under (PlayerDataManager::DataOwnerId, empty
//   when unknown), "placeholder": whether the list was the local default of a reset the server never
//   saw, "profiles": the whole PlayerDataManager::PlayerProfileList as a JSON array (PlayerProfile.h)}.
//   A copy written by older versions, the bare array, still loads: its player is unknown.
// - UseOfflineData is false at process start, even when a copy from an earlier process exists; it is set
//   by every successful write of the copy and cleared by DeleteOfflineData. While it is set every profile
//   save of the process goes to the copy, network or not.
// - File errors are returned, never thrown; the caller logs them with its own save's error handling.
//   Reading the copy is the exception: a damaged copy gets one log line and counts as no copy (the file is
//   left on disk untouched).
// - The account record saved on this device but not yet confirmed by the backend waits in a second file,
//   "qx_pending_account.json" (crash-safe as above), with the player id it was saved under
//   (PlayerDataManager::DataOwnerId; empty when no player ever logged in here). PlayerDataManager writes
//   it at every account save, deletes it once the backend confirmed that record, and sends it at the
//   next fetch before reading the server's copy. A damaged file gets one log line and counts as none.
// - Nothing here sends anything. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backend/PlayerProfile.h"
#include "platform/store/Result.h"

class OfflineDataManager {
public:
    OfflineDataManager() = delete;

    // The copy's file name stem.
    static constexpr std::string_view LOCAL_PROFILES_KEY = "qx_local_profiles";

    static inline bool UseOfflineData = false;

    // The pending account record's file name stem.
    static constexpr std::string_view PENDING_ACCOUNT_KEY = "qx_pending_account";
    struct PendingAccountInfo {
        std::string playFabId;  // the login it was saved under; empty: unknown (saved before any login)
        std::string json;       // the record's JSON text, as it is uploaded
    };

    // --- files in the app data folder, named by a stem to which ".json" is appended ---
    static std::filesystem::path PathFor(std::string_view key);
    // Replaces the file's text (atomically).
    static engine::Status SaveContent(std::string_view content, std::string_view key);
    // The file's text; none when the file does not exist; an error when it exists but cannot be read.
    static engine::Result<std::optional<std::string>> GetSavedJson(std::string_view key);
    // Deletes the file when it exists.
    static engine::Status DeleteJsonFile(std::string_view key);

    // --- the profile copy ---
    // Writes PlayerProfileList to the copy.
    static engine::Status SavePlayerProfilesJson();
    // Writes the copy and, when that worked, sets UseOfflineData.
    static engine::Status UpdateCurrentlySelectedProfile();
    // Appends a new profile (creating the list when there is none), selects it, counts the list and
    // writes the copy.
    static engine::Status AddNewProfile(std::string name, int age, int avatarIndex);
    // Removes the current profile, counts the list and writes the copy. Profile 0 becomes current; with no
    // profile left the index becomes -1 and the create-profile popup opens through the popup factory with
    // its back button hidden, so a new profile must be made (no factory: logged). With no current
    // profile to remove, nothing changes and an error is returned.
    static engine::Status DeleteCurrentProfile();
    struct OfflineCopy {
        PlayerProfiles profiles;
        std::string playFabId;     // empty: unknown
        bool placeholder = false;  // made from a reset's default profile, before the server was read
    };
    // The copy; none when the file is missing, empty, holds null, or cannot be read (logged).
    static std::optional<OfflineCopy> GetOfflineCopy();
    // The copy's profile list (as GetOfflineCopy).
    static std::optional<PlayerProfiles> GetOfflineProfilesData();
    // Deletes the copy and clears UseOfflineData (cleared even when the delete fails: a later write
    // sets it again).
    static engine::Status DeleteOfflineData();

    // --- the account record waiting for the backend ---
    static engine::Status SavePendingAccountInfo(const PendingAccountInfo& pending);
    // None when the file is missing, empty or damaged (logged).
    static std::optional<PendingAccountInfo> GetPendingAccountInfo();
    // Deletes the file when it exists.
    static engine::Status DeletePendingAccountInfo();

private:
    static void OpenProfileCreationWithoutBack();
};
