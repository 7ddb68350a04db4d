#pragma once
// ZQD::GameOrientaion::OrientationManager: lets the screen follow the device between portrait and landscape
// while an audio book is open (the catalog front end is otherwise landscape only).
//
// - One manager for the run (the loading scene's, kept across scene loads). It watches the device only
//   while an audio book's screen is open, and is idle otherwise: its component is disabled, so it costs
//   nothing per frame, and its object stays active so it can take up the work later.
// - An audio-book screen carries its own copy of the manager with the screen's layout (mainView,
//   orientationPopup, popUpParent, timerLimit, uiButtons). When that copy wakes it hands the layout to
//   the one manager and removes itself (quietly: this is how screens reach the manager). The manager
//   then reads the selected content (DataControllerSynopsisScene::catalogBundle): an Audio bundle makes it
//   take up its work for that screen (the steps of the next point, then the per-frame watch); anything
//   else leaves it idle. Enabled from outside while idle (the recommendation panel gives it back), it turns
//   itself off again at its next frame. When the screen's scene unloads it stands down: the watch, a pending turn and the
//   tip routine stop. A manager that wakes as the first one with an audio book selected takes up its
//   work for its own scene the same way.
// - Taking up: the device orientation is read (a flat device keeps lastOrientationStatic); upright
//   portrait turns the screen to portrait at once, anything else shows the flip tip when due; mainView and
//   UpdateSliderPosition are told which.
// - Watching (every frame while the component is enabled): a new device orientation must be held for
//   timerLimit seconds (0.5) before the screen turns. Face up / face down count as the last upright or
//   sideways orientation; Unknown is ignored. NOTE: the hold timer is not reset when the candidate changes,
//   only when a turn starts, so time spent on an abandoned candidate counts towards the next one.
// - A turn (UpdateOrientation): portrait sets the screen to Portrait, landscape to AutoRotation (the device
//   then picks the landscape side). It raises ChangeOrientation(isPortrait), hides uiButtons, waits
//   TitleDataManager's "audio_book_orientation_change_delay" frames (20 without remote configuration; read
//   again every frame), turns the screen, switches mainView, waits 0.25 s, then raises
//   UpdateSliderPosition(isPortrait), shows uiButtons and raises OnOrientationChanged. A turn to the screen
//   orientation already set does nothing (after closing the flip tip for portrait).
// - The flip tip (orientationPopup under popUpParent) shows 0.5 s after taking up in landscape when the current
//   child profile has not completedOrientaitonTutorial; closing it either way marks the profile and saves it.
// - lastOrientationStatic outlives the manager, so a device lying flat when the next audio book opens keeps
//   the last real orientation.
// - Main thread only.
#include <memory>
#include <vector>

#include "framework/ManageUIState.h"
#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/DeviceTilt.h"
#include "platform/render/Screen.h"

namespace ZQD::GameOrientaion {

class OrientationPopUpController;

class OrientationManager : public ZQD::Singleton<OrientationManager> {
public:
    OrientationManager() = default;

    engine::Ref<ManageUIState> mainView;
    engine::Ref<OrientationPopUpController> orientationPopup;  // template
    engine::Ref<engine::Transform> popUpParent;
    float timerLimit = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> uiButtons;

    engine::Ref<OrientationPopUpController> popUpRef;
    engine::DeviceOrientation lastOrientation = engine::DeviceOrientation::Unknown;
    engine::DeviceOrientation targetOrientation = engine::DeviceOrientation::FaceDown;
    engine::ScreenOrientation lastScreenOrientation = engine::ScreenOrientation::LandscapeLeft;
    float orientationTimer = 0.0f;

    static inline engine::DeviceOrientation lastOrientationStatic = engine::DeviceOrientation::Unknown;

    static inline engine::Event<bool> ChangeOrientation;
    static inline engine::Event<bool> UpdateSliderPosition;
    static inline engine::Event<> ManageUserProfileBoxState;
    static inline engine::Event<> OnOrientationChanged;

    // The selected content is an audio book (the only case in which any of this namespace acts).
    static bool IsAudioBookSelected();

    bool IsPortrait() const;
    engine::ScreenOrientation GetLastScreenOrientation() const { return lastScreenOrientation; }
    void Portrait();
    void LandScape();
    engine::Routine UpdateOrientation(bool isPortrait);
    void ShowPopUp();
    void DestroyPopUp() { DisableOrientaitonPopUp(); }
    void DisableOrientaitonPopUp();
    void DisableUIItems(bool isEnabled);
    void ManageButtonsState(bool isEnable);

    void Fields(engine::FieldVisitor& visitor) override;

    // The statics and events back to their start values (tests).
    static void ResetForTests();

    // Watching the device for an open audio book.
    bool IsWatching() const { return watching_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void FollowScreen(const OrientationManager& screen, engine::Scene scene);
    void TakeUp(engine::Scene screen);
    void StandDown();
    void SubscribeToSceneUnloads();
    void UnsubscribeFromSceneUnloads();
    void OnSceneUnloaded(engine::Scene scene);
    engine::Routine PopUpRoutine();
    engine::Routine TurnThenRemember(engine::DeviceOrientation o);
    void Remember(engine::DeviceOrientation o);

    bool watching_ = false;
    bool isScreenCopy_ = false;
    bool subscribedToUnloads_ = false;
    engine::Scene screen_;  // the audio-book screen being followed
};

inline const engine::ResetRegistration registerOrientationManagerReset{
    engine::ResetStage::AppManagers, "OrientationManager", &OrientationManager::ResetForTests};

bool IsPortraitOrientation(engine::DeviceOrientation orientation);

}  // namespace ZQD::GameOrientaion
