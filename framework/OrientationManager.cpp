/*
 * Turns the audio-book screen between portrait and landscape as the device is held. One persistent
 * manager does the work; a copy in a newly opened screen hands over its references through
 * FollowScreen and is destroyed. TakeUp starts watching a screen and StandDown stops, also when
 * that screen's scene unloads. While watching, Update times a new posture and then starts
 * UpdateOrientation, which announces the turn, waits, switches the screen and announces the end.
 * The last posture is also kept in a static field, so the next screen can open with it.
 */
#include "framework/OrientationManager.h"

#include <cstdint>

#include "backend/InAppNotificationsManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/HolvardDeviceOrientation.h"
#include "framework/OrientationPopUpController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/serial/Instantiate.h"

namespace ZQD::GameOrientaion {

using engine::DeviceOrientation;
using engine::ScreenOrientation;

namespace {
constexpr int kDefaultOrientationChangeDelayFrames = 20;
constexpr std::uintptr_t kSceneUnloadedTag = 0x4f4d;  // the manager's entry on sceneUnloaded

// The fixed number of frames applies only while there is no TitleDataManager.
int OrientationChangeDelayFrames() {
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    return titleData ? titleData->AudioBookOrientationChangeDelay() : kDefaultOrientationChangeDelayFrames;
}

// A device lying flat says nothing about portrait or landscape, so callers put the last known
// posture in place of such a reading.
bool IsFlat(DeviceOrientation o) { return o == DeviceOrientation::FaceUp || o == DeviceOrientation::FaceDown; }
}  // namespace

bool IsPortraitOrientation(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
}

bool OrientationManager::IsAudioBookSelected() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio;
}

// Reports the posture of the device, which changes before the screen has turned.
bool OrientationManager::IsPortrait() const { return IsPortraitOrientation(lastOrientation); }

void OrientationManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<OrientationManager>::Fields(visitor);
    visitor.Field("mainView", mainView);
    visitor.Field("orientationPopup", orientationPopup);
    visitor.Field("popUpParent", popUpParent);
    visitor.Field("timerLimit", timerLimit);
    visitor.Field("uiButtons", uiButtons);
}

// The events are static, so clearing them also drops the entries of other listeners such as
// ManageAnchors.
void OrientationManager::ResetForTests() {
    lastOrientationStatic = DeviceOrientation::Unknown;
    ChangeOrientation.Clear();
    UpdateSliderPosition.Clear();
    ManageUserProfileBoxState.Clear();
    OnOrientationChanged.Clear();
}

// ---------------------------------------------------------------- the one manager and the screens

void OrientationManager::Awake() {
    // Captured first: the singleton base may move the object to the persistent scene.
    const engine::Scene home = gameObject()->scene();
    OrientationManager* live = Instance();
    if (live && live != this) {
        // An audio-book screen's own copy: it brings the screen's layout to the one manager and goes.
        isScreenCopy_ = true;
        // Destruction may not be immediate, so the copy is disabled and flagged first; Update
        // returns at once for a flagged copy.
        SetEnabled(false);
        live->FollowScreen(*this, home);
        engine::Object::Destroy(this);
        return;
    }
    ZQD::Singleton<OrientationManager>::Awake();
    if (Instance() != this) return;  // a duplicate removed itself
    SubscribeToSceneUnloads();
    if (IsAudioBookSelected())
        TakeUp(home);
    else
        StandDown();
}

void OrientationManager::OnDestroy() {
    UnsubscribeFromSceneUnloads();
    ZQD::Singleton<OrientationManager>::OnDestroy();
}

// The references must be replaced before TakeUp, which already uses mainView and may show the
// popup. The old ones belong to the previous screen.
void OrientationManager::FollowScreen(const OrientationManager& screen, engine::Scene scene) {
    mainView = screen.mainView;
    orientationPopup = screen.orientationPopup;
    popUpParent = screen.popUpParent;
    timerLimit = screen.timerLimit;
    uiButtons = screen.uiButtons;
    if (IsAudioBookSelected()) {
        engine::Debug::Log("OrientationManager: following the audio book on " + scene.name());
        TakeUp(scene);
    } else {
        StandDown();
    }
}

void OrientationManager::SubscribeToSceneUnloads() {
    // The flag keeps repeated calls from adding a second entry.
    if (subscribedToUnloads_) return;
    engine::SceneManager::sceneUnloaded.AddBound(this, kSceneUnloadedTag,
                                                 [self = engine::Ref<OrientationManager>(this)](engine::Scene scene) {
                                                     if (OrientationManager* alive = self.Get())
                                                         alive->OnSceneUnloaded(scene);
                                                 });
    subscribedToUnloads_ = true;
}

void OrientationManager::UnsubscribeFromSceneUnloads() {
    if (!subscribedToUnloads_) return;
    engine::SceneManager::sceneUnloaded.RemoveBound(this, kSceneUnloadedTag);
    subscribedToUnloads_ = false;
}

void OrientationManager::OnSceneUnloaded(engine::Scene scene) {
    // Other scenes may unload while the book is open; only the watched screen ends the watch.
    if (!watching_ || scene != screen_) return;
    engine::Debug::Log("OrientationManager: the audio book's screen " + scene.name() + " closed; standing down");
    StandDown();
}

// Stops a turn or popup routine midway. The popup reference is only dropped here: the tip is not
// destroyed and the tutorial is not marked completed, unlike in DisableOrientaitonPopUp.
void OrientationManager::StandDown() {
    watching_ = false;
    screen_ = {};
    StopAllCoroutines();
    orientationTimer = 0.0f;
    popUpRef = {};
    SetEnabled(false);
}

void OrientationManager::TakeUp(engine::Scene screen) {
    // Routines started for the previous screen must not go on against the new one.
    StopAllCoroutines();
    watching_ = true;
    screen_ = screen;
    orientationTimer = 0.0f;
    SetEnabled(true);

    // A placeholder that no upright or sideways reading matches, so the posture the screen opens
    // in does not start the timer.
    targetOrientation = DeviceOrientation::FaceDown;
    const DeviceOrientation device = HolvardDeviceOrientation::deviceOrientation();
    lastOrientation = device;
    lastScreenOrientation = engine::Screen::orientation();
    // The first screen seeds the static posture. Later, a flat reading falls back to it: with
    // Portrait remembered and FaceUp read, the screen opens in portrait.
    if (lastOrientationStatic == DeviceOrientation::Unknown)
        lastOrientationStatic = lastOrientation;
    else if (IsFlat(device))
        lastOrientation = lastOrientationStatic;

    // Only upright portrait counts here; upside down opens like landscape.
    const bool upright = lastOrientation == DeviceOrientation::Portrait;
    // Despite its name, true shows the items and false hides them.
    DisableUIItems(!upright);
    UpdateSliderPosition.Invoke(upright);
    if (upright) {
        // The opening layout is set directly, without the delay or the turn events that
        // UpdateOrientation uses.
        engine::Screen::SetOrientation(ScreenOrientation::Portrait);
        lastScreenOrientation = ScreenOrientation::Portrait;
        return;
    }
    // The tip is shown only for a valid current profile that has not completed the tutorial; a
    // missing list, an index out of range or a null profile means no tip.
    const auto& profiles = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    if (profiles && index >= 0 && index < static_cast<int>(profiles->size()) && (*profiles)[index] &&
        !(*profiles)[index]->completedOrientaitonTutorial)
        ShowPopUp();
}

void OrientationManager::Remember(DeviceOrientation o) {
    lastOrientation = o;
    lastOrientationStatic = o;
}

void OrientationManager::Update() {
    if (isScreenCopy_) return;
    if (!watching_) {
        // Enabled from outside (the recommendation panel gives it back) with no audio book open.
        SetEnabled(false);
        return;
    }
    DeviceOrientation o = HolvardDeviceOrientation::deviceOrientation();
    if (IsFlat(o)) o = lastOrientation;
    // After a turn the target is Unknown, so without this return an Unknown reading would match it
    // and run the timer.
    if (o == DeviceOrientation::Unknown) return;

    // A changed posture becomes the target and is remembered, so from the next frame it takes the
    // timing path below. An unchanged one does not become the target, which keeps a finished turn
    // from repeating.
    if (o != targetOrientation) {
        if (o != lastOrientation) targetOrientation = o;
        Remember(o);
        return;
    }
    // With the timer at 0, a timerLimit of 1 and frames of 0.25 seconds, the fourth matching frame
    // starts the turn; the frame that first saw the posture is not counted.
    orientationTimer += engine::Time::deltaTime();
    if (orientationTimer >= timerLimit) {
        // Cleared before the routine starts, so the following frames do not start the same turn
        // again.
        targetOrientation = DeviceOrientation::Unknown;
        orientationTimer = 0.0f;
        StartCoroutine(TurnThenRemember(o));
        return;
    }
    Remember(o);
}

engine::Routine OrientationManager::TurnThenRemember(DeviceOrientation o) {
    co_await UpdateOrientation(IsPortraitOrientation(o));
    Remember(o);
}

// These turn the screen without changing the remembered posture, so IsPortrait still answers for
// the device.
void OrientationManager::Portrait() { StartCoroutine(UpdateOrientation(true)); }
void OrientationManager::LandScape() { StartCoroutine(UpdateOrientation(false)); }

// The order matters to listeners: ChangeOrientation lets them hide and lay out before the screen
// switches, and OnOrientationChanged lets them show again once it has settled.
engine::Routine OrientationManager::UpdateOrientation(bool isPortrait) {
    // Every landscape request maps to AutoRotation, so going from one landscape side to the other
    // after a landscape turn ends at the equality test below. The popup is removed before that
    // test, so a portrait request clears it even if the screen is already portrait.
    const ScreenOrientation s = isPortrait ? ScreenOrientation::Portrait : ScreenOrientation::AutoRotation;
    if (isPortrait) DisableOrientaitonPopUp();
    if (s == lastScreenOrientation) co_return;

    ChangeOrientation.Invoke(isPortrait);
    ManageButtonsState(false);
    // The delay is read again for each frame, so a changed setting takes effect during the wait;
    // zero or less means no wait.
    for (int frame = 0; frame < OrientationChangeDelayFrames(); ++frame) co_await engine::NextFrame{};

    engine::Screen::SetOrientation(s);
    lastScreenOrientation = s;
    if (isPortrait) {
        ManageUserProfileBoxState.Invoke();
        // Landscape-only items go as soon as portrait is set, but come back only after the pause,
        // when the landscape screen has had time to settle.
        DisableUIItems(false);
    }
    co_await engine::WaitForSeconds(0.25f);
    if (!isPortrait) DisableUIItems(true);
    UpdateSliderPosition.Invoke(isPortrait);
    ManageButtonsState(true);
    OnOrientationChanged.Invoke();
}

void OrientationManager::DisableUIItems(bool isEnabled) {
    ManageUIState* view = mainView.Get();
    if (!view) return;
    InAppNotificationsManager* notifications = InAppNotificationsManager::SharedManager();
    // The view's own object is switched only when there are notifications; its dependent objects
    // are switched either way.
    if (notifications && !notifications->notificationsData.empty()) view->gameObject()->SetActive(isEnabled);
    view->EnableDependentObjects(isEnabled);
}

void OrientationManager::ManageButtonsState(bool isEnable) {
    for (const engine::Ref<engine::GameObject>& ref : uiButtons)
        if (engine::GameObject* button = ref.Get()) button->SetActive(isEnable);
}

void OrientationManager::ShowPopUp() { StartCoroutine(PopUpRoutine()); }

engine::Routine OrientationManager::PopUpRoutine() {
    OrientationPopUpController* templ = orientationPopup.Get();
    if (!templ) co_return;
    popUpRef = engine::Ref<OrientationPopUpController>(engine::Instantiate(templ, popUpParent.Get()));
    co_await engine::WaitForSeconds(0.5f);
    // The tip may have been removed by a portrait turn during the half second, so the reference is
    // checked again.
    if (OrientationPopUpController* tip = popUpRef.Get()) tip->EnablePopUpAnim();
}

void OrientationManager::DisableOrientaitonPopUp() {
    OrientationPopUpController* tip = popUpRef.Get();
    // With no live tip nothing is marked, so a portrait turn alone does not complete the tutorial.
    if (!tip) return;
    engine::Object::DestroyImmediate(tip->gameObject());
    popUpRef = {};
    OrientationPopUpController::MarkTutorialCompleted();
}

}  // namespace ZQD::GameOrientaion
