#pragma once
// PlayerDataManager: the static store of the signed-in account on this device: the account record, the
// child profiles, the selected child and the profile count, their two JSON files in the app data folder,
// and their copy in the backend's per-player user data. Every part of the app reads the current child as
// (*PlayerProfileList)[CurrentPlayerProfileIndex], changes it in place and saves it through the store.
//
// What a caller must know:
// - All state is static, one per process, main thread only, no locks. The component only schedules the
//   offline start (SetupInitialData, 3 s after its first frame); every other operation is static.
// - `PlayerAccountInfo` is nullptr and `PlayerProfileList` absent until a fetch, a reset or a file load
//   provides them; a list entry is nullptr for a deleted slot ("null" on the backend) or a slot whose text
//   could not be read. `CurrentPlayerProfileIndex` is -1 after the last profile was deleted offline.
//   List position i is always backend slot "PlayerProfile<i>".
// - Files: "PlayerProfileList.json" (the whole list) and "PlayerAccountInfo.json" (the record, or the text
//   null), each written whole and crash-safely: a failed or interrupted write leaves the old file. A file
//   that does not parse is logged once and treated as missing.
// - Without a network (or once this process has saved offline, OfflineDataManager::UseOfflineData) a
//   profile save goes to the offline copy only; the next fetch uploads that copy and deletes it once the
//   backend confirmed the upload. A fetch that fails before this login's data was ever read sets
//   UseOfflineData too: the store then holds only what it had locally (after a login, the reset's default
//   profile), which must not go over the server's profiles. A copy of such a reset default
//   ("placeholder") never replaces the server's profiles at the merge: its profiles are added after them.
//   A copy without a single profile (the last one deleted offline) never empties the server either: it is
//   dropped and the server's profiles stand.
// - The offline start (SetupInitialData) starts from the offline copy instead of "PlayerProfileList.json"
//   when the copy belongs to the same player and is the newer file; later saves then keep going to it.
// - Everything kept for the backend carries the player it was made under (DataOwnerId): the offline copy,
//   the pending account record and every queued or retried upload. After a login as another player
//   (ForgetDataOfOtherPlayers, run by the login handler) they are dropped, one log line each, never
//   merged or sent. Data of an unknown player (files of older versions) goes with whoever logs in.
// - Uploads through UpdateUserServerData / CurrentUserUpdateUserServerData go one at a time, first in
//   first out. A failed upload is answered false, then waits at the end of the queue (without its callback)
//   until a later upload succeeds. A waiting upload never overwrites a newer value: any later write of the
//   same key (queued or direct) takes that key out of it. Without a network an upload is answered false
//   at once and not kept.
// - The account record is kept as pending (OfflineDataManager) from its save until the backend confirms
//   it. The next fetch sends a pending record first and, should that upload fail, keeps it over the
//   server's copy; logout deletes it. A pending record saved under another login is dropped.
// - Merge, slot removal (SetNullData) and compaction (ReformPlayerProfiles) go to the backend directly,
//   beside the queue.
// - An account the server was read without (a new device account, a reset's default profile) is completed
//   by its first online profile save: the account record goes up first (SetCurrentPlayerAccountInfoData)
//   and the profile's upload carries "TotalPlayerProfileCount" when the server has none, so the next start
//   reads the account back whole.
// - A profile save that fails (no list, no current profile, a file error) is logged and its completion
//   callback is NOT called: the callback means "saved".
// - Answers that arrive after ResetForTests are ignored.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerProfile.h"
#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/store/Result.h"

namespace engine {
struct GetUserDataResult;
}

class PlayerDataManager : public ZQD::Singleton<PlayerDataManager> {
public:
    using CompletionCallback = std::function<void()>;
    // true when the backend confirmed the write, false on an error or without a network.
    using UploadCallback = std::function<void(bool)>;
    // One user-data write: key to text value; a key without a value is removed from the player's data.
    using UploadData = std::map<std::string, std::optional<std::string>>;

    // ---- the account ----
    static inline std::shared_ptr<::PlayerAccountInfo> PlayerAccountInfo;
    static inline std::optional<PlayerProfiles> PlayerProfileList;
    static inline int CurrentPlayerProfileIndex = 0;
    static inline int TotalPlayerProfileCount = 1;

    // Most child profiles per account; the screens that add a profile enforce it, the store does not.
    static constexpr int MaximumPlayerProfileCount = 6;
    static constexpr std::string_view DefaultProfileName = "Default";
    static constexpr std::string_view PlayerAccountInfoKey = "PlayerAccountInfo";
    // Slot i's user-data key is this prefix followed by i in decimal.
    static constexpr std::string_view PlayerProfileKey = "PlayerProfile";
    static constexpr std::string_view TotalPlayerProfileCountKey = "TotalPlayerProfileCount";
    static constexpr std::string_view PlayerProfileListFileName = "PlayerProfileList.json";
    static constexpr std::string_view PlayerAccountInfoFileName = "PlayerAccountInfo.json";
    // Preference keys of older app versions, deleted at logout.
    static constexpr std::string_view LegacyProfileListPrefKey = "PlayerProfileList";
    static constexpr std::string_view LegacyAccountInfoPrefKey = "PlayerAccountInfo";
    // The text resource holding the build number shown by the settings and contact screens.
    static constexpr std::string_view BundleVersionResource = "BundleVersion";
    // Where a logout goes when it changes scene.
    static constexpr std::string_view LoggedOutSceneName = "GettingStartedScene";
    static constexpr bool isStandAlone = false;

    // The account data has been fetched since start or since the last logout.
    static inline bool GetUserServerDataFetched = false;
    // Names of all user-data keys of the last fetch; none before the first.
    static inline std::optional<std::vector<std::string>> Keys;

    // ---- events (raising one without handlers does nothing) ----
    // Raised and handled by the intro screens among themselves; the store never raises it.
    static inline engine::Event<> BGAnimAction;
    // true: GetUserServerData completed and saved; false: its request failed.
    static inline engine::Event<bool> dataFetechStatusAction;
    static inline engine::Event<> CurrentProfileListFetch;        // FetchCurrentProfileList(true) rebuilt the list
    static inline engine::Event<> UpdateCurrentProfileListFetch;  // FetchCurrentProfileList(false) rebuilt the list
    static inline engine::Event<> SettingNullAction;              // the backend confirmed SetNullData
    static inline engine::Event<> ProfileUpdatedAction;           // ReformPlayerProfiles finished
    // The failure answers of the three: FetchCurrentProfileList's request failed or found no data (with
    // its status argument), SetNullData's or ReformPlayerProfiles' write was refused or unanswered (nothing
    // changed here; on the backend nothing for the compaction, which is one write).
    static inline engine::Event<bool> ProfileListFetchFailed;
    // A child profile was deleted for good (the backend confirmed, or the offline copy was written): its
    // former slot. Slots after it have moved down by one.
    static inline engine::Event<int> ProfileDeletedAction;
    static inline engine::Event<> SettingNullFailedAction;
    static inline engine::Event<> ProfileUpdateFailedAction;
    // UpdateUserServerData sent an upload, or found no network.
    static inline engine::Event<> ServerDataUpdated;
    // Progress of ReformPlayerProfiles once its write is confirmed: every cleared slot (slot, old list
    // length), then every rewritten slot (slot, new list length).
    static inline engine::Event<int, int> SortProfiles;
    static inline engine::Event<int, int> SortedProfiles;

    // ---- saving ----
    // Saves the current profile: offline (or after an offline save) to the offline copy, then the callback
    // at once; online to "PlayerProfileList.json" and the upload queue, the callback after the backend's
    // answer, success or error. A failed save is logged and the callback is not called.
    static void SetCurrentPlayerProfileData(CompletionCallback callback = {});
    // Raised once per SetCurrentPlayerProfileData that wrote the profile (the offline copy or the list
    // file), before the callback; a failed save raises nothing.
    static inline engine::Event<> CurrentProfileWritten;
    // Makes the record the account record, stamps the installed app version into `appVerison`, keeps it
    // as pending, queues its upload and writes "PlayerAccountInfo.json". A nullptr record is refused
    // (logged, nothing changes); a file error is logged and returned after the upload was queued.
    static engine::Status SetCurrentPlayerAccountInfoData(std::shared_ptr<::PlayerAccountInfo> playerAccountInfo);
    // Writes "PlayerProfileList.json" (only while the current index addresses an entry of the list) and
    // "PlayerAccountInfo.json". Write errors are logged and otherwise ignored.
    static void SavePlayerProfileListJson();

    // ---- resets ----
    // One default profile ("Default", age 3, avatar 0) selected, count 1, an empty account record. Saves
    // nothing.
    static void LogOutClearAndCreatePlayerData();
    // The reset above, uploads still waiting for the old account dropped (answered false), remembered login
    // forgotten and the anonymous device login started, legacy preferences deleted, the player marked
    // logged out, optionally "GettingStartedScene" loaded; the account counts as not fetched.
    static void LogOut(bool changeScene);
    // The current profile's name; "" without a list, outside it, or for a null entry.
    static std::string GetCurrentProfileName();
    // The profile at CurrentPlayerProfileIndex; nullptr without a list or for an index outside it.
    static std::shared_ptr<PlayerProfile> CurrentProfile();
    // The current profile's hidden titles (display names) hold displayName; false without a profile.
    static bool IsHiddenForCurrentProfile(const std::string& displayName);
    // With at least one profile: selects profile 0, stores 0 in the account record and saves the record.
    static void ResetProfileOnException();

    // ---- backend user data ----
    // The queued upload (see the header comment); raises ServerDataUpdated when it sends at once or finds
    // no network.
    static void UpdateUserServerData(UploadData uploadDictionaryData, UploadCallback callback = {});
    // The same queue, without ServerDataUpdated; used by profile saves.
    static void CurrentUserUpdateUserServerData(UploadData uploadDictionaryData, UploadCallback callback = {});
    // Sends the pending account record (if any), then fetches all user data and rebuilds the account, then
    // merges the offline copy. Reported through dataFetechStatusAction and GetUserServerDataFetched.
    // Without a network it does nothing.
    static void GetUserServerData();
    // Steps of the fetch; public because the login flow and tests drive them.
    static void MergeLocalAndServerData(int serverProfileCount, CompletionCallback callback);
    static void ServerDataFetchComplete();
    // Fetches again and rebuilds only the list and count (no file, no account change), then raises
    // CurrentProfileListFetch (status true) or UpdateCurrentProfileListFetch (false). Sent even offline.
    static void FetchCurrentProfileList(bool status);
    // Queues {"TotalPlayerProfileCount": TotalPlayerProfileCount}.
    static void SetTotalPlayerProfileCount();
    // Marks the current slot deleted ("null") on the backend, directly; SettingNullAction on success.
    static void SetNullData();
    // Closes the gaps of deleted (null) entries: one backend write that puts the remaining profiles into
    // slots 0.., removes every slot after them and stores their number as "TotalPlayerProfileCount"; then
    // the null entries leave the list, the count follows, the list file is written and
    // ProfileUpdatedAction is raised. On an error nothing changes here or on the backend and
    // ProfileUpdateFailedAction is raised. Without a network ProfileUpdateFailedAction follows at once.
    static void ReformPlayerProfiles();
    // Queues slot `index` with its profile and writes "PlayerProfileList.json".
    static void SetCurrentPlayerProfileDataUsingIndex(int index);

    // ---- helpers ----
    static std::string ProfileKey(int index);
    static std::filesystem::path PlayerProfileListPath();
    static std::filesystem::path PlayerAccountInfoPath();

    // The offline start: without a network and without a complete account in memory, loads the two files
    // (the offline copy in place of the list when it is this player's and newer); then publishes the build
    // number. Run by the component 3 s after its first frame.
    void SetupInitialData();

    // ---- whose data ----
    // The player whose data the store holds: this process's login (PlayFabAuthService::PlayFabId), else
    // the last player that logged in on this device; empty when none ever did.
    static std::string DataOwnerId();
    // A login as `playFabId` succeeded: uploads, the offline copy and the pending account record made
    // under another known player are dropped (one log line each, callbacks answered false). When the
    // player differs from the last one that logged in here, the store restarts from the default profile
    // (as LogOutClearAndCreatePlayerData), the two files are deleted and the account counts as not
    // fetched. Remembers the player for DataOwnerId.
    static void ForgetDataOfOtherPlayers(const std::string& playFabId);
    // The profile list in memory is a reset's default that the server has not seen: neither read from a
    // fetch or a file, nor saved online since.
    static bool HoldsPlaceholderProfile() { return holdsPlaceholder_; }
    // Preference key of the last player that logged in on this device.
    static constexpr std::string_view LastPlayerIdPrefKey = "qx_last_player_id";

    // Registers the component type and its delayed call by name. Safe to call more than once.
    static void Register();

    // ---- tests ----
    static bool IsUpdatingServer() { return _updatingServer; }
    static std::size_t QueuedUploadCount() { return _uploadQueuedServerData.size(); }
    // Every field and event back to process start; answers still on their way are ignored.
    static void ResetForTests();

protected:
    void Start() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    struct QueuedUpload {
        UploadData data;
        UploadCallback callback;
        bool retry = false;     // failed once; its callback has had its answer
        std::string playFabId;  // the player it was made under; empty: unknown
    };

    static bool HasNetwork();
    static void Submit(QueuedUpload upload, bool raiseServerDataUpdated);
    static void Send(QueuedUpload upload);
    static void SendNextQueued();
    // Takes the keys of a newer write out of the waiting uploads (only out of retries when retriesOnly).
    static void Supersede(const UploadData& newer, bool retriesOnly);
    static void DropQueuedUploads();
    // Drops the waiting uploads of a known player other than `playFabId` (one log line); their callbacks
    // are answered false.
    static void DropQueuedUploadsOfOtherPlayers(const std::string& playFabId);
    // The offline copy is another known player's than this login's.
    static bool BelongsToAnotherPlayer(const std::string& madeUnder);
    // The offline start's choice of the copy over "PlayerProfileList.json".
    static bool StartFromOfflineCopy();
    // A direct write beside the queue.
    static void SendDirect(UploadData data, std::function<void()> onSuccess,
                           std::function<void(const std::string& report)> onError);

    static void FetchUserData();
    static void OnUserDataFetched(const engine::GetUserDataResult& result);
    static void OnProfileListFetched(const engine::GetUserDataResult& result, bool status);
    // The consecutive slots 0.. of a fetch; "null" and unreadable slots become nullptr entries.
    static PlayerProfiles ReadProfileSlots(const engine::GetUserDataResult& result);
    // The fetch's "TotalPlayerProfileCount"; an unreadable count is logged and the slot count stands in.
    static int ReadProfileCount(const std::string& text, int slotCount);
    // Every "PlayerProfile<i>" key of the last fetch with i >= from.
    static std::vector<int> FetchedSlotsFrom(int from);
    static engine::Status WriteProfileListFile();
    static engine::Status WriteAccountInfoFile();
    // What the server holds of the account, as the last fetch found it and this process's writes since.
    static void NoteServerKeys(const engine::GetUserDataResult& result);
    static void NoteWrittenKeys(const UploadData& data);
    static void ForgetServerKeys() { serverLacksAccountRecord_ = serverLacksProfileCount_ = false; }
    static void PublishBuildVersion();

    static inline bool _updatingServer = false;
    static inline std::deque<QueuedUpload> _uploadQueuedServerData;
    static inline bool holdsPlaceholder_ = false;
    // The server was read (or written) and holds no account record / no "TotalPlayerProfileCount": the
    // next online profile save sends them along. Both false while unknown (before a fetch of this login).
    static inline bool serverLacksAccountRecord_ = false;
    static inline bool serverLacksProfileCount_ = false;
    // Bumped by ResetForTests; answers carry the value they were sent under.
    static inline std::uint64_t generation_ = 0;
};

inline const engine::ResetRegistration registerPlayerDataManagerReset{
    engine::ResetStage::AppManagers, "PlayerDataManager", &PlayerDataManager::ResetForTests};
