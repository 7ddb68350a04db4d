/*
 * Keeps what a grid item needs to fill a shared detail card later, when it is tapped. The gallery
 * first calls Assign and then the setters for an award or for an avatar; the tap handlers only
 * pass those stored values on. One card serves many items, so each tap overwrites what the
 * previous item put there. The highlight is shared too, through AwardsSpawn::ChangeColor.
 */
#include "rewards/AwardPrefabController.h"

#include "menu/MoreTextPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Object.h"
#include "rewards/AwardsSpawn.h"
#include "rewards/ButtonBackgroundChange.h"

AwardPrefabController::AwardPrefabController() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<AwardPrefabController>(
                                       "setNotificationImage", &AwardPrefabController::setNotificationImage) &&
                                   engine::MethodRegistry::Register<AwardPrefabController>(
                                       "setAvatarNotification", &AwardPrefabController::setAvatarNotification);
    (void)registered;
}

void AwardPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("awardNotify", awardNotify);
    visitor.Field("item", item);
    visitor.Field("image", image);
    visitor.Field("avatarNotify", avatarNotify);
}

void AwardPrefabController::Awake() {
    if (NotificationPrefabController* left = item.Get()) engine::Object::Destroy(left);
}

void AwardPrefabController::Assign(engine::Sprite* itemPicture, bool unlocked) {
    picture = itemPicture;
    unlockSprite = unlocked;
}

void AwardPrefabController::SetAvatarDescription(std::string word, int count) {
    AvatarContentname = std::move(word);
    contentCount = count;
}

// The entry and the row are copied, so the item does not depend on the gallery's vectors
// afterwards. The card is only referenced. The two optionals also tell setNotificationImage that
// the item has been filled.
void AwardPrefabController::AssignAwardDisplayContent(const AwardContentTypeItem& entry,
                                                      NotificationPrefabController* card,
                                                      const RewardsUnlockCriteriaobject& row) {
    _awardDisplay = entry;
    awardNotify = card;
    _awardUnlockCriteria = row;
}

// The index is the avatar's place in the avatar table, not its position in the grid, which
// AwardsSpawn::AvatarOrder rearranges: the first item of a full grid carries index 6.
void AwardPrefabController::AssignAvatarNotificationContent(int index, AvatarNotification* card,
                                                            const AvatarContentTypeItem& entry,
                                                            const AvatarUnlockCriteriaObject& row) {
    avatarIndex = index;
    avatarNotify = card;
    _avatarContentTypeItem = std::make_shared<AvatarContentTypeItem>(entry);
    _avatarUnlockCriteriaObject = row;
}

void AwardPrefabController::setNotificationImage() {
    MoreTextPanel* more = MoreTextPanel::instance.Get();
    // While the "more" panel is open, a tap only closes it: no sound is played and no card opens.
    // The highlight at the end still moves to this item.
    if (more && more->gameObject()->activeInHierarchy()) {
        more->HidePanel();
    } else {
        ButtonBackgroundChange::PlayTapSound();
        NotificationPrefabController* card = awardNotify.Get();
        // A card opens only for an item that received its entry and row; the values go in before
        // the card and its surrounding panel become active.
        if (card && _awardDisplay && _awardUnlockCriteria) {
            card->AssignComponent(picture.Get(), *_awardDisplay, unlockSprite, *_awardUnlockCriteria);
            card->gameObject()->SetActive(true);
            if (ButtonBackgroundChange* screen = ButtonBackgroundChange::instance.Get()) {
                if (engine::GameObject* area = screen->awardNotificationPanel.Get()) area->SetActive(true);
            }
        }
    }
    AwardsSpawn::ChangeColor(image.Get());
}

void AwardPrefabController::setAvatarNotification() {
    ButtonBackgroundChange::PlayTapSound();
    AvatarNotification* card = avatarNotify.Get();
    // An item without a card or a row stops here, before the highlight moves; the tap sound has
    // already played.
    if (!card || !_avatarUnlockCriteriaObject) return;
    // The card is filled completely while the order of the calls still hides the steps from view:
    // word, entry, index and picture first, and SetActive last.
    card->AvatarText(AvatarContentname, contentCount);
    if (_avatarContentTypeItem) card->AssignAvatarNotification(*_avatarContentTypeItem, *_avatarUnlockCriteriaObject);
    card->assignAvatarIndex(avatarIndex);
    card->assignAvatarSprite(picture.Get(), *_avatarUnlockCriteriaObject);
    card->gameObject()->SetActive(true);
    AwardsSpawn::ChangeColor(image.Get());
}

void AwardPrefabController::changeIndividualColor() { AwardsSpawn::changeIndividualColor(); }
