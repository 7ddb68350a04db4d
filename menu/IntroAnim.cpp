/*
 * Carries the intro scene from its idle hints to the next scene as a chain of callbacks. Start
 * arms two timers and the door button; a tap runs OnTapButton, whose door animation leads to
 * OnDoorTapped, and the fade there leads to Route. Route may wait for the backend, in which case
 * OnProfile or OnProfileError takes the answer, and the PlayFabDataFetched pair ends in a scene
 * load or a popup. Steps that come back later hold a Ref to this object and test it first, while
 * the account state they decide on is shared through PlayerDataManager's static members.
 */
#include "menu/IntroAnim.h"

#include <memory>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/InternetChecker.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "framework/ZorlaAppManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"

namespace {

// The tag and the owner pointer together pick out one listener, so RemoveBound must be given the
// same pair that AddBound got.
constexpr std::uintptr_t kUserDataTag = 0x4941;  // this intro's entry on PlayerDataManager::dataFetechStatusAction
constexpr std::uintptr_t kDoorTag = 0x4944;      // its completion listener on the door's "DoorTapped"

constexpr const char* kHomeScene = "HomeScene";
constexpr const char* kGettingStartedScene = "GettingStartedScene";

// With Yoyo each loop is one leg, so four legs of 1.5 s go from 1 to 0.6, to 1, to 0.6 and to 1 in
// 6 s. Keep the total below kTapHandPeriod (10 s), or the next AnimateTapHand cuts the pulse
// short.
constexpr float kHandScale = 0.6f;
constexpr float kHandPulseSeconds = 1.5f;
constexpr int kHandPulseLoops = 4;
constexpr float kFadeSeconds = 1.0f;

// The verification popup is framed by a camera pulled back and up from the door.
constexpr float kPopupCameraLeft = 4.5f;
constexpr float kPopupCameraUp = 3.75f;
constexpr float kPopupCameraZoom = 3.75f;

void RegisterMethods() {
    // A static initialiser runs once, however many IntroAnim objects are made, and && stops at the
    // first registration that returns false. The names must stay equal to the strings given to
    // Invoke, InvokeRepeating and CancelInvoke.
    static const bool registered =
        engine::MethodRegistry::Register<IntroAnim>("Animate", &IntroAnim::Animate) &&
        engine::MethodRegistry::Register<IntroAnim>("AnimateTapHand", &IntroAnim::AnimateTapHand) &&
        engine::MethodRegistry::Register<IntroAnim>("OnTapButton", &IntroAnim::OnTapButton);
    (void)registered;
}

}  // namespace

IntroAnim::IntroAnim() {
    OptOutOfFrameCalls();
    RegisterMethods();
    IntroAnimationAudioScriptableObject::Register();
}

// myCamera is not visited because Start takes it from this object's own components.
void IntroAnim::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tapHand", tapHand);
    visitor.Field("tapHandButton", tapHandButton);
    visitor.Field("FadingImage", FadingImage);
    visitor.Field("doorAnimation", doorAnimation);
    visitor.Field("sound_data", sound_data);
    visitor.Field("popUpParent", popUpParent);
    visitor.Field("ambientSound", ambientSound);
    visitor.Field("doorOpeningSound", doorOpeningSound);
    visitor.Field("_verificationEmailPopup", _verificationEmailPopup);
    visitor.Field("doorLight", doorLight);
}

void IntroAnim::Start() {
    Invoke("Animate", kAnimateDelay);
    InvokeRepeating("AnimateTapHand", kTapHandDelay, kTapHandPeriod);

    // The camera is looked for on this same object; without one, ShowVerificationPopup skips its
    // camera move.
    myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    ZorlaAppManager::IntroFadeCheck = true;
    if (const IntroAnimationAudioScriptableObject* clips = sound_data.Get())
        SoundsManager::SetForegroundAudioFile(clips->openingAnimation.Get());
    // Without a button only the tap is lost: the timers armed above still run, so the scene goes
    // on playing but never reaches Route.
    if (engine::Button* button = tapHandButton.Get()) {
        button->onClick.AddListener([self = engine::Ref<IntroAnim>(this)] {
            if (IntroAnim* alive = self.Get()) alive->OnTapButton();
        });
    } else {
        engine::Debug::LogError("IntroAnim: the door has no tap area, so the intro cannot be left");
    }
}

void IntroAnim::OnDestroy() {
    SoundsManager::StopBackgroundAudioFile();
    // This event is static and outlives the scene object, so its entry has to be taken off here.
    PlayerDataManager::dataFetechStatusAction.RemoveBound(this, kUserDataTag);
    if (engine::SkeletonAnimation* door = doorAnimation.Get())
        door->animationState().complete.RemoveBound(this, kDoorTag);
}

void IntroAnim::Animate() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (engine::AudioSource* ambience = ambientSound.Get()) ambience->Play();
    // Intro_UI_ControllerScript listens on this event, so the timer behind Animate also sets the
    // moment of its BgAnimAction.
    PlayerDataManager::BGAnimAction.Invoke();
}

void IntroAnim::AnimateTapHand() {
    engine::GameObject* hand = tapHand.Get();
    if (!hand) return;
    hand->SetActive(true);
    engine::Transform* transform = hand->transform();
    // Any earlier pulse is killed and the scale put back to 1, so each pulse starts from the same
    // size. Runs fall at 5 s, 15 s, 25 s and so on, and the hand shows from 5 to 11 s, then from
    // 15 to 21 s, until the door is tapped.
    engine::Tweens::Kill(transform);
    transform->SetLocalScale(engine::Vector3(1, 1, 1));
    engine::DOScale(transform, kHandScale, kHandPulseSeconds)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(kHandPulseLoops, engine::LoopType::Yoyo)
        ->OnComplete([handRef = tapHand] {
            // Only the hand is needed here, so the callback holds the hand's Ref and does not
            // depend on this component.
            if (engine::GameObject* shown = handRef.Get()) shown->SetActive(false);
        });
}

void IntroAnim::OnTapButton() {
    // The flag is set before any other step, so a second click cannot restart the door animation
    // or lead to a second Route.
    if (doorTapped_) return;
    doorTapped_ = true;

    if (engine::GameObject* hand = tapHand.Get()) {
        if (auto* image = hand->GetComponent<engine::Image>()) image->SetColor(engine::Color(1, 1, 1, 0));
        engine::Tweens::Kill(hand->transform());
    }
    if (engine::Button* button = tapHandButton.Get()) button->SetInteractable(false);
    // The repeating timer has to stop as well: after a tap at 12 s, the run due at 15 s would
    // switch the hand back on in front of the opening door.
    CancelInvoke("AnimateTapHand");
    if (engine::GameObject* hand = tapHand.Get()) hand->SetActive(false);

    if (engine::AudioSource* door = doorOpeningSound.Get()) door->Play();
    if (engine::GameObject* light = doorLight.Get()) light->SetActive(true);

    engine::TrackEntry* entry = nullptr;
    if (engine::SkeletonAnimation* door = doorAnimation.Get()) {
        engine::AnimationState& state = door->animationState();
        entry = state.SetAnimation(0, kDoorAnimation, false);
        if (entry) {
            // complete belongs to the door's whole animation state, not to one entry, so the entry
            // started here is remembered and completions of others are ignored. The pointer serves
            // for comparison only.
            const engine::TrackEntry* opening = entry;
            state.complete.RemoveBound(this, kDoorTag);
            state.complete.AddBound(this, kDoorTag,
                                    [self = engine::Ref<IntroAnim>(this), opening](engine::TrackEntry& done) {
                                        if (&done != opening) return;
                                        if (IntroAnim* alive = self.Get()) alive->OnDoorTapped(&done);
                                    });
            return;
        }
    }
    // Reached when there is no door rig or SetAnimation gave null. Passing null on is fine because
    // OnDoorTapped does not read its argument.
    engine::Debug::LogWarning("IntroAnim: the door has no \"DoorTapped\" animation; going on without it");
    OnDoorTapped(nullptr);
}

void IntroAnim::OnDoorTapped(engine::TrackEntry* /*trackEntry*/) {
    // The listener goes before the fade starts, so a later completion on the door cannot begin a
    // second fade and a second Route.
    if (engine::SkeletonAnimation* door = doorAnimation.Get())
        door->animationState().complete.RemoveBound(this, kDoorTag);
    engine::Image* cover = FadingImage.Get();
    if (!cover) {
        Route();
        return;
    }
    // Routing waits for the fade's completion, so a popup or scene change comes only once the
    // cover has reached full alpha.
    engine::DOFade(cover, 1.0f, kFadeSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self = engine::Ref<IntroAnim>(this)] {
            if (IntroAnim* alive = self.Get()) alive->Route();
        });
}

void IntroAnim::LoadThroughNavigator(const std::string& sceneName) {
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) {
        navigator->LoadScene(sceneName);
        return;
    }
    engine::Debug::LogWarningFormat("IntroAnim: no scene navigator; opening {} directly", sceneName);
    engine::SceneManager::LoadScene(sceneName);
}

void IntroAnim::Route() {
    // This test stands before the network and login tests, so a first run reaches the home scene
    // without waiting for a backend answer.
    if (ZorlaAppManager::checkFirstTimeAppRun) {
        LoadThroughNavigator(kHomeScene);
        return;
    }
    if (InternetChecker::InternetReachability() != 0) {
        // Both callbacks copy this Ref, since the answer may come after the scene has been left; a
        // stale answer then does nothing.
        const engine::Ref<IntroAnim> self(this);
        RequestPlayerProfile(
            [self](std::optional<EmailVerificationStatus> status) {
                if (IntroAnim* alive = self.Get()) alive->OnProfile(status);
            },
            [self] {
                if (IntroAnim* alive = self.Get()) alive->OnProfileError();
            });
        return;
    }
    if (PlayFabAuthService::RememberMe()) {
        // With no account record the profile index keeps its present value and the home scene
        // opens all the same.
        if (PlayerDataManager::PlayerAccountInfo)
            PlayerDataManager::CurrentPlayerProfileIndex =
                PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex;
        engine::SceneManager::LoadScene(kHomeScene);
        return;
    }
    LoadThroughNavigator(kGettingStartedScene);
}

void IntroAnim::RequestPlayerProfile(std::function<void(std::optional<EmailVerificationStatus>)> onProfile,
                                     std::function<void()> onError) {
    PlayFabAuthService::Instance().GetPlayerProfile(std::move(onProfile), std::move(onError));
}

void IntroAnim::FetchUserServerData() { PlayerDataManager::GetUserServerData(); }

void IntroAnim::OnProfile(std::optional<EmailVerificationStatus> status) {
    if (!status) {
        // Stopping here would leave the child on a faded cover with nothing to tap: an account whose
        // e-mail state is unknown is asked to verify, as an unverified one is.
        engine::Debug::LogWarning(
            "IntroAnim: the player profile gave no verification state for the contact e-mail; treating it as not "
            "verified");
    }
    if (!status || *status != EmailVerificationStatus::Confirmed) {
        ShowVerificationPopup();
        return;
    }
    // Data already fetched needs no second request, and no event would be awaited for it, so the
    // handler is called directly.
    if (PlayerDataManager::GetUserServerDataFetched) {
        PlayFabDataFetched(true);
        return;
    }
    // Removing first keeps a single entry for this object even if OnProfile runs again. The
    // listener is bound before the fetch starts, so a result raised during the call itself is not
    // missed.
    PlayerDataManager::dataFetechStatusAction.RemoveBound(this, kUserDataTag);
    PlayerDataManager::dataFetechStatusAction.AddBound(this, kUserDataTag,
                                                       [self = engine::Ref<IntroAnim>(this)](bool fetched) {
                                                           if (IntroAnim* alive = self.Get())
                                                               alive->PlayFabDataFetched(fetched);
                                                       });
    FetchUserServerData();
}

void IntroAnim::OnProfileError() {
    // After a backend error a remembered login goes on with the local account data; without one
    // the child starts at the sign-in side of the app.
    if (PlayFabAuthService::RememberMe()) {
        OldPlayFabDataFetched();
        return;
    }
    LoadThroughNavigator(kGettingStartedScene);
}

void IntroAnim::ShowVerificationPopup() {
    if (engine::Camera* camera = myCamera.Get()) {
        engine::Transform* transform = camera->transform();
        // Both changes are relative to the current camera: from (0, 0) with size 5 it goes to
        // (-4.5, 3.75) with size 18.75. Running this twice would shift and enlarge the view again.
        transform->SetPosition(transform->position() + engine::Vector3(-kPopupCameraLeft, kPopupCameraUp, 0));
        camera->SetOrthographicSize(camera->orthographicSize() * kPopupCameraZoom);
    }
    Popup* popup = PopupManager::CreatePopup(kVerificationPopup, nullptr);
    if (popup) {
        _verificationEmailPopup = engine::Ref<engine::GameObject>(popup->gameObject());
        // The popup's own image is preferred, then the first one among its children. The cover
        // takes that colour, alpha included, and keeps its own when no image is found.
        engine::Image* popupImage = popup->GetComponent<engine::Image>();
        if (!popupImage) {
            const std::vector<engine::Image*> images = popup->gameObject()->GetComponentsInChildren<engine::Image>();
            if (!images.empty()) popupImage = images.front();
        }
        if (engine::Image* cover = FadingImage.Get(); cover && popupImage) cover->SetColor(popupImage->color());
    }
    // This step does not depend on the popup, so it runs even when CreatePopup returned null. The
    // child count is tested before GetChild(0) is asked for.
    if (engine::GameObject* parent = popUpParent.Get()) {
        if (auto* canvas = parent->GetComponentInParent<engine::Canvas>()) {
            canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
            if (engine::Transform* first =
                    canvas->transform()->childCount() > 0 ? canvas->transform()->GetChild(0) : nullptr)
                first->gameObject()->SetActive(false);
        }
    }
}

// The route follows from the account data and not from the flag. An account without profiles gets
// the create-profile popup, an account with profiles and a remembered login goes home, and the
// remaining cases go to the getting-started scene.
void IntroAnim::PlayFabDataFetched(bool /*status*/) {
    PlayerDataManager::dataFetechStatusAction.RemoveBound(this, kUserDataTag);
    if (PlayerDataManager::PlayerAccountInfo) {
        if (!PlayerDataManager::PlayerProfileList || PlayerDataManager::PlayerProfileList->empty()) {
            PopupManager::CreatePopup(kCreateProfilePopup, nullptr);
            return;
        }
        if (PlayFabAuthService::RememberMe()) {
            engine::SceneManager::LoadScene(kHomeScene);
            return;
        }
    }
    LoadThroughNavigator(kGettingStartedScene);
}

void IntroAnim::OldPlayFabDataFetched() {
    if (PlayerDataManager::PlayerAccountInfo) {
        PlayFabDataFetched(true);
        return;
    }
    // With no record at hand, a minimal one is made from the login's e-mail and stored before the
    // popup opens, and the profile count is set to 0 to match.
    auto account = std::make_shared<PlayerAccountInfo>();
    account->email = PlayFabAuthService::Email();
    PlayerDataManager::SetCurrentPlayerAccountInfoData(account);
    PlayerDataManager::TotalPlayerProfileCount = 0;
    PopupManager::CreatePopup(kCreateProfilePopup, nullptr);
}
