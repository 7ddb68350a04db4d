#pragma once
// ButtonBackgroundChange: the controller of the profile screen ("profileScene"): the award and avatar
// tabs with their grids and card areas, the profile and tips views (tips from the "tips_data" title data,
// one item each), and the den button.
//
// - instance is the first controller that came alive (cleared when it goes).
// - On its first frame it builds the tips, records the tabs' heights (a selected tab sits 20 lower and is
//   scaled 1.1) and selects the award tab, or the avatar tab when the screen was opened from an avatar
//   announcement. A tab opened from its announcement shows its card area and card at once.
// - PlayTapSound plays the app-wide Tap clip (nothing before the sound player has its clips).
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class ButtonBackgroundChange : public engine::ScriptBehaviour {
public:
    static constexpr const char* kTipsButtonClickedEvent = "TipsButtonClicked";
    static constexpr float kSelectedDrop = 20.0f;
    static constexpr float kSelectedScale = 1.1f;

    ButtonBackgroundChange();

    static inline engine::Ref<ButtonBackgroundChange> instance;

    engine::Ref<engine::Button> myDen;
    engine::Ref<engine::Button> buttonAvatar;
    engine::Ref<engine::Button> buttonAward;
    engine::Ref<engine::RectTransform> rectAward;
    engine::Ref<engine::RectTransform> rectAvatar;
    engine::Ref<engine::Sprite> backgroundButtonPressed;
    engine::Ref<engine::Sprite> backgroundButtonUnPressed;
    engine::Ref<engine::GameObject> awardPanelUI;
    engine::Ref<engine::GameObject> avatarPanelUI;
    engine::Ref<engine::GameObject> awardNotificationPanel;
    engine::Ref<engine::GameObject> avatarNotificationPanel;
    engine::Ref<engine::GameObject> profileView;
    engine::Ref<engine::GameObject> profilePanel;
    engine::Ref<engine::GameObject> Tips;
    engine::Ref<engine::GameObject> avatarObject;
    engine::Ref<engine::GameObject> awardObject;
    engine::Ref<engine::RectTransform> tipsParent;
    engine::Ref<engine::GameObject> tipsPrefab;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> userChange;
    float changeAward = 0, changeAvatar = 0, orgAward = 0, orgAvatar = 0;

    void Fields(engine::FieldVisitor& visitor) override;

    void AwardButtonPressed();
    void AvatarButtonPressed();
    void ProfileView();
    void TipsView();
    void OnClickMyDenButton();
    void btnSound() { PlayTapSound(); }

    static void PlayTapSound();
    // No controller (tests).
    static void ResetForTests() { instance = {}; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SelectTab(bool award);
};

inline const engine::ResetRegistration registerButtonBackgroundChangeReset{
    engine::ResetStage::AppManagers, "ButtonBackgroundChange", &ButtonBackgroundChange::ResetForTests};
