#pragma once
// TopActionBar: the title bar of the story menu's settings-side pages. Show(screen) sets the title, the
// dark or light style and the back action for that screen; OnBackButtonPressed plays buttonSfx and runs
// the back action. The download toggle is never shown by the bar.
// - Main thread only.
#include <functional>

#include "menu/ScreenManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class RichTextLabel;
class Sprite;
}  // namespace engine

class TopActionBar : public engine::ScriptBehaviour {
public:
    using BackButtonDelegate = std::function<void()>;

    TopActionBar() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RichTextLabel> titleText;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> manageDownloadToggle;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::Image> backButtonImage;
    engine::Ref<engine::Image> topBarBG;
    engine::Ref<engine::Sprite> backButtonBlue;
    engine::Ref<engine::Sprite> backButtonWhite;
    engine::Ref<engine::RichTextLabel> appVersion;
    BackButtonDelegate backButtonDelegate;

    void Show(ScreenManager::MenuScreen screen);
    void Hide();
    void OnBackButtonPressed();

    void Fields(engine::FieldVisitor& visitor) override;
};
