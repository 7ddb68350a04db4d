/*
 * Turns finished titles into progress on the den reward rules and, at the target, into a toy or
 * background for the current profile. UpdateStatus records the title and hands it to CompareData,
 * which tests it against the loaded rules and calls UpdateSavedState for the rule values that
 * advance. UpdateSavedState drops rewards that cannot be earned now, then counts in a database
 * transaction. The static look-ups read the same rows, the profile or freshly parsed rules, so
 * they need no instance. Because the profile slot is part of each row's key, deleting a profile
 * has to shift the stored rows.
 */
#include "rewards/DenFeatureUnlocking.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/BundleType.h"
#include "catalog/CatalogManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/store/SqliteDatabase.h"

namespace {

constexpr std::string_view kExists =
    "SELECT * FROM DenUnlockingMechanismData WHERE targetType = ? AND targetValue = ? AND rewardType = ? AND "
    "rewardId = ? AND profileIndex = ? AND profileEmail = ?";
constexpr std::string_view kCount =
    "SELECT targetCount FROM DenUnlockingMechanismData WHERE targetType = ? AND targetValue = ? AND rewardType = ? "
    "AND rewardId = ? AND profileIndex = ? AND profileEmail = ?";
// SQLite compares column names without regard to case, so profileindex here is the same column as
// profileIndex in the other statements.
constexpr std::string_view kInsert =
    "INSERT INTO DenUnlockingMechanismData (targetType, targetCount, targetValue, rewardType, rewardId, "
    "profileindex, profileEmail) VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr std::string_view kUpdateCount =
    "UPDATE DenUnlockingMechanismData SET targetCount = ? WHERE targetType = ? AND targetValue = ? AND "
    "rewardType = ? AND rewardId = ? AND profileIndex = ? AND profileEmail = ?";
// Neither targetType nor targetValue is in the condition: the rows of all values counted toward
// this reward go together, so a rule with two values leaves no half-counted row behind when one of
// them reaches the target.
constexpr std::string_view kDelete =
    "DELETE FROM DenUnlockingMechanismData WHERE rewardType = ? AND rewardId = ? AND profileIndex = ? AND "
    "profileEmail = ?";
constexpr std::string_view kProgress =
    "SELECT * FROM DenUnlockingMechanismData WHERE rewardId = ? AND rewardType = ? AND profileIndex = ? AND "
    "profileEmail = ?";
constexpr std::string_view kDeleteProfileRows =
    "DELETE FROM DenUnlockingMechanismData WHERE profileIndex = ? AND profileEmail = ?";
// With slot 1 deleted, rows of slot 2 become slot 1 and rows of slot 3 become slot 2. The deleted
// slot's own rows must be gone first, or two children's progress would mix under one index.
constexpr std::string_view kMoveProfileRowsDown =
    "UPDATE DenUnlockingMechanismData SET profileIndex = profileIndex - 1 WHERE profileIndex > ? AND profileEmail = ?";
constexpr std::string_view kClaimed =
    "SELECT rewardId FROM DenUnlockingMechanismData WHERE rewardType = ? AND profileIndex = ? AND profileEmail = ?";

int ProfileIndex() { return PlayerDataManager::CurrentPlayerProfileIndex; }

// Without an account or an e-mail the rows are keyed by an empty string, so reads and writes still
// agree with each other.
std::string ProfileEmail() {
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    return account && account->email ? *account->email : std::string();
}

const char* TypeName(DenRewardType type) {
    // The enum value is used directly as an index, so it must be a declared enumerator; there is
    // no range check.
    return engine::EnumNames<DenRewardType>::names[static_cast<int>(type)].data();
}

// A list that was never stored counts as not holding the value.
bool Contains(const std::optional<std::vector<int>>& list, int value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

void LogDatabaseError(std::string_view what, std::string_view error) {
    engine::Debug::LogError(fmt::format("DenFeatureUnlocking: could not {}: {}", what, error));
}

MyDenUnlockingMechanism Rule(const char* targetType, int targetCount, std::string value, const char* rewardType,
                             int rewardId, const char* description = "") {
    MyDenUnlockingMechanism rule;
    rule.targetType = targetType;
    rule.targetCount = targetCount;
    // Rules can list several target values; the built-in ones have exactly one, wrapped here into
    // a list of one.
    rule.targetValue = {std::move(value)};
    rule.rewardType = rewardType;
    rule.rewardId = rewardId;
    rule.description = description;
    return rule;
}

}  // namespace

void DenFeatureUnlocking::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<DenFeatureUnlocking>::Fields(visitor);
    // IsMeetingCriteriaToEarn needs the toy list for its total. The loaded rules and the finished
    // ids are run-time state and are not visited.
    visitor.Field("denData", denData);
}

void DenFeatureUnlocking::Start() {
    // A failure here is only logged and the rules still load: rules with a targetCount of 1 or
    // less grant without touching the table.
    if (engine::Status created = CreateTableForData(); !created)
        LogDatabaseError("make the progress table", created.error());
    EnsureRulesLoaded();
}

void DenFeatureUnlocking::EnsureRulesLoaded() {
    if (rulesLoaded_) return;
    // Set before the parse, so text that fails to parse is not tried again by this instance; its
    // rule list then stays empty.
    rulesLoaded_ = true;
    myDenUnlockingMenhanism = GetDenData();
}

engine::Status DenFeatureUnlocking::CreateTableForData() { return DatabaseManager::CheckToCreateTables(); }

// ---- rules ----

std::vector<MyDenUnlockingMechanism> DenFeatureUnlocking::BuiltInRules() {
    // Arguments are the kind of target, the number of finishes, the value to match, and the
    // reward's type and id. The first entry reads: the fifth finished title in the container
    // "learning" grants toy 5. Toy and background ids are counted separately, so toy 3 and
    // background 3 are different rewards.
    return {
        Rule("finishCategoryItems", 5, "learning", "Toy", 5),
        Rule("finishContent", 6, "360_fun_words_animals_int", "Toy", 3),
        Rule("finishContent", 6, BuiltInStoryBookContentId, "Toy", 4),
        Rule("finishContent", 6, BuiltInVideoContentId, "Toy", 9),
        Rule("finishContentType", 7, "video", "Toy", 6),
        Rule("finishContentType", 7, "animals", "Toy", 7),
        Rule("finishContent", 6, "357_fun_words_vegetables_int", "Background", 0,
             "Tounlock,finish3contentonPicture-book"),
        Rule("finishCategoryItems", 5, "Interactive", "Background", 3, "Tounlock,finish3contentonPicture-book"),
    };
}

std::vector<MyDenUnlockingMechanism> DenFeatureUnlocking::GetDenData() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    // A missing title data manager is treated like empty text and leads to the built-in rules.
    const std::string text = titleData ? titleData->DenUnlockDataJson() : std::string();
    if (text.empty()) return BuiltInRules();
    auto rules = MyDenUnlockingMechanism::ListFromJson(text);
    if (!rules) {
        engine::Debug::LogError(fmt::format(
            "DenFeatureUnlocking: \"den_unlock_data\" is not a list of den rules ({}); no den rules", rules.error()));
        return {};
    }
    return std::move(*rules);
}

// ---- matching ----

void DenFeatureUnlocking::UpdateStatus(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    if (!bundle) {
        engine::Debug::LogWarning("DenFeatureUnlocking: no finished title to update the den rules with");
        return;
    }
    // Recorded before the rules run, so the id is there even if no rule matches or the database
    // fails. A title finished twice is listed twice.
    updatedBundles.push_back(bundle->itemId);
    CompareData(*bundle);
}

void DenFeatureUnlocking::CompareData(const QX::CatalogBundle& bundle) {
    // A title can finish before Start has run, so the rules are loaded here as well; later calls
    // return at once.
    EnsureRulesLoaded();
    for (const MyDenUnlockingMechanism& rule : myDenUnlockingMenhanism) {
        switch (rule.TargetType()) {
            case UnlockTargetType::finishContentType: {
                bool matches = false;
                for (const std::string& value : rule.targetValue) {
                    const auto& names = engine::EnumNames<BundleType>::names;
                    // The value is matched by enumerator name, and the position in the name table
                    // is taken as the enumerator's value. That holds only while BundleType runs
                    // from 0 without gaps. An unknown name matches nothing.
                    auto found = std::find(std::begin(names), std::end(names), value);
                    if (found != std::end(names) &&
                        static_cast<BundleType>(found - std::begin(names)) == bundle.ClassType())
                        matches = true;
                }
                // One match advances the row of each listed value, not just the one that matched.
                // The flag keeps two matching values from advancing the rows twice for one title.
                if (matches)
                    for (const std::string& value : rule.targetValue) UpdateSavedState(rule, value);
                break;
            }
            case UnlockTargetType::finishContent: {
                if (std::find(rule.targetValue.begin(), rule.targetValue.end(), bundle.itemId) !=
                    rule.targetValue.end())
                    for (const std::string& value : rule.targetValue) UpdateSavedState(rule, value);
                break;
            }
            case UnlockTargetType::finishCategoryItems: {
                const CatalogManager* catalog = CatalogManager::SharedManager();
                const auto containers = catalog ? catalog->GetContainerIdsForBundle(bundle.itemId)
                                                : std::optional<std::vector<std::string>>();
                // This leaves the switch only; the loop goes on with the next rule.
                if (!containers) break;
                std::vector<std::string> common;
                for (const std::string& id : *containers) {
                    const bool listed =
                        std::find(rule.targetValue.begin(), rule.targetValue.end(), id) != rule.targetValue.end();
                    // Only containers that hold the title and are named by the rule advance, and
                    // each counts once per finish even if the catalog returns its id twice.
                    if (listed && std::find(common.begin(), common.end(), id) == common.end()) common.push_back(id);
                }
                for (const std::string& id : common) UpdateSavedState(rule, id);
                break;
            }
            default: break;
        }
    }
    // One save after the loop, also when no rule matched, so rewards granted by several rules go
    // out together.
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void DenFeatureUnlocking::UpdateSavedState(const MyDenUnlockingMechanism& rule, const std::string& value) {
    if (!IsMeetingCriteriaToEarn(rule)) return;
    // The check above lets only Toy and Background through, so whatever is not a toy is a
    // background here.
    if (rule.RewardType() == DenRewardType::Toy ? DoesToyExist(rule.rewardId) : IsBackgroundExists(rule.rewardId))
        return;
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) return;
    if (rule.targetCount <= 1) {
        profile->SetCollectedRewards(rule.rewardType, rule.rewardId);
        return;
    }
    engine::SqliteDatabase* database = DatabaseManager::SharedDatabase();
    if (!database) {
        engine::Debug::LogError("DenFeatureUnlocking: no local database; the den rule progress is not counted");
        return;
    }
    // Read once, so the statements of this transaction all address the same child.
    const int index = ProfileIndex();
    const std::string email = ProfileEmail();
    if (engine::Status begun = DatabaseManager::BeginTransaction(); !begun) {
        LogDatabaseError("start the progress update", begun.error());
        return;
    }
    // A failed commit may or may not leave the transaction open, so the rollback is made only when
    // one is still running. Each caller returns right after, before the grant at the end.
    auto fail = [database](std::string_view what, std::string_view error) {
        if (database->InTransaction()) database->Rollback();
        LogDatabaseError(what, error);
    };
    auto count = database->QueryFirst(kCount, rule.targetType, value, rule.rewardType, rule.rewardId, index, email);
    // The result has two levels: an empty outer value is a failed query, an empty inner one means
    // that this value has no row yet.
    if (!count) return fail("read the den rule progress", count.error());
    bool granted = false;
    // With a targetCount of 5, the first finish inserts 1 and the next three raise it to 2, 3 and
    // 4. The fifth finds n = 4, which is not below 5 - 1, so it deletes the rows and grants.
    if (!*count) {
        if (engine::Status inserted =
                database->Execute(kInsert, rule.targetType, 1, value, rule.rewardType, rule.rewardId, index, email);
            !inserted)
            return fail("store the den rule progress", inserted.error());
    } else if (const int n = (*count)->GetInt("targetCount"); n < rule.targetCount - 1) {
        if (engine::Status updated = database->Execute(kUpdateCount, n + 1, rule.targetType, value, rule.rewardType,
                                                       rule.rewardId, index, email);
            !updated)
            return fail("count the den rule progress", updated.error());
    } else {
        if (engine::Status deleted = database->Execute(kDelete, rule.rewardType, rule.rewardId, index, email); !deleted)
            return fail("clear the finished den rule", deleted.error());
        granted = true;
    }
    if (engine::Status committed = DatabaseManager::EndTransaction(); !committed)
        return fail("save the den rule progress", committed.error());
    // Granted only once its rows are gone, so a failed clean-up never grants twice.
    if (granted) profile->SetCollectedRewards(rule.rewardType, rule.rewardId);
}

// Decides whether a reward may be counted at all. Backgrounds pass at once because they cannot be
// donated; a toy is held back only when it is on the profile's donated list.
bool DenFeatureUnlocking::IsMeetingCriteriaToEarn(const MyDenUnlockingMechanism& rule) const {
    switch (rule.RewardType()) {
        case DenRewardType::Background: return true;
        case DenRewardType::Toy: break;
        default: return false;
    }
    const auto& profiles = PlayerDataManager::PlayerProfileList;
    const int index = ProfileIndex();
    if (!profiles || index < 0 || static_cast<std::size_t>(index) >= profiles->size()) return false;
    const std::shared_ptr<PlayerProfile>& profile = (*profiles)[static_cast<std::size_t>(index)];
    if (!profile) return false;
    const auto& rewards = profile->collectedRewards;
    // With either list missing there is no donation to weigh, so the toy may be earned.
    if (!rewards || !rewards->donatedToys || !rewards->toys) return true;
    if (!Contains(rewards->donatedToys, rule.rewardId)) return true;
    const ToyData* toys = denData.Get();
    const int toyCount = toys ? toys->GetToysListSize() : 0;
    // Also keeps the division below from dividing by zero.
    if (toyCount <= 0) return false;
    // With 10 toys in all, 3 donated and 5 collected give 8 / 10 = 0.8, which just meets the
    // default of 0.8.
    const float share =
        static_cast<float>(rewards->donatedToys->size() + rewards->toys->size()) / static_cast<float>(toyCount);
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const float needed = titleData ? titleData->ToysReEarnPercentage() : 0.8f;
    return share >= needed;
}

// ---- look-ups ----

std::pair<std::optional<std::string>, int> DenFeatureUnlocking::GetDescription(int rewardIndex, DenRewardType type) {
    // The parsed list lives only as long as this loop, so the description is returned as a copy.
    // The first rule with this id and type wins; no match gives no text and a target of 0.
    for (const MyDenUnlockingMechanism& rule : GetDenData())
        if (rule.rewardId == rewardIndex && rule.RewardType() == type) return {rule.description, rule.targetCount};
    return {std::nullopt, 0};
}

std::optional<std::string> DenFeatureUnlocking::GetName(int rewardIndex, DenRewardType type) {
    for (const MyDenUnlockingMechanism& rule : GetDenData())
        if (rule.rewardId == rewardIndex && rule.RewardType() == type) return rule.name;
    return std::nullopt;
}

// Returns the finishes counted so far, for example 2 after two of five. It is 0 before the first
// finish and again after the grant, since the rows are deleted then, so 0 alone does not tell
// whether the reward is owned.
int DenFeatureUnlocking::GetContentProgress(int rewardIndex, DenRewardType type) {
    engine::SqliteDatabase* database = DatabaseManager::SharedDatabase();
    if (!database) return 0;
    auto row = database->QueryFirst(kProgress, rewardIndex, TypeName(type), ProfileIndex(), ProfileEmail());
    if (!row) {
        LogDatabaseError("read the den reward progress", row.error());
        return 0;
    }
    return *row ? (*row)->GetInt("targetCount") : 0;
}

bool DenFeatureUnlocking::IsBackgroundExists(int backgroundIndex) {
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return profile && profile->collectedRewards && Contains(profile->collectedRewards->backgrounds, backgroundIndex);
}

bool DenFeatureUnlocking::DoesToyExist(int toyIndex) {
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return profile && profile->collectedRewards && Contains(profile->collectedRewards->toys, toyIndex);
}

// Toys and backgrounds share the index range, so this is true for 3 when either toy 3 or
// background 3 is owned.
bool DenFeatureUnlocking::IsDataAlreadyExists(int index) { return DoesToyExist(index) || IsBackgroundExists(index); }

// Lists the reward ids that have progress rows for the current profile, that is, rules still being
// counted; a granted reward's rows are gone. An id appears once per row, so a rule with two values
// can give it twice. No database, a failed query and no rows all return nothing, and only the
// failed query is logged.
std::optional<std::vector<int>> DenFeatureUnlocking::ClaimedOf(const char* rewardType) {
    engine::SqliteDatabase* database = DatabaseManager::SharedDatabase();
    if (!database) return std::nullopt;
    auto rows = database->Query(kClaimed, rewardType, ProfileIndex(), ProfileEmail());
    if (!rows) {
        LogDatabaseError("read the claimed den rewards", rows.error());
        return std::nullopt;
    }
    if (rows->empty()) return std::nullopt;
    std::vector<int> ids;
    for (const engine::SqlRow& row : *rows) ids.push_back(row.GetInt("rewardId"));
    return ids;
}

std::optional<std::vector<int>> DenFeatureUnlocking::GetClaimedToys() { return ClaimedOf("Toy"); }

std::optional<std::vector<int>> DenFeatureUnlocking::GetClaimedbackgrounds() { return ClaimedOf("Background"); }

// ---- profile deletion ----

void DenFeatureUnlocking::MoveProgressAfterProfileDeletion(const std::string& email, int deletedSlot) {
    if (deletedSlot < 0) return;
    if (engine::SqliteDatabase* database = DatabaseManager::SharedDatabase()) {
        // Run as one function so that a failure at any step leaves through a single result, and
        // the rollback and log below cover them all.
        auto moved = [&]() -> engine::Status {
            if (engine::Status begun = DatabaseManager::BeginTransaction(); !begun) return begun;
            if (engine::Status gone = database->Execute(kDeleteProfileRows, deletedSlot, email); !gone) return gone;
            if (engine::Status down = database->Execute(kMoveProfileRowsDown, deletedSlot, email); !down) return down;
            return DatabaseManager::EndTransaction();
        }();
        if (!moved) {
            if (database->InTransaction()) database->Rollback();
            LogDatabaseError("move the den progress of the later profiles", moved.error());
        }
    }
    // The queue keys of this account, slot by slot: the deleted slot's key goes, each later one moves down.
    auto key = [&email](int slot) {
        return fmt::format("{}_{}_{}", PlayerProfile::DEN_REWARDS_QUEUE_KEY, email, slot);
    };
    // Removed first, so that if the next slot has no queue, the deleted child's queue is not left
    // for the child who takes over the slot.
    engine::Preferences::DeleteKey(key(deletedSlot));
    // Must run upward: each key moves into a slot that was just emptied. With slot 1 deleted, 2
    // goes to 1 and then 3 to 2; downward, 3 would overwrite 2 before it had moved.
    for (int slot = deletedSlot + 1; slot < PlayerDataManager::MaximumPlayerProfileCount; ++slot) {
        if (!engine::Preferences::HasKey(key(slot))) continue;
        engine::Preferences::SetString(key(slot - 1), engine::Preferences::GetString(key(slot)));
        engine::Preferences::DeleteKey(key(slot));
    }
    if (engine::Status saved = engine::Preferences::Save(); !saved)
        engine::Debug::LogError("DenFeatureUnlocking: the moved den reward queues could not be saved: " +
                                saved.error());
}
