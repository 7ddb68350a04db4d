#pragma once
// ZQD::GameOrientaion::OrientationManager: lets the screen follow the device between portrait and landscape
// while an audio book is open (the catalog front end is otherwise landscape only).
//
// - Inert unless the selected content (DataControllerSynopsisScene::catalogBundle) is an Audio bundle when the
//   manager wakes: it then deactivates its own object and never watches the device. Open the scene holding it
//   only after a content has been selected.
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
// - The flip tip (orientationPopup under popUpParent) shows 0.5 s after waking in landscape when the current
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
#include "platform/engine/Routine.h"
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

protected:
    void Awake() override;
    void Update() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    engine::Routine PopUpRoutine();
    engine::Routine TurnThenRemember(engine::DeviceOrientation o);
    void Remember(engine::DeviceOrientation o);
};

bool IsPortraitOrientation(engine::DeviceOrientation orientation);

}  // namespace ZQD::GameOrientaion
