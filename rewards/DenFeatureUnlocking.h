#pragma once
// DenFeatureUnlocking: the den's reward-rule engine, a ZQD::Singleton manager placed where titles end and
// in the den. Every finished title (UpdateStatus, called by the end-of-content popups) advances the den
// reward rules it matches; a rule that reaches its target grants its toy or background to the current
// child profile and queues the announcement (PlayerProfile::SetCollectedRewards).
//
// What a caller must know:
// - Rules: the remote "den_unlock_data" text (TitleDataManager), a JSON array of rule objects, or the
//   built-in list when that text is missing or empty. Text that is not a valid rule array is logged once
//   per parse and reads as no rules. The engine loads its rules once, at its first use; GetDenData parses
//   the current text on every call.
// - Progress lives in the local database's "DenUnlockingMechanismData" table (made by DatabaseManager
//   with its other tables): one row per rule value while the rule is in progress, every statement scoped
//   by the current profile index and account e-mail, each update in a transaction of its own. A rule with
//   targetCount 1 grants without a row; the targetCount-th matching finish grants and deletes the
//   reward's rows.
// - A rewarded toy or background already owned stops its rule; a donated toy is earned again only once
//   (donated + collected) / all toys reaches "toys_re_earn_percentage". Without toy data no toy is
//   earned again.
// - After a finished title the current profile is saved (PlayerDataManager::SetCurrentPlayerProfileData).
// - Database failures are logged (one line) and the rule stops there; nothing reaches the child.
// - Progress rows and den preference keys follow their child when a profile deletion moves the later
//   profiles down a slot (MoveProgressAfterProfileDeletion, run by the deletion once it succeeded).
// - updatedBundles records the finished titles' ids in order, for the callers' checks.
// - Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"
#include "rewards/DenRewardType.h"
#include "rewards/MyDenUnlockingMechanism.h"
#include "rewards/ToyData.h"

class DenFeatureUnlocking : public ZQD::Singleton<DenFeatureUnlocking> {
public:
    // A progress row read back.
    struct WatchedContent {
        int dataId = 0;
        std::string targetType;
        int targetCount = 0;
        std::string targetValue;
        std::string rewardType;
        int rewardId = 0;
    };

    // Content ids of two built-in rules (a story book and a video of the deployment's catalog).
    static inline std::string BuiltInStoryBookContentId = "bundle-starlit-night";
    static inline std::string BuiltInVideoContentId = "bundle-kind-hearts";

    DenFeatureUnlocking() { OptOutOfFrameCalls(); }

    engine::Ref<ToyData> denData;
    std::vector<MyDenUnlockingMechanism> myDenUnlockingMenhanism;
    std::vector<std::string> updatedBundles;

    void Fields(engine::FieldVisitor& visitor) override;

    void UpdateStatus(const std::shared_ptr<QX::CatalogBundle>& bundle);
    void CompareData(const QX::CatalogBundle& bundle);
    void UpdateSavedState(const MyDenUnlockingMechanism& rule, const std::string& value);
    bool IsMeetingCriteriaToEarn(const MyDenUnlockingMechanism& rule) const;

    static std::vector<MyDenUnlockingMechanism> GetDenData();
    static std::vector<MyDenUnlockingMechanism> BuiltInRules();

    static std::pair<std::optional<std::string>, int> GetDescription(int rewardIndex, DenRewardType type);
    static std::optional<std::string> GetName(int rewardIndex, DenRewardType type);
    static int GetContentProgress(int rewardIndex, DenRewardType type);
    static bool IsBackgroundExists(int backgroundIndex);
    static bool DoesToyExist(int toyIndex);
    static bool IsDataAlreadyExists(int index);
    static std::optional<std::vector<int>> GetClaimedToys();
    static std::optional<std::vector<int>> GetClaimedbackgrounds();

    // A child profile was deleted for good (only then: the backend confirmed, or the offline copy was
    // written) and the later profiles moved down one slot: the deleted profile's progress rows go and the
    // later profiles' rows move down one index, in one transaction, then the per-profile den preference
    // keys (the reward announcement queue) move the same way. Rows and keys of other accounts stay. A
    // database failure is logged and leaves the rows as they were; the keys still move.
    static void MoveProgressAfterProfileDeletion(const std::string& email, int deletedSlot);

    // Makes the progress table (with the database's other tables) when missing, inside one transaction.
    static engine::Status CreateTableForData();

protected:
    void Start() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void EnsureRulesLoaded();
    static std::optional<std::vector<int>> ClaimedOf(const char* rewardType);

    bool rulesLoaded_ = false;
};
