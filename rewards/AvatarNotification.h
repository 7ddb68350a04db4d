#pragma once
// AvatarNotification: the avatar card of the profile screen: an avatar's picture, name and how it is
// earned ("Earn 2 Awards"), with a select button that makes it the child's avatar.
// - When it comes alive after an avatar announcement (DataControllerSynopsisScene::avatarpopup) it shows
//   the announced avatar.
// - The description follows the content word the gallery hands over (AvatarText); without one it is the
//   word of the criteria row (AwardsSpawn::GetAvatarContentName), so an announced avatar reads the same as
//   from the gallery. A row of zeros reads "Default Avatar".
// - The select button hides when the screen's profile picture already shows this avatar.
// - ChangeProfile makes the card's avatar (the announced one after an announcement) the child's avatar:
//   DataManager::SetAvatarIndex and the profile's avatarIndex, saved at once, and the screen's profile
//   picture; then "SwitchAvatar" is sent.
// - Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/AvatarUnlockCriteria.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AvatarContentTypeItem.h"
#include "rewards/AvatarDisplay.h"

class AvatarNotification : public engine::ScriptBehaviour {
public:
    static constexpr const char* kSwitchAvatarEvent = "SwitchAvatar";

    AvatarNotification();

    engine::Ref<engine::Image> profile;            // the picture the select button compares with
    engine::Ref<engine::Image> ProfileImageAward;  // the screen's profile picture
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> avatarName;
    engine::Ref<engine::Text> avatarDescription;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<AvatarDisplay> avatarDisplay;

    std::string contentName;
    int contentCount = 0;
    int avatarIndex = -1;
    std::shared_ptr<AvatarContentTypeItem> item;
    std::optional<AvatarUnlockCriteriaObject> row;

    void Fields(engine::FieldVisitor& visitor) override;

    void assignAvatarSprite(engine::Sprite* picture, const AvatarUnlockCriteriaObject& criteria);
    void setText(const AvatarUnlockCriteriaObject& criteria);
    void ChangeProfile();
    void assignAvatarIndex(int index) { avatarIndex = index; }
    void AssignAvatarNotification(const AvatarContentTypeItem& entry, const AvatarUnlockCriteriaObject& criteria);
    void AvatarText(std::string word, int count);

    // The description for a content word and row.
    static std::string Describe(const std::string& word, const AvatarUnlockCriteriaObject& criteria);

protected:
    void Start() override;
};
