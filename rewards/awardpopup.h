#pragma once
// awardpopup: the award check of a screen that comes up after content ends. When it comes alive it
// unlocks every award whose "RewardsUnlockCriteria" row the current child now reaches, records it in the
// child profile (awardUnlocked, the Award counter, a dated AwardDateList, saved at once), sends "Reward
// Earned" and shows one announcement card per award; then one card per den reward the den rules queued.
// The card container hides 3 s later.
//
// - Awards only with a remembered login. The last announced award ("AwardPopUpIndexValue", app-wide) and
//   awards already in awardUnlocked are skipped.
// - Award i counts the finished titles of entry i's content type against row i's count of the same type.
// - An award without a criteria row (a shorter list) is skipped with one log line.
// - Den reward cards come with or without a remembered login; the queue is emptied in any case. An entry
//   whose type does not parse or that no current rule grants is dropped without a card.
// - Main thread only.
#include <optional>

#include "backend/PlayerProfile.h"
#include "backend/RewardsUnlockCriteria.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "rewards/AwardContentTypeItem.h"
#include "rewards/AwardDisplay.h"
#include "rewards/DenRewardType.h"
#include "rewards/ToyData.h"

class awardpopup : public engine::ScriptBehaviour {
public:
    static constexpr const char* kAwardPopUpIndexKey = "AwardPopUpIndexValue";
    static constexpr const char* kScaleZeroMethod = "scaleZero";
    static constexpr const char* kRewardEarnedEvent = "Reward Earned";
    static constexpr float kHideDelaySeconds = 3.0f;

    awardpopup();

    engine::Ref<engine::GameObject> _awardPopUpPrefabController;  // the card template
    engine::Ref<AwardDisplay> _awardDisplay;
    engine::Ref<engine::GameObject> awardPopUp;  // the card container
    engine::Ref<engine::Transform> panel;        // parent of the cards
    engine::Ref<ToyData> denData;
    bool unlock = false;
    int awardIndex = -1;

    void Fields(engine::FieldVisitor& visitor) override;

    void checkAwardUnlock();
    void checkLockedAward(int i);
    void checkAward(int i);
    void SetAwardDate(const AwardContentTypeItem& display, int i);
    void CheckForUnlockedToysAndBackgrounds();
    void scalePopup(float value);
    void scaleZero();

    // The child's count of finished titles of a type, and a row's count for it.
    static int CounterOf(const PlayerProfile& profile, BundleType type);
    static int CriterionOf(const RewardsUnlockCriteriaobject& row, BundleType type);
    // "Toy" or "Background" as queued; nothing for any other text.
    static std::optional<DenRewardType> ParseRewardType(const std::string& text);

protected:
    void Start() override;
};
