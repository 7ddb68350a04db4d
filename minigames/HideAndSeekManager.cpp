/*
 * Drives the rounds of the hide-and-seek game. ReadyToHide places Pemrod at a drawn spot; a press
 * goes through PressAt to the spot's OnMouseDown, and the spot that holds him calls back into
 * SetPemrodSortingOrder. From there FoundFlow waits out the find, FadePanel darkens the scene, the
 * audio manager plays a replay voice, and its callback NextSearch starts the next round. Spot
 * colliders are off from the find until NextSearch, which keeps one round from being found twice.
 * A separate endless routine wiggles spots, drawing from the same random source as the hiding.
 */
#include "minigames/HideAndSeekManager.h"

#include <algorithm>

#include "minigames/HideAndSeekAudioManager.h"
#include "minigames/HidingSpostsManager.h"
#include "minigames/InteractiveVO.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::YV {

void HideAndSeekManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<HideAndSeekManager>::Fields(visitor);
    visitor.Field("hidingSpots", hidingSpots);
    visitor.Field("withoutHidingSpotAnimals", withoutHidingSpotAnimals);
    visitor.Field("pemrodTemplate", pemrodTemplate);
    visitor.Field("fadePanel", fadePanel);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("defaultTrack", defaultTrack);
}

// ---- life cycle ----

void HideAndSeekManager::Start() {
    const int count = static_cast<int>(hidingSpots.size());
    if (count < kWiggleCount)
        engine::Debug::LogWarningFormat("HideAndSeekManager: {} hiding spot(s); all of them wiggle{}", count,
                                        count == 1 ? ", and Pemrod hides behind the one spot every round" : "");
    // This routine runs beside the rounds and does not end by itself.
    StartCoroutine(WiggleHidingSpots(kWiggleSeconds));
    // Pemrod is created, hidden and faded in here; without a template the wiggle and the idle
    // animals still run.
    InstanciatePemrod();
    for (const auto& animal : withoutHidingSpotAnimals)
        if (engine::SkeletonAnimation* alive = animal.Get())
            if (alive->valid()) alive->animationState().SetAnimation(0, idleSpine, true);
}

void HideAndSeekManager::OnDestroy() {
    isFirstLaunch = true;
    ZQD::Singleton<HideAndSeekManager>::OnDestroy();
}

void HideAndSeekManager::InstanciatePemrod() {
    engine::GameObject* original = pemrodTemplate.Get();
    if (!original) {
        engine::Debug::LogWarning("HideAndSeekManager: no Pemrod template, so nobody hides");
        return;
    }
    engine::GameObject* pemrod = engine::Instantiate(original, transform());
    // The template may be kept inactive in the scene, and its copy would then be inactive too.
    if (!pemrod->activeSelf()) pemrod->SetActive(true);
    playerPemrod = engine::Ref<engine::GameObject>(pemrod);
    // The first child is tried first because Pemrod's rig is expected there; the wider search
    // covers a template that is built differently. If both fail, the Ref is empty and the later
    // spine calls do nothing.
    engine::SkeletonAnimation* spine = nullptr;
    if (pemrod->transform()->childCount() > 0)
        spine = pemrod->transform()->GetChild(0)->gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!spine) spine = pemrod->GetComponentInChildren<engine::SkeletonAnimation>(true);
    pemrodTheKangroo = engine::Ref<engine::SkeletonAnimation>(spine);
    PemrodIdleSpine();
    ReadyToHide();
    StartCoroutine(FadePanel(true, 0.0f));
    if (isFirstLaunch) {
        isFirstLaunch = false;
        StartCoroutine(StartupVoice());
    }
}

engine::Routine HideAndSeekManager::StartupVoice() {
    // The audio manager is looked up one frame later, not during this object's own Start.
    co_await engine::NextFrame{};
    if (HideAndSeekAudioManager* audio = HideAndSeekAudioManager::Instance()) audio->GameStartupVO();
}

// ---- hiding ----

int HideAndSeekManager::GetRandomHidingSpotIndex() {
    const int count = static_cast<int>(hidingSpots.size());
    // ReadyToHide reads -1 as "no spot" and leaves Pemrod where he is.
    if (count == 0) return -1;
    // The draw is repeated while it equals the last index: with 3 spots and a last index of 1, a 1
    // is thrown away and the result is 0 or 2. In the first round the last index is -1, so every
    // spot is possible.
    int index = random_.Range(0, count);
    // One spot cannot differ from the last: it is used again.
    while (count > 1 && index == previousHidingSopt) index = random_.Range(0, count);
    previousHidingSopt = index;
    return index;
}

void HideAndSeekManager::ReadyToHide() {
    const int index = GetRandomHidingSpotIndex();
    engine::GameObject* pemrod = playerPemrod.Get();
    if (index < 0 || !pemrod) return;
    HidingSpostsManager* spot = hidingSpots[static_cast<std::size_t>(index)].Get();
    if (!spot) return;
    engine::Transform* body = pemrod->transform();
    // Scale and rotation come from the chosen spot even when the position below is taken from the
    // fallback spot.
    body->SetLocalScale(spot->objectStates.pemrodParentSize);
    body->SetLocalEulerAngles(spot->objectStates.pemrodRotation);
    objectReferance = engine::Ref<engine::GameObject>(spot->gameObject());

    engine::Transform* place = spot->transform();
    // Used as it stands when neither spot has a renderer, which puts Pemrod at order -1.
    int order = 0;
    if (auto* renderer = spot->GetComponent<engine::Renderer>()) {
        order = renderer->sortingOrder();
    } else if (static_cast<int>(hidingSpots.size()) > kFallbackSpotIndex && hidingSpots[kFallbackSpotIndex].Get()) {
        // Index 10 exists only when the list has more than 10 entries, hence the strict comparison
        // in the condition.
        HidingSpostsManager* fallback = hidingSpots[kFallbackSpotIndex].Get();
        place = fallback->transform();
        if (auto* renderer = fallback->GetComponent<engine::Renderer>()) order = renderer->sortingOrder();
    }
    body->SetPosition(place->position());
    // One below the cover hides him behind it: a spot drawn at order 7 puts Pemrod at 6.
    if (engine::SkeletonAnimation* spine = pemrodTheKangroo.Get()) spine->SetSortingOrder(order - 1);
    // The chosen spot is marked, not the fallback, because it is the chosen one that must be
    // tapped to find him.
    spot->SetPemrodParentInfo(true);
}

void HideAndSeekManager::DisableTouch(bool isEnable) {
    // Despite the method's name, true switches the spots' box colliders on and false switches them
    // off. PressAt finds spots through their colliders, so false makes them deaf to presses.
    for (const auto& ref : hidingSpots)
        if (HidingSpostsManager* spot = ref.Get())
            if (auto* box = spot->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(isEnable);
}

// ---- taps ----

void HideAndSeekManager::Update() {
    for (const engine::PointerEvent& event : engine::Input::PointerEventsThisFrame())
        if (event.kind == engine::PointerEventKind::Down) PressAt(event.position.x, event.position.y);
}

void HideAndSeekManager::PressAt(float screenX, float screenY) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Only x and y go into the 2D query, so the depth of the converted point does not matter.
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenX, screenY, 0.0f});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    if (!hit) return;
    if (HidingSpostsManager* spot = hit->GetComponent<HidingSpostsManager>()) spot->OnMouseDown();
}

// ---- finding ----

void HideAndSeekManager::SetPemrodSortingOrder() {
    // Touch goes off before anything else; a further press during the celebration could otherwise
    // start a second find. NextSearch switches it on again.
    DisableTouch(false);
    // Lifts Pemrod from behind his cover to the configured order. ReadyToHide sets him back behind
    // a spot in the next round.
    if (engine::SkeletonAnimation* spine = pemrodTheKangroo.Get()) spine->SetSortingOrder(sortingOrder);
    // The half second is added to the longest part: an animation of 2.0 s with voices of 1.4 s and
    // 2.6 s gives 2.6 + 0.5 = 3.1 s before the scene darkens.
    const float seconds = PemrodFoundSpine();
    StartCoroutine(FoundFlow(seconds + 0.5f));
}

float HideAndSeekManager::PemrodFoundSpine() {
    // Starts the found animation and both voices together and returns the longest of the three
    // lengths. A part that is missing counts as 0, so the flow still goes on without it.
    float animation = 0.0f;
    if (engine::SkeletonAnimation* spine = pemrodTheKangroo.Get(); spine && spine->valid())
        if (engine::TrackEntry* entry =
                spine->animationState().SetAnimation(defaultTrack, hideAndSeekGameFound, false)) {
            // Set on the new entry right after SetAnimation, so the change from the hiding pose
            // blends over 0.4 s.
            entry->mixDuration = kMixSeconds;
            if (entry->animation()) animation = entry->animation()->duration;
        }
    float found = 0.0f;
    float caught = 0.0f;
    if (HideAndSeekAudioManager* audio = HideAndSeekAudioManager::Instance()) found = audio->RandomPemrodFoundVO();
    if (InteractiveVO* voice = InteractiveVO::Instance()) caught = voice->RandomPemrodCatchVO();
    return std::max({animation, found, caught});
}

engine::Routine HideAndSeekManager::FoundFlow(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    EndPemrodFoundFlow();
}

void HideAndSeekManager::EndPemrodFoundFlow() {
    // Pemrod returns to a looping idle first, so he does not stay frozen on the last found frame
    // while the panel darkens.
    PlayPemrodIdleSpine();
    FadeToNextStep();
}

void HideAndSeekManager::FadeToNextStep() { StartCoroutine(FadePanel(false, 0.0f)); }

// The looping pose for hiding, used at the start and in each new round; PlayPemrodIdleSpine plays
// the plain idle after a find.
void HideAndSeekManager::PemrodIdleSpine() {
    if (engine::SkeletonAnimation* spine = pemrodTheKangroo.Get(); spine && spine->valid())
        if (engine::TrackEntry* entry =
                spine->animationState().SetAnimation(defaultTrack, hideAndSeekGameHidingIdle, true))
            entry->mixDuration = kMixSeconds;
}

void HideAndSeekManager::PlayPemrodIdleSpine() {
    if (engine::SkeletonAnimation* spine = pemrodTheKangroo.Get(); spine && spine->valid())
        if (engine::TrackEntry* entry = spine->animationState().SetAnimation(defaultTrack, idleSpine, true))
            entry->mixDuration = kMixSeconds;
}

// ---- the panel ----

engine::Routine HideAndSeekManager::FadePanel(bool isStart, float delay) {
    // A delay of 0 skips the wait, so the panel is switched on without one.
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    engine::SpriteRenderer* panel = fadePanel.Get();
    if (panel) panel->gameObject()->SetActive(true);
    if (isStart) {
        // The first round starts from a panel at 0.85 alpha and clears it; no voice or callback
        // follows.
        if (panel) {
            engine::Color color = panel->color();
            color.a = kStartPanelAlpha;
            panel->SetColor(color);
            engine::DOFade(panel, 0.0f, kPanelSeconds)->SetEase(engine::Ease::Linear);
        }
        co_await engine::WaitForSeconds(kPanelSeconds);
        // The panel is asked for again because it may have been destroyed during the wait.
        if (engine::SpriteRenderer* alive = fadePanel.Get()) alive->gameObject()->SetActive(false);
        co_return;
    }
    // The panel stays active and opaque after this fade, hiding the closing doors and Pemrod's
    // move. HideNextFrame clears it.
    if (panel) engine::DOFade(panel, 1.0f, kPanelSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(kPanelSeconds);
    // The callback is held by a routine on the audio manager, which could outlive this object;
    // through the Ref it then does nothing.
    engine::Ref<HideAndSeekManager> self(this);
    std::function<void()> next = [self] {
        if (HideAndSeekManager* alive = self.Get()) alive->NextSearch();
    };
    // Without an audio manager nobody would run the callback, so the next search is started
    // directly.
    if (HideAndSeekAudioManager* audio = HideAndSeekAudioManager::Instance())
        audio->StartCoroutine(audio->RandomRestartGameVO(std::move(next)));
    else
        NextSearch();
}

void HideAndSeekManager::NextSearch() {
    // Doors must be shut before Pemrod is placed, or the new round would begin with the last one's
    // door standing open.
    HidingSpostsManager::CloseDoor.Invoke();
    DisableTouch(true);
    // A coroutine copies its parameters into its own frame, while a lambda's captures stay in the
    // lambda object and can be gone after the first suspension. The manager is therefore passed as
    // a parameter.
    struct Step {
        static engine::Routine HideNextFrame(HideAndSeekManager* manager) {
            co_await engine::NextFrame{};
            // The hiding pose and the new place are set while the panel is still opaque; only then
            // does it start to clear.
            manager->PemrodIdleSpine();
            manager->ReadyToHide();
            if (engine::SpriteRenderer* panel = manager->fadePanel.Get())
                engine::DOFade(panel, 0.0f, kPanelSeconds)
                    ->SetEase(engine::Ease::Linear)
                    ->OnComplete([ref = manager->fadePanel] {
                        if (engine::SpriteRenderer* alive = ref.Get()) alive->gameObject()->SetActive(false);
                    });
        }
    };
    StartCoroutine(Step::HideNextFrame(this));
}

// ---- the wiggle ----

void HideAndSeekManager::ChooseRandomFive() {
    randomFive.clear();
    // Destroyed spots are left out first, so the count that decides between taking all and drawing
    // is the count of living ones.
    std::vector<engine::Ref<HidingSpostsManager>> alive;
    for (const auto& spot : hidingSpots)
        if (spot.Get()) alive.push_back(spot);
    // Drawing five different spots out of fewer could never finish, so a short list is taken
    // whole.
    if (static_cast<int>(alive.size()) <= kWiggleCount) {
        randomFive = alive;
        return;
    }
    while (static_cast<int>(randomFive.size()) < kWiggleCount) {
        // A spot already chosen is thrown away and drawn again, so the number of draws varies.
        // They come from the source that also picks hiding places, so with a fixed seed the
        // wiggles shift the hiding order.
        const auto& candidate = alive[static_cast<std::size_t>(random_.Range(0, static_cast<int>(alive.size())))];
        const bool taken = std::any_of(randomFive.begin(), randomFive.end(),
                                       [&](const auto& chosen) { return chosen.Get() == candidate.Get(); });
        if (!taken) randomFive.push_back(candidate);
    }
}

engine::Routine HideAndSeekManager::WiggleHidingSpots(float delay) {
    while (true) {
        // The spots are picked before the wait and used after it, which is why each Ref is checked
        // again below.
        ChooseRandomFive();
        co_await engine::WaitForSeconds(delay);
        for (const auto& ref : randomFive)
            if (HidingSpostsManager* spot = ref.Get())
                if (!engine::Tweens::IsTweening(spot->transform()) &&
                    !engine::Tweens::IsTweening(spot->transform()->parent()))
                    spot->Shake();
        delay = kWiggleSeconds;
    }
}

}  // namespace ZQD::YV
