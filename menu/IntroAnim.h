#pragma once
// IntroAnim: the root of the intro scene ("IntroAnimationScene"): a library door with a hint hand. A tap
// on the door opens it, fades the screen to the cover and routes the child on.
//
// - At its first frame: Animate runs once after 2 s (enables the scene's animator on this object, plays
//   the ambience, raises PlayerDataManager::BGAnimAction); AnimateTapHand runs after 5 s and then every
//   10 s (the hand pulses to 0.6 of unit scale and back twice over 6 s, then hides); it sets
//   ZorlaAppManager::IntroFadeCheck, plays the opening clip on the foreground source and binds the door's
//   tap area to OnTapButton. Delays count scaled time.
// - The door can be tapped once: the hand goes, the tap area stops being interactable, the door plays
//   "DoorTapped" once; its completion (OnDoorTapped) fades the cover in over 1 s and then routes. A door
//   without a rig or without that animation logs a warning and goes on at once, so the intro never traps
//   the child; without a cover the routing runs at once too.
// - Routing: a first run of the install goes to "HomeScene" (navigator). Otherwise, with any network
//   reachability, it asks the backend for the player profile: a confirmed contact e-mail fetches the
//   account's user data (once per run) and then runs PlayFabDataFetched; an unconfirmed one shows the
//   "VerificationEmailPopUp" popup over a zoomed-out camera and stays; no contact e-mail or a backend
//   error goes to OldPlayFabDataFetched with a remembered login, else to "GettingStartedScene".
//   Offline, a remembered login opens "HomeScene" with the engine's load (the back stack untouched) on the
//   account record's profile; otherwise "GettingStartedScene".
// - A profile answer with an address but no verification state is treated as unconfirmed (one warning
//   line, then the verification popup), so the child is never left on the faded cover with nothing to tap.
// - Scene loads "through the navigator" use SceneSwitcher::instance; without one they fall back to the
//   engine's load with a warning.
// - On destruction: the background source stops and the user-data listener is dropped. Answers arriving
//   after the scene is gone are dropped.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/PlayFabAuthService.h"
#include "menu/IntroAnimationAudioScriptableObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace engine {
class TrackEntry;
}

class IntroAnim : public engine::ScriptBehaviour {
public:
    static constexpr std::string_view kDoorAnimation = "DoorTapped";
    static constexpr const char* kVerificationPopup = "VerificationEmailPopUp";
    static constexpr const char* kCreateProfilePopup = "CreateProfilePopUp";
    static constexpr float kAnimateDelay = 2.0f;
    static constexpr float kTapHandDelay = 5.0f;
    static constexpr float kTapHandPeriod = 10.0f;

    IntroAnim();

    engine::Ref<engine::GameObject> tapHand;
    engine::Ref<engine::Button> tapHandButton;
    engine::Ref<engine::Image> FadingImage;
    engine::Ref<engine::SkeletonAnimation> doorAnimation;
    engine::Ref<IntroAnimationAudioScriptableObject> sound_data;
    engine::Ref<engine::GameObject> popUpParent;
    engine::Ref<engine::AudioSource> ambientSound;
    engine::Ref<engine::AudioSource> doorOpeningSound;
    engine::Ref<engine::GameObject> _verificationEmailPopup;
    engine::Ref<engine::GameObject> doorLight;
    engine::Ref<engine::Camera> myCamera;

    void Animate();
    void AnimateTapHand();
    void OnTapButton();
    void OnDoorTapped(engine::TrackEntry* trackEntry);
    void PlayFabDataFetched(bool status);
    void OldPlayFabDataFetched();

    // The door has been tapped (the tap happens once).
    bool doorTapped() const { return doorTapped_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

    // The backend calls of the routing, replaceable so the routing can be exercised without a backend.
    virtual void RequestPlayerProfile(std::function<void(std::optional<EmailVerificationStatus>)> onProfile,
                                      std::function<void()> onError);
    virtual void FetchUserServerData();

private:
    void Route();
    void OnProfile(std::optional<EmailVerificationStatus> status);
    void OnProfileError();
    void ShowVerificationPopup();
    static void LoadThroughNavigator(const std::string& sceneName);

    bool doorTapped_ = false;
    bool listeningToUserData_ = false;
};
