#pragma once
// ProfileAvatarItemScript: one avatar choice on page 2 of the create-profile popup. A tap makes its index
// the new profile's avatar (CreateProfileManager::AvatarIndex) and clears its ring's picture, so the
// ring draws only its plain colour; earlier choices keep their look. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class ProfileAvatarItemScript : public engine::ScriptBehaviour {
public:
    ProfileAvatarItemScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::Image> RingImg;
    engine::Ref<engine::Sprite> RingSp;
    engine::Ref<engine::Button> button;
    int index = 0;

    void AssignComponents(engine::Sprite* sprite, int avatarIndex);
    void PressButton();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
