#pragma once
// ProfileMiniView: the home screen's small profile box at the top edge: the current child's name, age and
// avatar.
// - At its first frame: a current profile index outside the profile list (negative included) is reset to 0
//   (PlayerDataManager::ResetProfileOnException); the texts show the profile's name and age, the avatar the
//   small icon of its avatarIndex in _avatarDisplay (an index the table does not hold shows no avatar);
//   then the view moves out of sight above (anchored y = minus its height). Without a profile it logs and
//   stays as the scene has it.
// - Show() slides it to vertical anchored position 0, Hide() to minus its own height, each over 0.25 s,
//   linear (the notifications panel calls them). Without a RectTransform on its object both do nothing.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AvatarDisplay;

class ProfileMiniView : public engine::ScriptBehaviour {
public:
    static constexpr float kSlideSeconds = 0.25f;

    ProfileMiniView() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> age;
    engine::Ref<AvatarDisplay> _avatarDisplay;
    engine::Ref<engine::Image> avatar;

    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};
