/*
 * Turns the share left on scratchCardManager into a one-way sequence counted by audioIndex: 0 and
 * 1 wait for the praise thresholds, 2 for the end, and 3 stops the polling. Start launches the
 * coroutine that fills the surface and sets the finishing threshold; Update then reads the share
 * frame by frame and calls Finish once. The flag filled_ links the coroutine to Update. The
 * tutorial's dots and circles sit in two lists that are hidden on a restart and destroyed at the
 * end.
 */
#include "names_game/TrackingManager.h"

#include <cmath>

#include <fmt/format.h>

#include "backend/TitleDataManager.h"
#include "names_game/GameManager.h"
#include "names_game/TrackingGameAnimations.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace ZQD::NamesOfAllah {

namespace {
// A share read back from the surface's texel count carries float rounding: 5 % left of 0.95 must finish.
constexpr float kShareSlack = 1e-5f;
}  // namespace

void TrackingManager::Awake() {
    ZQD::Singleton<TrackingManager>::Awake();
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void TrackingManager::Start() {
    PlayFollowDotsClip();
    StartCoroutine(FillScratchArea());
    // The title data overrides whatever eraseTargetValue held before; a refused value leaves it as
    // it was. Both ends of the range are accepted: a target of 1 gives 0 left, so the whole
    // surface must go, while a target of 0 gives 1, and the end still waits for both praise steps
    // because audioIndex must reach 2 first.
    if (TitleDataManager* titleData = TitleDataManager::SharedManager()) {
        const float target = titleData->ScratchCardTargetValue();
        if (std::isfinite(target) && target >= 0.0f && target <= 1.0f)
            eraseTargetValue = 1.0f - target;
        else
            engine::Debug::LogWarning(
                fmt::format("TrackingManager: \"scratch_card_target_value\" {} is not between 0 and 1; the game "
                            "finishes at {} left",
                            target, eraseTargetValue));
    }
}

engine::Routine TrackingManager::FillScratchArea() {
    co_await engine::WaitForSeconds(0.0f);
    if (scratchCardManager) scratchCardManager->FillInstantly();
    // Set after the fill call, so that from here on Update takes a share of exactly 0 as a cleared
    // surface.
    filled_ = true;
    co_await engine::WaitForSeconds(kTutorialDelaySeconds);
    if (tutorialStart) tutorialStart->SetActive(true);
}

void TrackingManager::Update() {
    // Finish leaves audioIndex at 3, so the share of the surface it has just reset is not read
    // again and the end cannot repeat.
    if (audioIndex > 2 || !scratchCardManager) return;
    const float p = scratchCardManager->RemainingShare();
    if (p == 0.0f && !filled_) return;
    // One branch runs per frame, even when the share skips thresholds. If p falls from 0.75 to
    // 0.02 with the finishing value at 0.05, this frame plays a praise and moves audioIndex to 1,
    // the next plays another and moves it to 2, and the third calls Finish.
    if ((audioIndex == 0 && p <= kFirstPraise + kShareSlack) || (audioIndex == 1 && p <= kSecondPraise + kShareSlack)) {
        PlayRandonWellDoneClip();
        // Advances even when no clip was played, so missing voices or a missing source cannot hold
        // the game back from its end.
        ++audioIndex;
    } else if (audioIndex == 2 && (p <= eraseTargetValue + kShareSlack || p <= 0.0f)) {
        Finish();
    }
}

void TrackingManager::Finish() {
    engine::Ref<TrackingManager> self(this);
    if (scratchCardManager) scratchCardManager->ResetCard();
    PlayAlHaadiyVO();
    if (trackingAnimation) trackingAnimation->PlayGameCompletionAnimation();
    ++audioIndex;
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

void TrackingManager::PlayFollowDotsClip() {
    // Both references are tested before played_ grows, so the record holds no clip that was
    // skipped here.
    if (!audioSource || !followDots) return;
    played_.push_back(followDots.Get());
    audioSource->SetClip(followDots.Get());
    audioSource->Play();
}

void TrackingManager::PlayRandonWellDoneClip() {
    // An empty list is a scene error the shell reports when the scene loads; no praise then.
    if (wellDoneClips.empty() || !audioSource) return;
    // The size is passed as the upper bound, so this relies on the integer Range leaving that
    // bound out: with 3 clips the index must be 0 to 2. Nothing excludes the clip chosen before,
    // so both praises may be the same.
    engine::AudioClip* clip = wellDoneClips[engine::Random::Range(0, static_cast<int>(wellDoneClips.size()))].Get();
    if (!clip) return;
    played_.push_back(clip);
    audioSource->SetClip(clip);
    audioSource->Play();
}

void TrackingManager::PlayAlHaadiyVO() {
    // Comes before the audio test so that the tutorial goes away even in a scene without an
    // AudioSource.
    DisableDotsTutorial();
    if (!audioSource) return;
    if (gameCompletionSFX) {
        played_.push_back(gameCompletionSFX.Get());
        audioSource->PlayOneShot(gameCompletionSFX.Get());
    }
    if (_AlHaadiy) {
        played_.push_back(_AlHaadiy.Get());
        audioSource->SetClip(_AlHaadiy.Get());
        audioSource->Play();
    }
}

void TrackingManager::DisableDotsTutorial() {
    // Empty references are skipped, and clearing the lists makes a second call harmless: Finish
    // gets here through PlayAlHaadiyVO, and InternalOnDestroy calls it again.
    for (auto* list : {&dotsList, &circlesList}) {
        for (const engine::Ref<engine::GameObject>& object : *list)
            if (object) engine::Object::Destroy(object.Get());
        list->clear();
    }
}

// The delayed call goes by name, so the string must match the one given in RegisterMethods.
void TrackingManager::RestartDotsAnimation() { Invoke("DelayBeforeRestartDots", delayAfterEachWordFinish); }

void TrackingManager::DelayBeforeRestartDots() {
    // Circles are hidden rather than destroyed and stay in circlesList, so the next pass can show
    // them again. The count goes back to the start of that list, and the flag says that no new
    // ones are needed.
    circleListCount = 0;
    doNeedInstantiate = false;
    for (const engine::Ref<engine::GameObject>& circle : circlesList)
        if (circle) circle->SetActive(false);
    for (const engine::Ref<engine::GameObject>& dots : dotsList)
        if (dots) dots->SetActive(false);
    // Must follow the loop above, which also hides the first entry; the other way round, no stroke
    // would be left showing.
    if (!dotsList.empty() && dotsList.front()) dotsList.front()->SetActive(true);
}

void TrackingManager::OnPointerDown(engine::PointerEventData& /*eventData*/) { isTutorialAlreadyDisabled = true; }

void TrackingManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<TrackingManager>::Fields(visitor);
    visitor.Field("trackingAnimation", trackingAnimation);
    visitor.Field("tutorialStart", tutorialStart);
    visitor.Field("circleObject", circleObject);
    visitor.Field("scratchCardManager", scratchCardManager);
    visitor.Field("dotsList", dotsList);
    visitor.Field("delayAfterEachWordFinish", delayAfterEachWordFinish);
    visitor.Field("_AlHaadiy", _AlHaadiy);
    visitor.Field("gameCompletionSFX", gameCompletionSFX);
    visitor.Field("followDots", followDots);
    visitor.Field("wellDoneClips", wellDoneClips);
    visitor.Field("eraseTargetValue", eraseTargetValue);
}

void TrackingManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = TrackingManager;
    // A static local is initialised once, so repeated calls of this method register nothing twice.
    static const bool registered = MethodRegistry::Register<T>("RestartDotsAnimation", &T::RestartDotsAnimation) &&
                                   MethodRegistry::Register<T>("DelayBeforeRestartDots", &T::DelayBeforeRestartDots) &&
                                   MethodRegistry::Register<T>("DisableDotsTutorial", &T::DisableDotsTutorial) &&
                                   MethodRegistry::Register<T>("PlayFollowDotsClip", &T::PlayFollowDotsClip);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
