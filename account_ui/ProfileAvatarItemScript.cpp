/*
 * Turns a tap on one avatar into the create-profile flow's current choice. The choice lives in a
 * static field of CreateProfileManager, so items need no link to each other and the last tap wins.
 * AssignComponents should run before a tap, as PressButton passes on whatever index holds then.
 */
#include "account_ui/ProfileAvatarItemScript.h"

#include "account_ui/CreateProfileManager.h"
#include "account_ui/OnBoardingUImanager.h"

void ProfileAvatarItemScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("profileImage", profileImage);
    visitor.Field("RingImg", RingImg);
    engine::SpriteRefAccess::Visit(visitor, "RingSp", RingSp);
    visitor.Field("button", button);
    visitor.Field("index", index);
}

void ProfileAvatarItemScript::Start() {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self = engine::Ref<ProfileAvatarItemScript>(this)] {
            if (ProfileAvatarItemScript* alive = self.Get()) alive->PressButton();
        });
}

void ProfileAvatarItemScript::AssignComponents(engine::Sprite* sprite, int avatarIndex) {
    if (engine::Image* picture = profileImage.Get()) picture->SetSprite(sprite);
    // Replaces the index read from the scene, even when there is no image to show the sprite.
    index = avatarIndex;
}

void ProfileAvatarItemScript::PressButton() {
    OnBoardingUImanager::PlayTapSound();
    CreateProfileManager::AvatarIndex = index;
    if (engine::Image* ring = RingImg.Get()) ring->SetSprite(nullptr);
}
