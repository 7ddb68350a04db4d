#pragma once
// NotificationPrefabController: the award card of the profile screen: an award's picture, name, how it
// is earned ("Read 3 Picture Books"), whether it is unlocked and when.
// - When it comes alive after an award announcement (DataControllerSynopsisScene::awardpopup) it shows
//   the announced award as unlocked; the announcement flag is cleared in any case.
// - The date of an unlocked award is the last AwardDateList of the current child whose picture name is
//   the award's; a locked award shows " ". Without a matching record the date text stays as it was.
// - Main thread only.
#include <optional>
#include <string>

#include "backend/RewardsUnlockCriteria.h"
#include "catalog/BundleType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AwardContentTypeItem.h"

class NotificationPrefabController : public engine::ScriptBehaviour {
public:
    static constexpr const char* kUnlockedStatus = "Award Unlocked ";
    static constexpr const char* kLockedStatus = "Award locked";

    NotificationPrefabController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> awardImage;
    engine::Ref<engine::Text> awardTitle;
    engine::Ref<engine::Text> awardDescription;
    engine::Ref<engine::Text> awardStatus;
    engine::Ref<engine::Text> awardDate;

    void Fields(engine::FieldVisitor& visitor) override;

    void AssignComponent(engine::Sprite* picture, const AwardContentTypeItem& item, bool unlocked,
                         const RewardsUnlockCriteriaobject& row);

    // How an award of the type is earned with N titles.
    static std::string Description(BundleType type, int n);

protected:
    void Start() override;
};
