/*
 * Runs two separate passes when the screen starts: awards measured against criteria rows, then den
 * rewards taken from a queue in the profile. For awards, checkAwardUnlock asks checkLockedAward,
 * which answers through the member unlock, and hands the remaining indexes to checkAward, which
 * records, shows and reports one award and saves by way of SetAwardDate. Both passes share the
 * container, the panel and the card template but fill the card through different controller calls.
 * An award's index is at once display position, criteria row and stored unlock value, so the two
 * lists must keep the same order.
 */
#include "rewards/awardpopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Instantiate.h"
#include "rewards/AwardPopUpPrefabController.h"
#include "rewards/DenFeatureUnlocking.h"

namespace {

// The static local limits registration to the first instance; scaleZero must be known by its text
// name before Start passes that name to Invoke.
void RegisterDelayedCalls() {
    static const bool registered =
        engine::MethodRegistry::Register<awardpopup>(awardpopup::kScaleZeroMethod, &awardpopup::scaleZero);
    (void)registered;
}

}  // namespace

awardpopup::awardpopup() {
    OptOutOfFrameCalls();
    RegisterDelayedCalls();
}

void awardpopup::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("_awardPopUpPrefabController", _awardPopUpPrefabController);
    visitor.Field("_awardDisplay", _awardDisplay);
    visitor.Field("awardPopUp", awardPopUp);
    visitor.Field("panel", panel);
    visitor.Field("denData", denData);
}

// The hide is requested after both passes, so a single delay serves award cards and den cards
// alike.
void awardpopup::Start() {
    DataControllerSynopsisScene::awardpopup = false;
    checkAwardUnlock();
    Invoke(kScaleZeroMethod, kHideDelaySeconds);
}

// A profile without achievements counts as 0 for each type, and so does a type outside the listed
// cases.
int awardpopup::CounterOf(const PlayerProfile& profile, BundleType type) {
    if (!profile.playerAchievementsList) return 0;
    const PlayerAchievements& counts = *profile.playerAchievementsList;
    switch (type) {
        case BundleType::Audio: return counts.Audio;
        case BundleType::Video: return counts.Video;
        case BundleType::Picture: return counts.Picture;
        case BundleType::Games: return counts.Games;
        case BundleType::Interactive: return counts.Interactive;
    }
    return 0;
}

// Has to handle the same types as CounterOf. A type added to only one of the two would be compared
// with the fallback 0 of the other.
int awardpopup::CriterionOf(const RewardsUnlockCriteriaobject& row, BundleType type) {
    switch (type) {
        case BundleType::Audio: return row.Audio;
        case BundleType::Video: return row.Video;
        case BundleType::Picture: return row.Picture;
        case BundleType::Games: return row.Games;
        case BundleType::Interactive: return row.Interactive;
    }
    return 0;
}

// The match is exact and case-sensitive: "toy" gives no type, and the caller then logs the entry
// and drops it.
std::optional<DenRewardType> awardpopup::ParseRewardType(const std::string& text) {
    if (text == "Toy") return DenRewardType::Toy;
    if (text == "Background") return DenRewardType::Background;
    return std::nullopt;
}

void awardpopup::checkAwardUnlock() {
    const AwardDisplay* display = _awardDisplay.Get();
    if (PlayFabAuthService::RememberMe() && display) {
        for (int i = 0; i < static_cast<int>(display->contents.size()); ++i) {
            // Read on each turn because checkAward stores a new index during this same loop.
            awardIndex = engine::Preferences::GetInt(kAwardPopUpIndexKey, -1);
            checkLockedAward(i);
            if (i != awardIndex && !unlock) checkAward(i);
        }
    }
    // Stands outside the login test, so den cards do not depend on a remembered login or on the
    // award display.
    CheckForUnlockedToysAndBackgrounds();
}

void awardpopup::checkLockedAward(int i) {
    if (!PlayFabAuthService::RememberMe()) {
        unlock = i == awardIndex;
        return;
    }
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // Points into the profile instead of copying the list; the local shared pointer keeps the
    // profile alive meanwhile.
    const auto* unlocked = profile && profile->awardUnlocked ? &*profile->awardUnlocked : nullptr;
    unlock = unlocked && std::count(unlocked->begin(), unlocked->end(), i) > 0;
}

void awardpopup::checkAward(int i) {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const AwardDisplay* display = _awardDisplay.Get();
    const AwardContentTypeItem* entry = display ? display->Get(i) : nullptr;
    // Nothing has been changed yet, so leaving here keeps the award open for a later check.
    if (!profile || !entry || !titleData || !titleData->RewardsUnlockCriteria()) return;
    const std::vector<RewardsUnlockCriteriaobject>& rows = titleData->RewardsUnlockCriteria()->rewardsUnlockCriteria;
    if (i >= static_cast<int>(rows.size())) {
        engine::Debug::LogWarningFormat("awardpopup: award {} has no unlock criteria row; it is skipped", i);
        return;
    }
    const RewardsUnlockCriteriaobject& row = rows[static_cast<std::size_t>(i)];
    const int criterion = CriterionOf(row, entry->classType);
    // The row's number is the lowest count that earns the award: with a criterion of 5, a count of
    // 4 returns and 5 goes on. A criterion of 0 is met at once, even by a child with no
    // achievements.
    if (CounterOf(*profile, entry->classType) < criterion) return;

    // The award is marked as unlocked before any card is made, so a missing template or controller
    // loses the announcement but not the award.
    engine::Preferences::SetInt(kAwardPopUpIndexKey, i);
    if (!profile->awardUnlocked) profile->awardUnlocked.emplace();
    profile->awardUnlocked->push_back(i);

    scalePopup(1);
    if (engine::GameObject* card = _awardPopUpPrefabController.Get()) {
        engine::GameObject* made = engine::Instantiate(card, panel.Get());
        if (made) made->SetActive(true);
        if (auto* controller = made ? made->GetComponent<AwardPopUpPrefabController>() : nullptr)
            controller->AssignpopupAward(entry->awards.Get(), row.Name);
    }
    if (!profile->playerAchievementsList) profile->playerAchievementsList.emplace();
    ++profile->playerAchievementsList->Award;
    // One slot each, so when several awards unlock in a pass the last one stays here. The entry is
    // copied and does not depend on the display afterwards.
    DataControllerSynopsisScene::RewardsUnlockCriteriaobject = row;
    DataControllerSynopsisScene::_awardDisplay = std::make_shared<AwardContentTypeItem>(*entry);
    engine::Debug::LogFormat("awardpopup: award {} ({}) unlocked", i, row.Name);

    // Keep this after the changes to awardUnlocked and the Award counter: SetAwardDate ends with
    // the save, and that one save stores all three.
    SetAwardDate(*entry, i);

    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) {
        // Indexes already in awardUnlocked do not get this far from checkAwardUnlock, which is why
        // First Earned can be a fixed true.
        analytics->TrackEvent(AnalyticsEvent(kRewardEarnedEvent)
                                  .Add({"Reward Type", criterion})
                                  .Add({"Reward Name", row.Name})
                                  .Add({"First Earned", true}),
                              true);
    }
}

// Adds the dated record and then saves the entire current profile, including what checkAward
// changed before the call.
void awardpopup::SetAwardDate(const AwardContentTypeItem& display, int i) {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) return;
    AwardDateList record;
    record.date = engine::DateTime::Now().ToString();
    record.awardIndex = i;
    // An entry without a sprite still gets its record, with an empty sprite name.
    record.awardSpriteName = display.awards ? display.awards->name() : std::string();
    if (!profile->AwardDateLists) profile->AwardDateLists.emplace();
    profile->AwardDateLists->push_back(std::move(record));
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void awardpopup::CheckForUnlockedToysAndBackgrounds() {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) return;
    // Taking the queue also resets it, so an entry skipped further down is not tried again.
    const auto queued = profile->GetDenRewardsToShowAndReset();
    if (!queued || queued->empty()) return;
    // A local list that lives for the whole loop, so the rule found in it stays valid while the
    // card is filled.
    const std::vector<MyDenUnlockingMechanism> rules = DenFeatureUnlocking::GetDenData();
    const ToyData* toys = denData.Get();
    for (const auto& [typeText, index] : *queued) {
        const std::optional<DenRewardType> type = ParseRewardType(typeText);
        if (!type) {
            engine::Debug::LogWarningFormat("awardpopup: den reward \"{}_{}\" has an unknown type; no card", typeText,
                                            index);
            continue;
        }
        // Type and id must both match, since a toy and a background may carry the same number: Toy
        // 3 must not pick up the rule for Background 3.
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const MyDenUnlockingMechanism& r) {
            return r.RewardType() == *type && r.rewardId == index;
        });
        if (rule == rules.end()) {
            engine::Debug::LogWarningFormat("awardpopup: no den rule grants {} {}; no card", typeText, index);
            continue;
        }
        scalePopup(1);
        const bool background = *type == DenRewardType::Background;
        const std::string title = std::string("New ") + (background ? "Background" : "Toy") + " unlocked!";
        // Without den data the picture is null, and the card is still made with its title and
        // rule.
        engine::Sprite* picture =
            toys ? (background ? toys->GetBackgroundSprite(index) : toys->GetToySprite(index)) : nullptr;
        engine::GameObject* card = _awardPopUpPrefabController.Get();
        engine::GameObject* made = card ? engine::Instantiate(card, panel.Get()) : nullptr;
        if (made) made->SetActive(true);
        if (auto* controller = made ? made->GetComponent<AwardPopUpPrefabController>() : nullptr)
            controller->SetDenData(title, picture, *rule);
    }
}

void awardpopup::scalePopup(float value) {
    if (engine::GameObject* container = awardPopUp.Get())
        container->transform()->SetLocalScale(engine::Vector3{value, value, value});
}

// Shrinks the container to nothing without destroying the cards; the next scalePopup(1) would show
// them again.
void awardpopup::scaleZero() { scalePopup(0); }
