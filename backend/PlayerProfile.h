#pragma once
// PlayerProfile: one child of the signed-in account, with all of the child's progress, counters, unlocks
// and den state. PlayerDataManager holds the live profiles as shared pointers (`PlayerProfiles`); screens,
// players and the story runtime change fields of the current one in place and then save it through
// PlayerDataManager::SetCurrentPlayerProfileData. Nested records belong to their profile alone.
//
// - Every text, list, dictionary and nested record may be absent (std::nullopt) after reading a stored
//   JSON null: test before use. A new profile has them all, empty.
// - JSON form and reading rules: backend/RecordJson.h. Reading builds the profile through its one
//   constructor from the members "name", "age" and "avatarIndex", so any member missing from the text
//   keeps the constructor's value. A profile list is a JSON array whose entries may be null (a deleted
//   slot); the list itself may be null.
// - The den reward queue lives in the preferences under GetDenRewardsKey(), which always names the
//   CURRENT profile of PlayerDataManager, whichever profile object it is called on.
// - Nothing here saves the profile; the caller does. Main thread only (preferences, account store).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/AwardDateList.h"
#include "backend/BookMark.h"
#include "backend/CollectedRewards.h"
#include "backend/PlayerAchievements.h"
#include "backend/RecordJson.h"
#include "backend/UserState.h"

class PlayerProfile;

// The account's child profiles; an entry is nullptr while a deleted slot is being removed.
using PlayerProfiles = std::vector<std::shared_ptr<PlayerProfile>>;

class PlayerProfile {
public:
    enum class UserCollectedRewardTypes { Toy = 0, Background = 1 };
    // "Toy" or "Background": reward types travel and are compared as these texts.
    static std::string_view RewardTypeText(UserCollectedRewardTypes type);

    // Not stored with the profile.
    static constexpr std::string_view DEN_REWARDS_QUEUE_KEY = "den_rewards_queue";

    // The only constructor: the three fields, empty lists, a new UserState, BookMark, PlayerAchievements,
    // CollectedRewards and an empty award-date list; everything else at its default.
    PlayerProfile(std::optional<std::string> name, int age, int avatarIndex);

    std::optional<std::string> playerProfileId;
    std::optional<std::string> name;
    int age = 0;
    int avatarIndex = 0;
    // Catalog bundle ids marked as favourite.
    std::optional<std::vector<std::string>> favoriteItems;
    // Catalog bundle display names a parent hid for this child.
    std::optional<std::vector<std::string>> hideContent;
    std::optional<std::vector<int>> avatarUnlocked;
    std::optional<std::vector<int>> awardUnlocked;
    std::optional<PlayerAchievements> playerAchievementsList;
    std::optional<::UserState> UserState;
    std::optional<::BookMark> BookMark;
    // One entry per unlocked award, in unlock order.
    std::optional<std::vector<AwardDateList>> AwardDateLists;
    std::optional<CollectedRewards> collectedRewards;
    bool hasPassedDenTutorial = false;
    // The den train's last departure, in hours since 2023-09-01 00:00 UTC.
    float trainLastLeaveTimeHours = 0;
    // The den layout: opaque JSON text owned by the den.
    std::optional<std::string> denStateJson;
    int denBackgroundIndex = 0;
    bool completedOrientaitonTutorial = false;

    // --- plain accessors: each reads or replaces one member ---
    const std::optional<std::string>& GetName() const { return name; }
    void SetName(std::optional<std::string> userName) { name = std::move(userName); }
    const std::optional<std::string>& GetPlayerProfieId() const { return playerProfileId; }
    void SetPlayerProfileID(std::optional<std::string> userName) { playerProfileId = std::move(userName); }
    int GetAge() const { return age; }
    void SetAge(int userAge) { age = userAge; }
    int GetAvatarIndex() const { return avatarIndex; }
    void SetAvatarIndex(int index) { avatarIndex = index; }
    std::optional<std::vector<std::string>>& GetFavoriteList() { return favoriteItems; }
    const std::optional<std::vector<std::string>>& GetFavoriteList() const { return favoriteItems; }
    void SetFavoriteList(std::optional<std::vector<std::string>> Flist) { favoriteItems = std::move(Flist); }
    std::optional<std::vector<std::string>>& GetHiddenList() { return hideContent; }
    const std::optional<std::vector<std::string>>& GetHiddenList() const { return hideContent; }
    void SetHiddenList(std::optional<std::vector<std::string>> Flist) { hideContent = std::move(Flist); }
    std::optional<std::vector<int>>& GetAvatarList() { return avatarUnlocked; }
    const std::optional<std::vector<int>>& GetAvatarList() const { return avatarUnlocked; }
    void SetAvatarList(std::optional<std::vector<int>> Flist) { avatarUnlocked = std::move(Flist); }
    std::optional<std::vector<int>>& GetAwardList() { return awardUnlocked; }
    const std::optional<std::vector<int>>& GetAwardList() const { return awardUnlocked; }
    void SetAwardList(std::optional<std::vector<int>> Flist) { awardUnlocked = std::move(Flist); }
    std::optional<PlayerAchievements>& GetPlayerAchievements() { return playerAchievementsList; }
    const std::optional<PlayerAchievements>& GetPlayerAchievements() const { return playerAchievementsList; }
    void SetPlayerAchievements(std::optional<PlayerAchievements> achievements) {
        playerAchievementsList = std::move(achievements);
    }
    std::optional<::UserState>& GetUserState() { return UserState; }
    const std::optional<::UserState>& GetUserState() const { return UserState; }
    void SetUserState(std::optional<::UserState> state) { UserState = std::move(state); }
    std::optional<::BookMark>& GetBookMark() { return BookMark; }
    const std::optional<::BookMark>& GetBookMark() const { return BookMark; }
    void SetBookmarks(std::optional<::BookMark> mark) { BookMark = std::move(mark); }
    std::optional<std::vector<AwardDateList>>& GetAwardDateList() { return AwardDateLists; }
    const std::optional<std::vector<AwardDateList>>& GetAwardDateList() const { return AwardDateLists; }
    void SetAwardDateList(std::optional<std::vector<AwardDateList>> awardDateLists) {
        AwardDateLists = std::move(awardDateLists);
    }

    // --- den rewards ---
    // "den_rewards_queue_<e-mail>_<current profile index>" from PlayerDataManager; an absent e-mail (or an
    // absent account record) formats as empty text.
    std::string GetDenRewardsKey() const;
    // Appends "<type>_<index>" to the queue preference, joined to earlier entries by "~".
    void AddDenRewardToQueue(std::string_view rewardType, int rewardIndex) const;
    // The queued (type, index) pairs, oldest first, and deletes the preference; none when nothing is
    // queued. An entry the app cannot have written (no "_", or a non-numeric index) is skipped with one
    // log line, so one damaged entry does not block the rest of the queue for good.
    std::optional<std::vector<std::pair<std::string, int>>> GetDenRewardsToShowAndReset() const;
    // Records a collected toy or background (creating `collectedRewards` when absent; a toy earned again
    // leaves `donatedToys`) and always queues the announcement, even for an owned index or an unknown
    // type text.
    void SetCollectedRewards(std::string_view rewardType, int rewardIndex);
    // The live `toys` ("Toy") or `backgrounds` ("Background") list; nullptr when that list is empty or
    // absent, for any other type text, or without `collectedRewards`.
    std::vector<int>* GetCollectedRewards(std::string_view rewardType);
    // No effect without `collectedRewards` or `donatedToys`; an index is held at most once.
    void AddToDonatedToys(int toyIndex);
    void RemoveFromDonatedToys(int toyIndex);
    bool IsDonated(int toyIndex) const;

    // --- JSON ---
    static OrderedJson ToJsonValue(const PlayerProfile& record);
    static std::string ToJson(const PlayerProfile& record);
    // "null" for nullptr.
    static std::string ToJson(const std::shared_ptr<PlayerProfile>& record);
    // JSON null (a deleted slot) gives nullptr; malformed text gives the error, naming the member.
    static engine::Result<std::shared_ptr<PlayerProfile>> FromJson(std::string_view text);
    static engine::Result<std::shared_ptr<PlayerProfile>> FromJsonValue(const nlohmann::json& json,
                                                                        std::string_view path = "PlayerProfile");
    // Fills the members present in the reader's object (the constructor members included).
    static void Read(RecordJson::Reader& reader, PlayerProfile& record);

    // A list as a JSON array (null entries as null); an absent list is "null".
    static std::string ListToJson(const std::optional<PlayerProfiles>& list);
    static std::string ListToJson(const PlayerProfiles& list);
    // JSON null gives no list; one malformed entry makes the whole text an error (nothing is half read).
    static engine::Result<std::optional<PlayerProfiles>> ListFromJson(std::string_view text);
};
