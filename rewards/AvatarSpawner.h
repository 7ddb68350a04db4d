#pragma once
// AvatarSpawner: an avatar strip: one small item per avatar (the first twelve of the avatar table, each
// showing its small icon) under its parent; a tap on an item shows that avatar's large icon in the display
// picture and switches the display's animation on. The animation is off when the strip comes alive.
// DoSomething does the same for the last item made, 1 s after it is called.
// - Main thread only.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "rewards/AvatarDisplay.h"

class AvatarSpawner : public engine::ScriptBehaviour {
public:
    static constexpr int kStripLength = 12;

    AvatarSpawner();

    engine::Ref<AvatarDisplay> avatarDisplay;
    engine::Ref<engine::GameObject> avatarTemplate;  // a small item: an Image, with a Button to tap
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Image> display;               // the large picture
    engine::Ref<engine::Behaviour> displayAnimation;  // the display's animation

    void Fields(engine::FieldVisitor& visitor) override;

    void avatarSpawner();
    void DoSomething();
    // The tap on item index: the large icon in the display, the animation on.
    void ShowAvatar(int index);

    int LastCreated() const { return lastCreated_; }

protected:
    void Start() override;

private:
    void ShowLastCreated() { ShowAvatar(lastCreated_); }

    int lastCreated_ = -1;
};
