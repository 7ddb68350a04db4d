#pragma once
// AwardPrefabController: one item of the profile screen's award grid or avatar grid. The gallery
// (AwardsSpawn) hands each copy its picture, unlocked flag, entry and criteria row; a tap fills the award
// card (setNotificationImage) or the avatar card (setAvatarNotification) and highlights the item.
// - A copy carries only its serialized fields; the handed-over values are set after it is made.
// - Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/RewardsUnlockCriteria.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "rewards/AvatarContentTypeItem.h"
#include "rewards/AvatarNotification.h"
#include "rewards/AwardContentTypeItem.h"
#include "rewards/NotificationPrefabController.h"

class AwardPrefabController : public engine::ScriptBehaviour {
public:
    AwardPrefabController();

    engine::Ref<NotificationPrefabController> awardNotify;
    engine::Ref<NotificationPrefabController> item;  // a card left on the template: removed when it wakes
    engine::Ref<engine::Image> image;
    engine::Ref<AvatarNotification> avatarNotify;

    engine::Ref<engine::Sprite> picture;
    bool unlockSprite = false;
    std::optional<AwardContentTypeItem> _awardDisplay;
    std::optional<RewardsUnlockCriteriaobject> _awardUnlockCriteria;
    std::shared_ptr<AvatarContentTypeItem> _avatarContentTypeItem;
    std::optional<AvatarUnlockCriteriaObject> _avatarUnlockCriteriaObject;
    int avatarIndex = -1;
    std::string AvatarContentname;
    int contentCount = 0;

    void Fields(engine::FieldVisitor& visitor) override;

    void Assign(engine::Sprite* itemPicture, bool unlocked);
    void SetAvatarDescription(std::string word, int count);
    void AssignAwardDisplayContent(const AwardContentTypeItem& entry, NotificationPrefabController* card,
                                   const RewardsUnlockCriteriaobject& row);
    void AssignAvatarNotificationContent(int index, AvatarNotification* card, const AvatarContentTypeItem& entry,
                                         const AvatarUnlockCriteriaObject& row);
    // Taps: the award card or the avatar card.
    void setNotificationImage();
    void setAvatarNotification();
    void changeIndividualColor();

protected:
    void Awake() override;
};
