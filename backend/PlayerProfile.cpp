/*
 * Holds the behaviour and the JSON form of a child profile. Collecting a reward updates the
 * profile's own lists and also appends the reward to a text queue in the preferences, which is
 * later read once and deleted. That queue is addressed through PlayerDataManager's account email
 * and selected index, not through the object, so reward calls belong on the currently selected
 * profile. The JSON half writes and reads single profiles and whole lists, where a null entry
 * stands for a deleted slot and must survive the round trip.
 */
#include "backend/PlayerProfile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/store/JsonFieldReaderBase.h"

namespace {

constexpr std::string_view kToy = "Toy";
constexpr std::string_view kBackground = "Background";

// An absent list counts as holding nothing, so callers need no check of their own.
bool Holds(const std::optional<std::vector<int>>& list, int index) {
    return list && std::find(list->begin(), list->end(), index) != list->end();
}

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a~~b" gives
// "a", "", "b", and an empty text gives one empty part, so the result has at least one element.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A decimal int32 as the queue stores it; surrounding spaces and a sign are accepted.
std::optional<int> ParseIndex(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "3x"; a number beyond the int range comes
    // back as an error and is refused too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Any value other than Toy gives the background text. These texts are also what
// SetCollectedRewards and GetCollectedRewards compare against and what the queue stores.
std::string_view PlayerProfile::RewardTypeText(UserCollectedRewardTypes type) {
    return type == UserCollectedRewardTypes::Toy ? kToy : kBackground;
}

// The collections start present but empty rather than absent. Inside the initialisers a bare
// `name` or `age` is the parameter, and the `::` is needed where a member has the same name as its
// type.
PlayerProfile::PlayerProfile(std::optional<std::string> name, int age, int avatarIndex)
    : name(std::move(name)),
      age(age),
      avatarIndex(avatarIndex),
      favoriteItems(std::vector<std::string>()),
      hideContent(std::vector<std::string>()),
      avatarUnlocked(std::vector<int>()),
      awardUnlocked(std::vector<int>()),
      playerAchievementsList(PlayerAchievements()),
      UserState(::UserState()),
      BookMark(::BookMark()),
      AwardDateLists(std::vector<AwardDateList>()),
      collectedRewards(CollectedRewards()) {}

// --- den rewards ---

std::string PlayerProfile::GetDenRewardsKey() const {
    // With no account or no email the middle part is empty, so slot 0 gets the prefix followed by
    // "__0". The key changes with the email and with the selected index.
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    const std::string email = account && account->email ? *account->email : std::string();
    return fmt::format("{}_{}_{}", DEN_REWARDS_QUEUE_KEY, email, PlayerDataManager::CurrentPlayerProfileIndex);
}

// Entries are joined by "~" and their two halves by "_", for example "Toy_3~Background_1". The
// reward type must therefore contain neither character. The first entry is stored without a
// separator, since a leading "~" would read back as an empty, damaged entry.
void PlayerProfile::AddDenRewardToQueue(std::string_view rewardType, int rewardIndex) const {
    const std::string key = GetDenRewardsKey();
    const std::string entry = fmt::format("{}_{}", rewardType, rewardIndex);
    if (engine::Preferences::HasKey(key))
        engine::Preferences::SetString(key, engine::Preferences::GetString(key) + "~" + entry);
    else
        engine::Preferences::SetString(key, entry);
}

// Returns nullopt when nothing was queued, but an empty vector when every queued entry was
// damaged. "Toy_3~Background_1" yields (Toy, 3) and (Background, 1), in the order they were
// earned.
std::optional<std::vector<std::pair<std::string, int>>> PlayerProfile::GetDenRewardsToShowAndReset() const {
    const std::string key = GetDenRewardsKey();
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    // Kept in a named local because the views made by Split point into it.
    const std::string stored = engine::Preferences::GetString(key);
    std::vector<std::pair<std::string, int>> rewards;
    for (std::string_view entry : Split(stored, '~')) {
        const std::vector<std::string_view> parts = Split(entry, '_');
        const std::optional<int> index = parts.size() >= 2 ? ParseIndex(parts[1]) : std::nullopt;
        if (!index) {
            engine::Debug::LogWarningFormat("PlayerProfile: skipping the damaged den reward entry \"{}\" in {}", entry,
                                            key);
            continue;
        }
        rewards.emplace_back(std::string(parts[0]), *index);
    }
    // Deleted even when entries were skipped, so a reward is handed out once and a damaged entry
    // is not reported again on the next call.
    engine::Preferences::DeleteKey(key);
    return rewards;
}

void PlayerProfile::SetCollectedRewards(std::string_view rewardType, int rewardIndex) {
    if (!collectedRewards) collectedRewards = CollectedRewards();
    CollectedRewards& rewards = *collectedRewards;
    // A reward already in its list, or of an unknown type, matches neither branch and leaves the
    // lists unchanged.
    if (!Holds(rewards.toys, rewardIndex) && rewardType == kToy) {
        if (!rewards.toys) rewards.toys.emplace();
        rewards.toys->push_back(rewardIndex);
        // A toy earned again is owned again.
        if (Holds(rewards.donatedToys, rewardIndex)) std::erase(*rewards.donatedToys, rewardIndex);
    } else if (!Holds(rewards.backgrounds, rewardIndex) && rewardType == kBackground) {
        if (!rewards.backgrounds) rewards.backgrounds.emplace();
        rewards.backgrounds->push_back(rewardIndex);
    }
    // Runs on every call, so a repeated reward is queued for showing as well.
    AddDenRewardToQueue(rewardType, rewardIndex);
}

// The pointer leads into this profile's own list, so changes through it change the profile, and it
// must not be kept once `collectedRewards` is replaced. An unknown type, an absent list and an
// empty list all give nullptr, so a non-null result has at least one element.
std::vector<int>* PlayerProfile::GetCollectedRewards(std::string_view rewardType) {
    if (!collectedRewards) return nullptr;
    std::optional<std::vector<int>>* list = nullptr;
    if (rewardType == kToy)
        list = &collectedRewards->toys;
    else if (rewardType == kBackground)
        list = &collectedRewards->backgrounds;
    if (!list || !*list || (*list)->empty()) return nullptr;
    return &**list;
}

// Does nothing while the donated list is absent; it is not created here. The toy's entry in `toys`
// is left as it is.
void PlayerProfile::AddToDonatedToys(int toyIndex) {
    if (!collectedRewards || !collectedRewards->donatedToys) return;
    if (!Holds(collectedRewards->donatedToys, toyIndex)) collectedRewards->donatedToys->push_back(toyIndex);
}

void PlayerProfile::RemoveFromDonatedToys(int toyIndex) {
    if (!collectedRewards || !collectedRewards->donatedToys) return;
    auto& donated = *collectedRewards->donatedToys;
    // Erasing the first match is enough for indexes added by AddToDonatedToys, which refuses
    // duplicates.
    if (auto it = std::find(donated.begin(), donated.end(), toyIndex); it != donated.end()) donated.erase(it);
}

bool PlayerProfile::IsDonated(int toyIndex) const {
    return collectedRewards && Holds(collectedRewards->donatedToys, toyIndex);
}

// --- JSON ---

OrderedJson PlayerProfile::ToJsonValue(const PlayerProfile& record) {
    // Members are written in the order they are assigned here. The key texts are the stored
    // format, unusual spellings included, and must match those in Read, or saved values would no
    // longer be found.
    OrderedJson out = OrderedJson::object();
    out["playerProfileId"] = RecordJson::ToValue(record.playerProfileId);
    out["name"] = RecordJson::ToValue(record.name);
    out["age"] = record.age;
    out["avatarIndex"] = record.avatarIndex;
    out["favoriteItems"] = RecordJson::ToValue(record.favoriteItems);
    out["hideContent"] = RecordJson::ToValue(record.hideContent);
    out["avatarUnlocked"] = RecordJson::ToValue(record.avatarUnlocked);
    out["awardUnlocked"] = RecordJson::ToValue(record.awardUnlocked);
    out["playerAchievementsList"] = RecordJson::ToValue(record.playerAchievementsList);
    out["UserState"] = RecordJson::ToValue(record.UserState);
    out["BookMark"] = RecordJson::ToValue(record.BookMark);
    out["AwardDateLists"] = RecordJson::ToValue(record.AwardDateLists);
    out["collectedRewards"] = RecordJson::ToValue(record.collectedRewards);
    out["hasPassedDenTutorial"] = record.hasPassedDenTutorial;
    out["trainLastLeaveTimeHours"] = RecordJson::ToValue(record.trainLastLeaveTimeHours);
    out["denStateJson"] = RecordJson::ToValue(record.denStateJson);
    out["denBackgroundIndex"] = record.denBackgroundIndex;
    out["completedOrientaitonTutorial"] = record.completedOrientaitonTutorial;
    return out;
}

std::string PlayerProfile::ToJson(const PlayerProfile& record) { return RecordJson::Write(ToJsonValue(record)); }

// A nullptr becomes the text null, which FromJsonValue turns back into a nullptr.
std::string PlayerProfile::ToJson(const std::shared_ptr<PlayerProfile>& record) {
    return record ? ToJson(*record) : std::string("null");
}

// Problems are gathered in the reader instead of being returned, so the caller has to check
// Failed() afterwards. A new field needs a line both here and in ToJsonValue.
void PlayerProfile::Read(RecordJson::Reader& reader, PlayerProfile& record) {
    reader.Member("playerProfileId", record.playerProfileId);
    reader.Member("name", record.name);
    reader.Member("age", record.age);
    reader.Member("avatarIndex", record.avatarIndex);
    reader.Member("favoriteItems", record.favoriteItems);
    reader.Member("hideContent", record.hideContent);
    reader.Member("avatarUnlocked", record.avatarUnlocked);
    reader.Member("awardUnlocked", record.awardUnlocked);
    reader.Member("playerAchievementsList", record.playerAchievementsList);
    reader.Member("UserState", record.UserState);
    reader.Member("BookMark", record.BookMark);
    reader.Member("AwardDateLists", record.AwardDateLists);
    reader.Member("collectedRewards", record.collectedRewards);
    reader.Member("hasPassedDenTutorial", record.hasPassedDenTutorial);
    reader.Member("trainLastLeaveTimeHours", record.trainLastLeaveTimeHours);
    reader.Member("denStateJson", record.denStateJson);
    reader.Member("denBackgroundIndex", record.denBackgroundIndex);
    reader.Member("completedOrientaitonTutorial", record.completedOrientaitonTutorial);
}

engine::Result<std::shared_ptr<PlayerProfile>> PlayerProfile::FromJsonValue(const nlohmann::json& json,
                                                                            std::string_view path) {
    // JSON null is a success holding a nullptr, so callers must test the pointer as well as the
    // result.
    if (json.is_null()) return std::shared_ptr<PlayerProfile>();
    RecordJson::Reader reader(json, std::string(path));
    // The constructor's arguments come from the members of those names; a missing one is the
    // constructor's own default (no name, 0).
    std::optional<std::string> name;
    int age = 0;
    int avatarIndex = 0;
    reader.Member("name", name);
    reader.Member("age", age);
    reader.Member("avatarIndex", avatarIndex);
    // Going through the constructor gives the collections their empty starting values before Read
    // fills in what the JSON holds.
    auto profile = std::make_shared<PlayerProfile>(std::move(name), age, avatarIndex);
    Read(reader, *profile);
    // One check covers both rounds of reading; on an error the partly filled profile is discarded.
    if (reader.Failed()) return engine::Error(reader.error());
    return profile;
}

engine::Result<std::shared_ptr<PlayerProfile>> PlayerProfile::FromJson(std::string_view text) {
    auto parsed = RecordJson::Parse(text, "PlayerProfile");
    if (!parsed) return engine::Error(parsed.error());
    return FromJsonValue(*parsed);
}

std::string PlayerProfile::ListToJson(const PlayerProfiles& list) {
    OrderedJson out = OrderedJson::array();
    // Null entries are written, not skipped, because the position in the list is the slot number:
    // [A, null, B] without its null would move B from slot 2 to slot 1.
    for (const auto& profile : list) out.push_back(profile ? ToJsonValue(*profile) : OrderedJson(nullptr));
    return RecordJson::Write(out);
}

// An absent list is written as null and an empty one as an empty array, and ListFromJson keeps the
// two apart.
std::string PlayerProfile::ListToJson(const std::optional<PlayerProfiles>& list) {
    return list ? ListToJson(*list) : std::string("null");
}

engine::Result<std::optional<PlayerProfiles>> PlayerProfile::ListFromJson(std::string_view text) {
    auto parsed = RecordJson::Parse(text, "PlayerProfile list");
    if (!parsed) return engine::Error(parsed.error());
    // The text null is a valid absent list, not an error.
    if (parsed->is_null()) return std::optional<PlayerProfiles>();
    if (!parsed->is_array())
        return engine::Error("PlayerProfile list: expected an array, got " +
                             engine::JsonFieldReaderBase::Describe(*parsed));
    PlayerProfiles list;
    list.reserve(parsed->size());
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        // The indexed path lets an error name the entry it came from, such as "PlayerProfile
        // list[2]".
        auto entry = FromJsonValue((*parsed)[i], fmt::format("PlayerProfile list[{}]", i));
        // One unreadable entry fails the whole list, so the caller never gets a shortened or
        // partly read one.
        if (!entry) return engine::Error(entry.error());
        list.push_back(std::move(*entry));
    }
    return std::optional<PlayerProfiles>(std::move(list));
}
