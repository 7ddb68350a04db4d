#pragma once
// AvatarPopUpPrefabController: one avatar announcement card: the avatar's large picture and, as its name,
// the picture's asset name. Its button (ProfileSceneAvatarpopUp) opens the profile screen on the avatar tab.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AvatarPopUpPrefabController : public engine::ScriptBehaviour {
public:
    AvatarPopUpPrefabController();

    engine::Ref<engine::Image> Avatarprofile;
    engine::Ref<engine::Text> avatarName;

    void Fields(engine::FieldVisitor& visitor) override;

    // Shows the picture and names the card after it; a missing picture leaves the card empty.
    void AssignAvatarPopUp(engine::Sprite* picture);
    // The card's button.
    void ProfileSceneAvatarpopUp();
};
