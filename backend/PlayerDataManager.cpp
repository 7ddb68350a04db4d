#include "backend/PlayerDataManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "account_ui/PopUPSwitch.h"
#include "backend/BackendClient.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayFabAuthService.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/store/AtomicFile.h"

namespace {

using engine::Debug;

constexpr const char* kSetupInitialDataMethod = "SetupInitialData";
constexpr float kSetupInitialDataDelaySeconds = 3.0f;

void RegisterMethods() {
    static const bool registered = engine::MethodRegistry::Register<PlayerDataManager>(
        kSetupInitialDataMethod, &PlayerDataManager::SetupInitialData);
    (void)registered;
}

// A whole decimal int32, blanks around it allowed.
std::optional<int> ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::UpdateUserDataRequest ToRequest(const PlayerDataManager::UploadData& data) {
    engine::UpdateUserDataRequest request;
    for (const auto& [key, value] : data) {
        if (value)
            request.data.emplace(key, *value);
        else
            request.keysToRemove.push_back(key);
    }
    return request;
}

bool ValidIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// The account record saved on this device and not yet confirmed, when it belongs to the account signed in
// now. One saved under another login is deleted: sent now it would overwrite that other account's record.
std::optional<OfflineDataManager::PendingAccountInfo> PendingAccountOfThisLogin() {
    auto pending = OfflineDataManager::GetPendingAccountInfo();
    if (!pending) return std::nullopt;
    const std::string& current = PlayFabAuthService::PlayFabId;
    if (!pending->playFabId.empty() && !current.empty() && pending->playFabId != current) {
        Debug::LogWarning("PlayerDataManager: dropping an account record saved under another login");
        if (engine::Status deleted = OfflineDataManager::DeletePendingAccountInfo(); !deleted)
            Debug::LogWarning("PlayerDataManager: cannot delete the pending account record: " + deleted.error());
        return std::nullopt;
    }
    return pending;
}

// The backend confirmed `json`: the pending record is done with, unless a newer save replaced it meanwhile.
void ForgetPendingAccountInfo(const std::string& json) {
    auto pending = OfflineDataManager::GetPendingAccountInfo();
    if (!pending || pending->json != json) return;
    if (engine::Status deleted = OfflineDataManager::DeletePendingAccountInfo(); !deleted)
        Debug::LogWarning("PlayerDataManager: cannot delete the confirmed account record: " + deleted.error());
}

}  // namespace

// ---- component ----

void PlayerDataManager::Register() {
    static const bool registered = engine::ComponentRegistry::Register<PlayerDataManager>("PlayerDataManager");
    (void)registered;
    RegisterMethods();
}

void PlayerDataManager::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    RegisterMethods();
    Invoke(kSetupInitialDataMethod, kSetupInitialDataDelaySeconds);
}

void PlayerDataManager::SetupInitialData() {
    const bool incomplete = !PlayerProfileList || PlayerProfileList->empty() || !PlayerAccountInfo;
    if (!HasNetwork() && incomplete) {
        if (StartFromOfflineCopy()) {
            // The list came from the offline copy.
        } else if (engine::FileExists(PlayerProfileListPath())) {
            auto text = engine::ReadWholeFile(PlayerProfileListPath());
            auto list = text ? PlayerProfile::ListFromJson(*text)
                             : engine::Result<std::optional<PlayerProfiles>>(engine::Error(text.error()));
            if (list) {
                PlayerProfileList = std::move(*list);
                holdsPlaceholder_ = false;
            } else
                Debug::LogError("Json Parsing exception for players profile because of " + list.error());
        }
        if (engine::FileExists(PlayerAccountInfoPath())) {
            auto text = engine::ReadWholeFile(PlayerAccountInfoPath());
            auto record = text ? ::PlayerAccountInfo::FromJson(*text)
                               : engine::Result<std::shared_ptr<::PlayerAccountInfo>>(engine::Error(text.error()));
            if (record)
                PlayerAccountInfo = std::move(*record);
            else
                Debug::LogError("Json Parsing exception for players account because of " + record.error());
        }
    }
    PublishBuildVersion();
}

bool PlayerDataManager::StartFromOfflineCopy() {
    auto copy = OfflineDataManager::GetOfflineCopy();
    if (!copy || BelongsToAnotherPlayer(copy->playFabId)) return false;
    // Offline saves write only the copy, so after an offline session it is newer than the list file; a
    // copy left behind by a failed merge while online saves went on is older and stays unused here.
    std::error_code error;
    const auto listTime = std::filesystem::last_write_time(PlayerProfileListPath(), error);
    if (!error) {
        const auto copyTime = std::filesystem::last_write_time(
            OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY), error);
        if (error || copyTime <= listTime) return false;
    }
    Debug::Log(fmt::format("PlayerDataManager: starting from the {} profiles saved offline", copy->profiles.size()));
    PlayerProfileList = std::move(copy->profiles);
    const int length = static_cast<int>(PlayerProfileList->size());
    TotalPlayerProfileCount = length;
    if (length == 0)
        CurrentPlayerProfileIndex = -1;
    else if (!ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size()))
        CurrentPlayerProfileIndex = 0;
    holdsPlaceholder_ = copy->placeholder;
    // The copy is what the store holds now: saves go on writing it, so the merge at the next fetch has them.
    OfflineDataManager::UseOfflineData = true;
    return true;
}

void PlayerDataManager::PublishBuildVersion() {
    // The build writes the number as a text resource; a source-tree run has none and shows the app version.
    const std::filesystem::path file = engine::Resources::Root() / (std::string(BundleVersionResource) + ".txt");
    std::string text;
    if (engine::FileExists(file)) {
        auto read = engine::ReadWholeFile(file);
        if (read)
            text = std::move(*read);
        else
            Debug::LogWarning("PlayerDataManager: cannot read the build number: " + read.error());
    }
    if (text.empty()) text = engine::Application::Version();
    std::erase(text, '\n');
    PopUPSwitch::buildVersionNumber = std::move(text);
}

// ---- paths and keys ----

std::string PlayerDataManager::ProfileKey(int index) { return fmt::format("{}{}", PlayerProfileKey, index); }

std::filesystem::path PlayerDataManager::PlayerProfileListPath() {
    return engine::Application::PersistentDataPath() / PlayerProfileListFileName;
}

std::filesystem::path PlayerDataManager::PlayerAccountInfoPath() {
    return engine::Application::PersistentDataPath() / PlayerAccountInfoFileName;
}

bool PlayerDataManager::HasNetwork() { return InternetChecker::InternetReachability() != 0; }

engine::Status PlayerDataManager::WriteProfileListFile() {
    return engine::WriteFileAtomically(PlayerProfileListPath(), PlayerProfile::ListToJson(PlayerProfileList));
}

engine::Status PlayerDataManager::WriteAccountInfoFile() {
    return engine::WriteFileAtomically(PlayerAccountInfoPath(), ::PlayerAccountInfo::ToJson(PlayerAccountInfo));
}

// ---- saving ----

void PlayerDataManager::SetCurrentPlayerProfileData(CompletionCallback callback) {
    if (!PlayerProfileList) {
        // Writing "no list" would wipe the offline copy or the list file, so there is nothing to save.
        Debug::LogError("PlayerDataManager: cannot save the current profile: there is no profile list");
        return;
    }
    if (!HasNetwork() || OfflineDataManager::UseOfflineData) {
        if (engine::Status saved = OfflineDataManager::UpdateCurrentlySelectedProfile(); !saved) {
            Debug::LogError("PlayerDataManager: cannot save the profiles offline: " + saved.error());
            return;
        }
        CurrentProfileWritten.Invoke();
        if (callback) callback();
        return;
    }
    const int index = CurrentPlayerProfileIndex;
    if (!ValidIndex(index, PlayerProfileList->size()) || !(*PlayerProfileList)[index]) {
        Debug::LogError(fmt::format("PlayerDataManager: cannot save the current profile: no profile at index {} of {}",
                                    index, PlayerProfileList->size()));
        return;
    }
    if (serverLacksAccountRecord_ && PlayerAccountInfo) {
        // The account was read without a record (a new device account, or a reset's): saved alone, the
        // profile would come back at the next start as data of an account that has none, and be dropped.
        Debug::Log("PlayerDataManager: the account's record is not on the server yet; it goes up with the profile");
        (void)SetCurrentPlayerAccountInfoData(PlayerAccountInfo);
    }
    UploadData upload{{ProfileKey(index), PlayerProfile::ToJson(*(*PlayerProfileList)[index])}};
    if (serverLacksProfileCount_) {
        // Without a count the next fetch reads no profile at all.
        TotalPlayerProfileCount = static_cast<int>(PlayerProfileList->size());
        upload[std::string(TotalPlayerProfileCountKey)] = std::to_string(TotalPlayerProfileCount);
    }
    if (engine::Status written = WriteProfileListFile(); !written) {
        Debug::LogError("PlayerDataManager: cannot save the current profile: " + written.error());
        return;
    }
    holdsPlaceholder_ = false;  // saved online, it is the account's profile now
    CurrentProfileWritten.Invoke();
    CurrentUserUpdateUserServerData(std::move(upload), [callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

engine::Status PlayerDataManager::SetCurrentPlayerAccountInfoData(
    std::shared_ptr<::PlayerAccountInfo> playerAccountInfo) {
    if (!playerAccountInfo) {
        const std::string message = "PlayerDataManager: refusing to save an absent account record";
        Debug::LogError(message);
        return engine::Error(message);
    }
    playerAccountInfo->appVerison = engine::Application::Version();
    PlayerAccountInfo = std::move(playerAccountInfo);
    const std::string json = ::PlayerAccountInfo::ToJson(*PlayerAccountInfo);
    // Kept until the backend confirms this very record: an offline save, or one whose upload never gets
    // through before the app ends, is sent at the next fetch instead of being replaced by the server's
    // older copy.
    engine::Status kept = OfflineDataManager::SavePendingAccountInfo({DataOwnerId(), json});
    if (!kept) Debug::LogError("PlayerDataManager: cannot keep the account record for its upload: " + kept.error());
    UpdateUserServerData(UploadData{{std::string(PlayerAccountInfoKey), json}}, [json](bool confirmed) {
        if (confirmed) ForgetPendingAccountInfo(json);
    });
    // The content screens' copy of the account e-mail.
    DataControllerSynopsisScene::email = PlayerAccountInfo->email;
    if (engine::Status written = engine::WriteFileAtomically(PlayerAccountInfoPath(), json); !written) {
        Debug::LogError("PlayerDataManager: cannot write the account record: " + written.error());
        return written;
    }
    return kept;
}

void PlayerDataManager::SavePlayerProfileListJson() {
    if (PlayerProfileList && ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size())) {
        if (engine::Status written = WriteProfileListFile(); !written)
            Debug::LogWarning("PlayerDataManager: cannot write the profile list: " + written.error());
    }
    if (engine::Status written = WriteAccountInfoFile(); !written)
        Debug::LogWarning("PlayerDataManager: cannot write the account record: " + written.error());
}

// ---- resets ----

void PlayerDataManager::LogOutClearAndCreatePlayerData() {
    CurrentPlayerProfileIndex = 0;
    TotalPlayerProfileCount = 1;
    PlayerAccountInfo = std::make_shared<::PlayerAccountInfo>();
    PlayerAccountInfo->currentPlayerProfileIndex = 0;
    PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>(std::string(DefaultProfileName), 3, 0)};
    holdsPlaceholder_ = true;
}

void PlayerDataManager::LogOut(bool changeScene) {
    LogOutClearAndCreatePlayerData();
    // Uploads still waiting belong to the account being left; sent after the next login they would land
    // in whichever account that is.
    DropQueuedUploads();
    // The offline copy belongs to the account being left: kept, it would be merged into the next one.
    if (engine::Status deleted = OfflineDataManager::DeleteOfflineData(); !deleted)
        Debug::LogWarning("PlayerDataManager: cannot delete the offline profile copy: " + deleted.error());
    if (engine::Status deleted = OfflineDataManager::DeletePendingAccountInfo(); !deleted)
        Debug::LogWarning("PlayerDataManager: cannot delete the pending account record: " + deleted.error());
    PlayFabAuthService::ClearRememberMe();
    PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
    engine::Preferences::DeleteKey(LegacyProfileListPrefKey);
    engine::Preferences::DeleteKey(LegacyAccountInfoPrefKey);
    DataManager::isPlayerLoggedIn = false;
    ForgetServerKeys();
    if (changeScene) {
        if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
            switcher->LoadScene(std::string(LoggedOutSceneName));
        else
            engine::SceneManager::LoadScene(LoggedOutSceneName);  // no navigator (a test, a bare scene)
    }
    GetUserServerDataFetched = false;
}

std::string PlayerDataManager::GetCurrentProfileName() {
    if (!PlayerProfileList || !ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size())) return {};
    const auto& profile = (*PlayerProfileList)[CurrentPlayerProfileIndex];
    return profile ? profile->name.value_or("") : std::string();
}

std::shared_ptr<PlayerProfile> PlayerDataManager::CurrentProfile() {
    if (!PlayerProfileList || !ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size())) return nullptr;
    return (*PlayerProfileList)[CurrentPlayerProfileIndex];
}

bool PlayerDataManager::IsHiddenForCurrentProfile(const std::string& displayName) {
    const std::shared_ptr<PlayerProfile> profile = CurrentProfile();
    if (!profile || !profile->hideContent) return false;
    const std::vector<std::string>& hidden = *profile->hideContent;
    return std::find(hidden.begin(), hidden.end(), displayName) != hidden.end();
}

void PlayerDataManager::ResetProfileOnException() {
    if (!PlayerProfileList || PlayerProfileList->empty()) return;
    CurrentPlayerProfileIndex = 0;
    if (PlayerAccountInfo) {
        PlayerAccountInfo->currentPlayerProfileIndex = CurrentPlayerProfileIndex;
        SetCurrentPlayerAccountInfoData(PlayerAccountInfo);
    } else {
        Debug::LogWarning("PlayerDataManager: no account record to store the reset profile index in");
    }
    Debug::Log(fmt::format("Player Profile List Reset with Value {}", CurrentPlayerProfileIndex));
}

// ---- the upload queue ----

void PlayerDataManager::UpdateUserServerData(UploadData uploadDictionaryData, UploadCallback callback) {
    if (!HasNetwork()) {
        ServerDataUpdated();
        if (callback) callback(false);
        return;
    }
    Submit(QueuedUpload{std::move(uploadDictionaryData), std::move(callback), false, DataOwnerId()}, true);
}

void PlayerDataManager::CurrentUserUpdateUserServerData(UploadData uploadDictionaryData, UploadCallback callback) {
    if (!HasNetwork()) {
        if (callback) callback(false);
        return;
    }
    Submit(QueuedUpload{std::move(uploadDictionaryData), std::move(callback), false, DataOwnerId()}, false);
}

void PlayerDataManager::NoteWrittenKeys(const UploadData& data) {
    auto writes = [&data](std::string_view key) {
        auto found = data.find(std::string(key));
        return found != data.end() && found->second.has_value();
    };
    if (writes(PlayerAccountInfoKey)) serverLacksAccountRecord_ = false;
    if (writes(TotalPlayerProfileCountKey)) serverLacksProfileCount_ = false;
}

void PlayerDataManager::Submit(QueuedUpload upload, bool raiseServerDataUpdated) {
    NoteWrittenKeys(upload.data);
    // Retries waiting anywhere in the queue are older than this upload.
    Supersede(upload.data, true);
    if (_updatingServer) {
        _uploadQueuedServerData.push_back(std::move(upload));
        return;
    }
    Send(std::move(upload));
    if (raiseServerDataUpdated) ServerDataUpdated();
}

void PlayerDataManager::Send(QueuedUpload upload) {
    _updatingServer = true;
    const std::uint64_t generation = generation_;
    auto shared = std::make_shared<QueuedUpload>(std::move(upload));
    BackendClient::Get().UpdateUserData(
        ToRequest(shared->data),
        [shared, generation](const engine::UpdateUserDataResult&) {
            if (generation != generation_) return;
            if (shared->callback) shared->callback(true);
            _updatingServer = false;
            SendNextQueued();
        },
        [shared, generation](const engine::BackendError& error) {
            if (generation != generation_) return;
            Debug::LogError("PlayerDataManager: a user data upload failed: " + error.GenerateErrorReport());
            if (shared->callback) shared->callback(false);
            _updatingServer = false;
            // The failed upload waits behind everything queued meanwhile; what those write is newer.
            QueuedUpload retry{std::move(shared->data), {}, true, std::move(shared->playFabId)};
            for (const QueuedUpload& waiting : _uploadQueuedServerData)
                for (const auto& [key, value] : waiting.data) retry.data.erase(key);
            if (!retry.data.empty()) _uploadQueuedServerData.push_back(std::move(retry));
        });
}

void PlayerDataManager::SendNextQueued() {
    while (!_uploadQueuedServerData.empty() && !_updatingServer) {
        if (!HasNetwork()) return;  // stays first in line for the next upload that goes out
        QueuedUpload next = std::move(_uploadQueuedServerData.front());
        _uploadQueuedServerData.pop_front();
        if (BelongsToAnotherPlayer(next.playFabId)) {
            Debug::LogWarning("PlayerDataManager: dropping an upload made under another login");
            if (next.callback) next.callback(false);
            continue;
        }
        if (next.data.empty()) {
            // Every key was written again later: the newer value stands, which is what this caller wanted.
            if (next.callback) next.callback(true);
            continue;
        }
        Send(std::move(next));
        ServerDataUpdated();
    }
}

void PlayerDataManager::Supersede(const UploadData& newer, bool retriesOnly) {
    for (QueuedUpload& waiting : _uploadQueuedServerData) {
        if (retriesOnly && !waiting.retry) continue;
        for (const auto& [key, value] : newer) waiting.data.erase(key);
    }
    // An emptied retry has no one to answer; an emptied upload with a callback answers at its turn.
    std::erase_if(_uploadQueuedServerData,
                  [](const QueuedUpload& waiting) { return waiting.data.empty() && !waiting.callback; });
}

void PlayerDataManager::DropQueuedUploads() {
    std::deque<QueuedUpload> dropped;
    dropped.swap(_uploadQueuedServerData);
    for (QueuedUpload& upload : dropped)
        if (upload.callback) upload.callback(false);
}

void PlayerDataManager::DropQueuedUploadsOfOtherPlayers(const std::string& playFabId) {
    std::deque<QueuedUpload> dropped;
    std::deque<QueuedUpload> kept;
    for (QueuedUpload& upload : _uploadQueuedServerData) {
        if (!upload.playFabId.empty() && upload.playFabId != playFabId)
            dropped.push_back(std::move(upload));
        else
            kept.push_back(std::move(upload));
    }
    _uploadQueuedServerData = std::move(kept);
    if (dropped.empty()) return;
    Debug::LogWarning(fmt::format("PlayerDataManager: dropping {} upload(s) made under another login", dropped.size()));
    for (QueuedUpload& upload : dropped)
        if (upload.callback) upload.callback(false);
}

void PlayerDataManager::SendDirect(UploadData data, std::function<void()> onSuccess,
                                   std::function<void(const std::string& report)> onError) {
    // Uploads still waiting in the queue were made before this write and must not undo it.
    Supersede(data, false);
    NoteWrittenKeys(data);
    const std::uint64_t generation = generation_;
    BackendClient::Get().UpdateUserData(
        ToRequest(data),
        [onSuccess = std::move(onSuccess), generation](const engine::UpdateUserDataResult&) {
            if (generation == generation_ && onSuccess) onSuccess();
        },
        [onError = std::move(onError), generation](const engine::BackendError& error) {
            if (generation == generation_ && onError) onError(error.GenerateErrorReport());
        });
}

// ---- fetching ----

void PlayerDataManager::GetUserServerData() {
    if (!HasNetwork()) return;
    // An account record this device saved without the backend's confirmation is newer than the server's
    // copy: it goes up first, and the fetch follows its answer, either way.
    if (auto pending = PendingAccountOfThisLogin()) {
        const std::string json = pending->json;
        SendDirect(
            UploadData{{std::string(PlayerAccountInfoKey), json}},
            [json] {
                ForgetPendingAccountInfo(json);
                FetchUserData();
            },
            [](const std::string& report) {
                Debug::LogError("PlayerDataManager: uploading the account record saved on this device failed: " +
                                report);
                FetchUserData();
            });
        return;
    }
    FetchUserData();
}

void PlayerDataManager::FetchUserData() {
    const std::uint64_t generation = generation_;
    BackendClient::Get().GetUserData(
        engine::GetUserDataRequest{},
        [generation](const engine::GetUserDataResult& result) {
            if (generation == generation_) OnUserDataFetched(result);
        },
        [generation](const engine::BackendError& error) {
            if (generation != generation_) return;
            if (!GetUserServerDataFetched && !OfflineDataManager::UseOfflineData) {
                // What the store holds was not read from this account (after a login: the reset's default
                // profile); uploaded, it would replace the account's profiles. Saves stay local until a
                // fetch has read the server and merged them.
                Debug::LogWarning(
                    "PlayerDataManager: the account's data could not be read; saves stay on this device until it can");
                OfflineDataManager::UseOfflineData = true;
            }
            dataFetechStatusAction(false);
            Debug::LogError(" download player title data api error + " + error.GenerateErrorReport());
        });
}

void PlayerDataManager::OnUserDataFetched(const engine::GetUserDataResult& result) {
    // The server has been read: from here the store holds the account's data (or the account has none).
    holdsPlaceholder_ = false;
    // Saves were kept on this device because an earlier fetch failed; none was made, so they go online again.
    if (OfflineDataManager::UseOfflineData &&
        !engine::FileExists(OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY)))
        OfflineDataManager::UseOfflineData = false;
    NoteServerKeys(result);
    if (result.data.empty()) {
        Debug::Log("No Data found in player title data");
        return;
    }
    if (PlayerProfileList) PlayerProfileList->clear();
    Keys.emplace();
    for (const auto& [key, record] : result.data) Keys->push_back(key);

    auto pending = PendingAccountOfThisLogin();
    std::shared_ptr<::PlayerAccountInfo> local;
    if (pending) {
        auto record = ::PlayerAccountInfo::FromJson(pending->json);
        if (record && *record)
            local = std::move(*record);
        else
            Debug::LogError("PlayerDataManager: ignoring the unreadable account record saved on this device");
    }
    if (local) {
        // Its upload did not get through: the server's copy is older and must not replace it.
        Debug::LogWarning("PlayerDataManager: keeping the account record saved on this device over the server's");
        PlayerAccountInfo = std::move(local);
        CurrentPlayerProfileIndex = PlayerAccountInfo->currentPlayerProfileIndex;
    } else if (auto account = result.data.find(std::string(PlayerAccountInfoKey)); account != result.data.end()) {
        auto record = ::PlayerAccountInfo::FromJson(account->second.value);
        if (record) {
            PlayerAccountInfo = std::move(*record);
            if (PlayerAccountInfo) CurrentPlayerProfileIndex = PlayerAccountInfo->currentPlayerProfileIndex;
        } else {
            Debug::LogError("PlayerDataManager: ignoring the unreadable account record on the server: " +
                            record.error());
            PlayerAccountInfo.reset();
        }
    } else {
        PlayerAccountInfo.reset();
    }

    auto count = result.data.find(std::string(TotalPlayerProfileCountKey));
    if (count == result.data.end()) {
        PlayerProfileList.reset();
        TotalPlayerProfileCount = 0;
        ServerDataFetchComplete();
        return;
    }
    PlayerProfileList = ReadProfileSlots(result);
    TotalPlayerProfileCount = ReadProfileCount(count->second.value, static_cast<int>(PlayerProfileList->size()));
    if (!ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size())) CurrentPlayerProfileIndex = 0;
    MergeLocalAndServerData(TotalPlayerProfileCount, ServerDataFetchComplete);
}

void PlayerDataManager::NoteServerKeys(const engine::GetUserDataResult& result) {
    serverLacksAccountRecord_ = !result.data.contains(std::string(PlayerAccountInfoKey));
    serverLacksProfileCount_ = !result.data.contains(std::string(TotalPlayerProfileCountKey));
}

PlayerProfiles PlayerDataManager::ReadProfileSlots(const engine::GetUserDataResult& result) {
    PlayerProfiles list;
    for (int slot = 0;; ++slot) {
        auto found = result.data.find(ProfileKey(slot));
        if (found == result.data.end()) break;
        auto profile = PlayerProfile::FromJson(found->second.value);
        if (profile) {
            list.push_back(std::move(*profile));
        } else {
            // The entry keeps its place, so every later profile stays at the position of its slot.
            Debug::LogError("Exception due to player list on data fetch parsing is due to " + profile.error());
            list.push_back(nullptr);
        }
    }
    return list;
}

int PlayerDataManager::ReadProfileCount(const std::string& text, int slotCount) {
    if (auto count = ParseDecimal(text)) return *count;
    Debug::LogError(fmt::format("PlayerDataManager: unreadable {} \"{}\" on the server; counting {} slots",
                                TotalPlayerProfileCountKey, text, slotCount));
    return slotCount;
}

std::vector<int> PlayerDataManager::FetchedSlotsFrom(int from) {
    std::vector<int> slots;
    if (!Keys) return slots;
    for (const std::string& key : *Keys) {
        if (!key.starts_with(PlayerProfileKey)) continue;
        auto slot = ParseDecimal(std::string_view(key).substr(PlayerProfileKey.size()));
        if (slot && *slot >= from && ProfileKey(*slot) == key) slots.push_back(*slot);
    }
    return slots;
}

void PlayerDataManager::MergeLocalAndServerData(int serverProfileCount, CompletionCallback callback) {
    auto copy = OfflineDataManager::GetOfflineCopy();
    if (!copy) {
        if (callback) callback();
        return;
    }
    auto dropCopy = [&callback](const char* why) {
        Debug::LogWarning(std::string("PlayerDataManager: dropping the offline profiles: ") + why);
        if (engine::Status deleted = OfflineDataManager::DeleteOfflineData(); !deleted)
            Debug::LogError("PlayerDataManager: cannot delete the offline profiles: " + deleted.error());
        if (callback) callback();
    };
    if (BelongsToAnotherPlayer(copy->playFabId)) return dropCopy("they were saved under another login");
    // Slots are read while consecutive: a deleted entry left in the copy would hide every profile after it.
    PlayerProfiles offline = std::move(copy->profiles);
    std::erase(offline, nullptr);
    PlayerProfiles server;
    if (PlayerProfileList)
        for (const auto& profile : *PlayerProfileList)
            if (profile) server.push_back(profile);
    if (offline.empty() && !server.empty()) {
        // The last profile was deleted offline and no new one made: an empty copy would remove every
        // profile slot of the account.
        return dropCopy("none is left in them, and the account's profiles stand");
    }
    if (copy->placeholder && !server.empty()) {
        // A reset's default that never saw the server: it joins the account's profiles, replacing none.
        Debug::LogWarning(
            "PlayerDataManager: adding the profiles made on this device before the account was read after the "
            "account's own");
        server.insert(server.end(), offline.begin(), offline.end());
        offline = std::move(server);
    }
    PlayerProfileList = std::move(offline);
    const int length = static_cast<int>(PlayerProfileList->size());
    if (length > 0 && !ValidIndex(CurrentPlayerProfileIndex, PlayerProfileList->size())) CurrentPlayerProfileIndex = 0;
    TotalPlayerProfileCount = length;
    if (!HasNetwork()) {
        if (callback) callback();
        return;
    }
    UploadData upload;
    std::set<int> removed;
    for (int slot = 0; slot < std::max(length, serverProfileCount); ++slot) {
        if (slot < length)
            upload[ProfileKey(slot)] = PlayerProfile::ToJson(*(*PlayerProfileList)[slot]);
        else
            removed.insert(slot);
    }
    // Slots the server holds beyond its own count would come back as profiles at a later fetch.
    for (int slot : FetchedSlotsFrom(length)) removed.insert(slot);
    for (int slot : removed) upload[ProfileKey(slot)] = std::nullopt;
    upload[std::string(TotalPlayerProfileCountKey)] = std::to_string(length);

    SendDirect(
        std::move(upload),
        [callback] {
            if (engine::Status deleted = OfflineDataManager::DeleteOfflineData(); !deleted)
                Debug::LogError("PlayerDataManager: cannot delete the uploaded offline profiles: " + deleted.error());
            if (callback) callback();
        },
        [callback](const std::string& report) {
            Debug::LogError("PlayerDataManager: uploading the offline profiles failed: " + report);
            // The copy wins again at the next fetch, so it must stay the newest: later saves keep going to it.
            OfflineDataManager::UseOfflineData = true;
            if (callback) callback();
        });
}

void PlayerDataManager::ServerDataFetchComplete() {
    SavePlayerProfileListJson();
    GetUserServerDataFetched = true;
    dataFetechStatusAction(true);
}

void PlayerDataManager::FetchCurrentProfileList(bool status) {
    const std::uint64_t generation = generation_;
    BackendClient::Get().GetUserData(
        engine::GetUserDataRequest{},
        [generation, status](const engine::GetUserDataResult& result) {
            if (generation == generation_) OnProfileListFetched(result, status);
        },
        [generation, status](const engine::BackendError& error) {
            if (generation != generation_) return;
            Debug::LogError(" download player title data api error + " + error.GenerateErrorReport());
            ProfileListFetchFailed(status);
        });
}

void PlayerDataManager::OnProfileListFetched(const engine::GetUserDataResult& result, bool status) {
    if (result.data.empty()) {
        Debug::Log("No Data found in player title data");
        ProfileListFetchFailed(status);
        return;
    }
    NoteServerKeys(result);
    Keys.emplace();
    for (const auto& [key, record] : result.data) Keys->push_back(key);
    if (auto count = result.data.find(std::string(TotalPlayerProfileCountKey)); count != result.data.end()) {
        PlayerProfileList = ReadProfileSlots(result);
        TotalPlayerProfileCount = ReadProfileCount(count->second.value, static_cast<int>(PlayerProfileList->size()));
    } else {
        PlayerProfileList.reset();
        TotalPlayerProfileCount = 0;
    }
    if (status)
        CurrentProfileListFetch();
    else
        UpdateCurrentProfileListFetch();
}

// ---- slot maintenance ----

void PlayerDataManager::SetTotalPlayerProfileCount() {
    // While saves go to the offline copy the count travels with the copy's merge; sent now it would
    // describe a list the server does not hold.
    if (OfflineDataManager::UseOfflineData) return;
    UpdateUserServerData(
        UploadData{{std::string(TotalPlayerProfileCountKey), std::to_string(TotalPlayerProfileCount)}});
}

void PlayerDataManager::SetNullData() {
    if (!HasNetwork()) return;
    SendDirect(
        UploadData{{ProfileKey(CurrentPlayerProfileIndex), std::string("null")}}, [] { SettingNullAction(); },
        [](const std::string& report) {
            Debug::LogError("PlayerDataManager: marking the deleted profile's slot failed: " + report);
            SettingNullFailedAction();
        });
}

void PlayerDataManager::ReformPlayerProfiles() {
    if (!HasNetwork()) {
        Debug::LogWarning("PlayerDataManager: cannot compact the profile slots without a network");
        ProfileUpdateFailedAction();
        return;
    }
    const int oldLength = PlayerProfileList ? static_cast<int>(PlayerProfileList->size()) : 0;
    PlayerProfiles remaining;
    if (PlayerProfileList)
        for (const auto& profile : *PlayerProfileList)
            if (profile) remaining.push_back(profile);
    const int newLength = static_cast<int>(remaining.size());

    // One write moves the profiles down and clears the slots after them, so the backend never holds a
    // half-compacted list: an interrupted compaction leaves the old slots, "null" marks and all.
    UploadData upload;
    for (int slot = 0; slot < newLength; ++slot) upload[ProfileKey(slot)] = PlayerProfile::ToJson(*remaining[slot]);
    for (int slot = newLength; slot < oldLength; ++slot) upload[ProfileKey(slot)] = std::nullopt;
    for (int slot : FetchedSlotsFrom(newLength)) upload[ProfileKey(slot)] = std::nullopt;
    // The count travels in the same write, so the backend never counts a list it does not hold.
    if (!upload.empty()) upload[std::string(TotalPlayerProfileCountKey)] = std::to_string(newLength);

    auto finish = [oldLength] {
        if (PlayerProfileList) std::erase(*PlayerProfileList, nullptr);
        const int length = PlayerProfileList ? static_cast<int>(PlayerProfileList->size()) : 0;
        TotalPlayerProfileCount = length;
        for (int slot = 0; slot < oldLength; ++slot) SortProfiles(slot, oldLength);
        if (length > 0) {
            if (engine::Status written = WriteProfileListFile(); !written)
                Debug::LogWarning("PlayerDataManager: cannot write the profile list: " + written.error());
            for (int slot = 0; slot < length; ++slot) SortedProfiles(slot, length);
        }
        ProfileUpdatedAction();
    };
    if (upload.empty()) {
        finish();
        return;
    }
    SendDirect(std::move(upload), finish, [](const std::string& report) {
        Debug::LogError("PlayerDataManager: compacting the profile slots failed: " + report);
        ProfileUpdateFailedAction();
    });
}

void PlayerDataManager::SetCurrentPlayerProfileDataUsingIndex(int index) {
    if (!PlayerProfileList || !ValidIndex(index, PlayerProfileList->size()) || !(*PlayerProfileList)[index]) {
        Debug::LogError(fmt::format("PlayerDataManager: cannot upload profile {}: there is no such profile", index));
        return;
    }
    UpdateUserServerData(UploadData{{ProfileKey(index), PlayerProfile::ToJson(*(*PlayerProfileList)[index])}});
    if (engine::Status written = WriteProfileListFile(); !written)
        Debug::LogError("PlayerDataManager: cannot write the profile list: " + written.error());
}

// ---- whose data ----

std::string PlayerDataManager::DataOwnerId() {
    if (!PlayFabAuthService::PlayFabId.empty()) return PlayFabAuthService::PlayFabId;
    return engine::Preferences::GetString(LastPlayerIdPrefKey, "");
}

bool PlayerDataManager::BelongsToAnotherPlayer(const std::string& madeUnder) {
    const std::string owner = DataOwnerId();
    return !madeUnder.empty() && !owner.empty() && madeUnder != owner;
}

void PlayerDataManager::ForgetDataOfOtherPlayers(const std::string& playFabId) {
    if (playFabId.empty()) return;
    const std::string previous = engine::Preferences::GetString(LastPlayerIdPrefKey, "");
    DropQueuedUploadsOfOtherPlayers(playFabId);
    if (auto copy = OfflineDataManager::GetOfflineCopy();
        copy && !copy->playFabId.empty() && copy->playFabId != playFabId) {
        Debug::LogWarning("PlayerDataManager: dropping the offline profiles saved under another login");
        if (engine::Status deleted = OfflineDataManager::DeleteOfflineData(); !deleted)
            Debug::LogError("PlayerDataManager: cannot delete the offline profiles: " + deleted.error());
    }
    if (auto pending = OfflineDataManager::GetPendingAccountInfo();
        pending && !pending->playFabId.empty() && pending->playFabId != playFabId) {
        Debug::LogWarning("PlayerDataManager: dropping an account record saved under another login");
        if (engine::Status deleted = OfflineDataManager::DeletePendingAccountInfo(); !deleted)
            Debug::LogWarning("PlayerDataManager: cannot delete the pending account record: " + deleted.error());
    }
    if (!previous.empty() && previous != playFabId) {
        // The profiles in memory and in the two files are the previous player's: saved now, or loaded at an
        // offline start, they would be taken for this player's. The fetch brings this player's own.
        Debug::Log("PlayerDataManager: another player logged in; the previous player's profiles leave this device");
        LogOutClearAndCreatePlayerData();
        GetUserServerDataFetched = false;
        ForgetServerKeys();
        std::error_code error;
        std::filesystem::remove(PlayerProfileListPath(), error);
        if (error) Debug::LogWarning("PlayerDataManager: cannot delete the profile list: " + error.message());
        std::filesystem::remove(PlayerAccountInfoPath(), error);
        if (error) Debug::LogWarning("PlayerDataManager: cannot delete the account record: " + error.message());
    }
    if (previous != playFabId) {
        engine::Preferences::SetString(LastPlayerIdPrefKey, playFabId);
        engine::Preferences::Save();
    }
}

// ---- tests ----

void PlayerDataManager::ResetForTests() {
    ++generation_;
    PlayerAccountInfo.reset();
    PlayerProfileList.reset();
    CurrentPlayerProfileIndex = 0;
    TotalPlayerProfileCount = 1;
    GetUserServerDataFetched = false;
    Keys.reset();
    _updatingServer = false;
    _uploadQueuedServerData.clear();
    holdsPlaceholder_ = false;
    ForgetServerKeys();
    BGAnimAction.Clear();
    dataFetechStatusAction.Clear();
    CurrentProfileListFetch.Clear();
    UpdateCurrentProfileListFetch.Clear();
    SettingNullAction.Clear();
    ProfileUpdatedAction.Clear();
    ProfileListFetchFailed.Clear();
    ProfileDeletedAction.Clear();
    SettingNullFailedAction.Clear();
    ProfileUpdateFailedAction.Clear();
    ServerDataUpdated.Clear();
    SortProfiles.Clear();
    SortedProfiles.Clear();
    CurrentProfileWritten.Clear();
}
