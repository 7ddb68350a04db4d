/*
 * Runs the tickle game as a loop of pointer, area and reaction. Update feeds TrackPointer, which
 * presses, drags or releases one active area; that area's events come back to OnTickleStart and
 * OnTickleEnd. An accepted tickle goes through PlayTickleEffect to EffectRoutine, and its end
 * leads to TickleComplete or, for the full spot, to FullTickleEnd. Two flags gate this: canTickle
 * is off during the opening and the full-tickle sequence, and isBeingTickled marks a running
 * effect. Callbacks hold a Ref to the controller, so one that arrives after its destruction does
 * nothing.
 */
#include "minigames/TicklingController.h"

#include <algorithm>

#include "framework/SoundsManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"

namespace MiniGames::QX {

void TicklingController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<TicklingController>::Fields(visitor);
    visitor.Field("character", character);
    visitor.Field("initialFadeSprites", initialFadeSprites);
    visitor.Field("adjustTransform", adjustTransform);
    visitor.Field("lyingDownPos", lyingDownPos);
    visitor.Field("lyingDownRot", lyingDownRot);
    visitor.Field("initialTransformDelay", initialTransformDelay);
    visitor.Field("initialTransformSetDuration", initialTransformSetDuration);
    visitor.Field("fadeDelay", fadeDelay);
    visitor.Field("fadeDuration", fadeDuration);
    visitor.Field("characterEffectSource", characterEffectSource);
    visitor.Field("tickleAreas", tickleAreas);
    visitor.Field("startingAnim", startingAnim);
    visitor.Field("idleAnim", idleAnim);
    visitor.Field("startingClip", startingClip);
    visitor.Field("gameCompleteClip", gameCompleteClip);
    visitor.Field("nonTickleAnims", nonTickleAnims);
    visitor.Field("slightTickleAnims", slightTickleAnims);
    visitor.Field("fullTickleAnims", fullTickleAnims);
    visitor.Field("nonTickleClips", nonTickleClips);
    visitor.Field("slightTickleClips", slightTickleClips);
    visitor.Field("fullTickleClips", fullTickleClips);
    visitor.Field("tickleEndClips", tickleEndClips);
    visitor.Field("nonTickleSFXClips", nonTickleSFXClips);
    visitor.Field("slightTickleSFXClips", slightTickleSFXClips);
    visitor.Field("fullTickleSFXClips", fullTickleSFXClips);
}

// Draws one entry with the upper bound taken as exclusive. An empty list gives a default T, which
// for clips is a null pointer that PlaySound turns into length 0.
template <class T>
T TicklingController::Pick(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.size())))];
}

// Keeps null entries, so an unset clip in a list can still be drawn and then plays as silence. The
// raw pointers are meant for use at once: EffectRoutine draws from them before its first wait.
std::vector<engine::AudioClip*> TicklingController::Clips(
    const std::vector<engine::Ref<engine::AudioClip>>& list) const {
    std::vector<engine::AudioClip*> clips;
    for (const auto& clip : list) clips.push_back(clip.Get());
    return clips;
}

// ---- life cycle ----

void TicklingController::Start() {
    if (!SoundsManager::sharedInstance.Get()) SoundsManager::CheckForExistence();
    if (!engine::FindObjectOfType<engine::AudioListener>()) gameObject()->AddComponent<engine::AudioListener>();
    if (tickleAreas.size() < 2)
        engine::Debug::LogWarningFormat(
            "TicklingController: {} tickle area(s); {}", tickleAreas.size(),
            tickleAreas.empty() ? "nothing can be tickled" : "the one area is the full-tickle spot every time");
    // Each handler is bound with this as its owner, which is what lets OnDestroy remove them all
    // without keeping handles.
    for (const auto& ref : tickleAreas) {
        TickleArea* area = ref.Get();
        if (!area) continue;
        engine::Ref<TicklingController> self(this);
        area->OnTickleStart.AddBound(this, kAreaTag, [self](TickleArea* tickled) {
            if (TicklingController* alive = self.Get()) alive->OnTickleStart(tickled);
        });
        area->OnTickleEnd.AddBound(this, kAreaTag, [self] {
            if (TicklingController* alive = self.Get()) alive->OnTickleEnd();
        });
    }
    // Start fully transparent here, because MoveToTicklingState fades the same sprites up to alpha
    // 1.
    for (const auto& sprite : initialFadeSprites)
        if (engine::SpriteRenderer* renderer = sprite.Get()) {
            engine::Color color = renderer->color();
            color.a = 0.0f;
            renderer->SetColor(color);
        }
    // Must be resolved before the next call, since PlaySound skips a null source and the opening
    // voice would be lost.
    voAudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    PlaySound(voAudioSource.Get(), startingClip.Get());
    // Tickling opens only once the starting animation completes. Until then canTickle is false, so
    // OnTickleStart releases any area that is rubbed. The spot is drawn here too, so intensities
    // are set by the time a tickle can be accepted.
    PlayAnimation(startingAnim, false, [self = engine::Ref<TicklingController>(this)] {
        TicklingController* alive = self.Get();
        if (!alive) return;
        alive->PlayIdleAnim();
        alive->SetRandomTickleArea();
        alive->canTickle = true;
    });
    StartCoroutine(MoveToTicklingState());
}

// The areas and the skeleton are separate objects that may outlive the controller, so its handlers
// are taken off them. The skeleton used is the one recorded in subscribed_, not character, which
// may have been changed since.
void TicklingController::OnDestroy() {
    for (const auto& ref : tickleAreas)
        if (TickleArea* area = ref.Get()) {
            area->OnTickleStart.RemoveAllBound(this);
            area->OnTickleEnd.RemoveAllBound(this);
        }
    if (engine::SkeletonAnimation* spine = subscribed_.Get()) spine->animationState().complete.RemoveAllBound(this);
    ZQD::Singleton<TicklingController>::OnDestroy();
}

// Only sets up the tweens and ends in the same step; nothing waits for them. The turn and the move
// share one delay and one duration, so the body arrives in place and in pose together.
engine::Routine TicklingController::MoveToTicklingState() {
    if (adjustTransform && character.Get()) {
        engine::Transform* body = character.Get()->transform();
        engine::DOLocalRotate(body, lyingDownRot, initialTransformSetDuration)
            ->SetDelay(initialTransformDelay)
            ->SetEase(engine::Ease::Linear);
        engine::DOLocalMove(body, lyingDownPos, initialTransformSetDuration)
            ->SetDelay(initialTransformDelay)
            ->SetEase(engine::Ease::Linear);
    }
    for (const auto& sprite : initialFadeSprites)
        if (engine::SpriteRenderer* renderer = sprite.Get())
            engine::DOFade(renderer, 1.0f, fadeDuration)->SetDelay(fadeDelay)->SetEase(engine::Ease::Linear);
    co_return;
}

// ---- sounds and animations ----

float TicklingController::PlaySound(engine::AudioSource* source, engine::AudioClip* clip) {
    // Callers add up or compare the returned seconds, so a missing source or clip counts as 0 and
    // shortens the wait instead of failing.
    if (!source || !clip) return 0.0f;
    // Cuts off what the source was playing, so clips do not pile up on it. Voices and effects
    // overlap only because they use different sources.
    source->Stop();
    source->PlayOneShot(clip);
    return clip->length();
}

// Starts the animation and, when given a callback, leaves it in the single AnimCompletionCallback
// slot for OnAnimationComplete. A new callback replaces one still waiting, which then never runs.
// A call without a callback leaves the slot alone, so a waiting callback runs at the next
// completion, whichever animation that belongs to.
float TicklingController::PlayAnimation(const std::string& anim, bool loop, std::function<void()> completionCallback) {
    engine::SkeletonAnimation* spine = character.Get();
    engine::TrackEntry* entry = nullptr;
    if (spine && spine->valid()) {
        entry = spine->animationState().SetAnimation(0, anim, loop);
        if (entry) entry->mixDuration = kMixSeconds;
    }
    if (!completionCallback) return entry && entry->animation() ? entry->animation()->duration : 0.0f;
    if (!entry) {
        // Nothing will complete: finish on the next frame so no step waits for ever.
        StartCoroutine(NextFrameCall(std::move(completionCallback)));
        return 0.0f;
    }
    AnimCompletionCallback = std::move(completionCallback);
    // Subscribes once per skeleton, not once per animation; a second handler would make each
    // completion call OnAnimationComplete twice. If character now refers to another skeleton, the
    // old one is let go first.
    if (subscribed_.Get() != spine) {
        if (engine::SkeletonAnimation* old = subscribed_.Get()) old->animationState().complete.RemoveAllBound(this);
        subscribed_ = engine::Ref<engine::SkeletonAnimation>(spine);
        spine->animationState().complete.AddBound(this, kCompleteTag,
                                                  [self = engine::Ref<TicklingController>(this)](engine::TrackEntry&) {
                                                      if (TicklingController* alive = self.Get())
                                                          alive->OnAnimationComplete();
                                                  });
    }
    return entry->animation() ? entry->animation()->duration : 0.0f;
}

// Runs on each completion of the subscribed skeleton, including every round of the looping idle
// animation, so an empty slot is the normal case.
void TicklingController::OnAnimationComplete() {
    if (!AnimCompletionCallback) return;
    // The slot is emptied before the call so that a callback may start another animation with its
    // own callback; clearing afterwards would erase the new one. The explicit nullptr is needed
    // because a moved-from std::function has no guaranteed state.
    std::function<void()> callback = std::move(AnimCompletionCallback);
    AnimCompletionCallback = nullptr;
    callback();
}

// Takes the function by value, so the coroutine owns it across the wait.
engine::Routine TicklingController::NextFrameCall(std::function<void()> call) {
    co_await engine::NextFrame{};
    if (call) call();
}

void TicklingController::PlayIdleAnim() { PlayAnimation(idleAnim, true, nullptr); }

// ---- the full-tickle spot ----

void TicklingController::ResetTickleAreas() {
    for (const auto& ref : tickleAreas)
        if (TickleArea* area = ref.Get()) area->TickleIntensity = TickleArea::TickleType::kNoTickle;
}

// Overwrites whatever intensity was there, so with several calls in a row the last write wins.
// SetRandomTickleArea depends on starting from a reset.
void TicklingController::SetTickleArea(TickleArea* area) {
    if (!area) return;
    area->TickleIntensity = TickleArea::TickleType::kFullTickle;
    engine::Debug::Log(area->gameObject()->name() + " is full tickle");
    for (const auto& ref : area->adjacentAreas)
        if (TickleArea* adjacent = ref.Get()) {
            adjacent->TickleIntensity = TickleArea::TickleType::kSlightTickle;
            engine::Debug::Log(adjacent->gameObject()->name() + " is slight tickle");
        }
}

// Redraws while the result equals the last index. With three areas and a last index of 1, a draw
// of 1 is thrown away and 0 or 2 is kept. lastTickleIndex starts at -1, which no draw can equal,
// so the first round is free to take any area.
void TicklingController::SetRandomTickleArea() {
    ResetTickleAreas();
    const int count = static_cast<int>(tickleAreas.size());
    if (count == 0) return;
    int index = random_.Range(0, count);
    // With one area the no-repeat rule cannot hold: that area is the spot again.
    while (count > 1 && index == lastTickleIndex) index = random_.Range(0, count);
    TickleArea* area = tickleAreas[static_cast<std::size_t>(index)].Get();
    SetTickleArea(area);
    // Recorded even when the reference is empty: that round has no full spot, and the next draw
    // still avoids the index.
    lastTickleIndex = index;
    if (!area) return;
    // Similar areas become full spots with slight neighbours of their own, one level deep only.
    // They come after the main spot, so one that was just marked slight as its neighbour is raised
    // to full.
    for (const auto& similar : area->similarAreas) SetTickleArea(similar.Get());
}

// ---- the finger ----

void TicklingController::Update() {
    // A touch takes precedence over the mouse for both the held state and the position. The frame
    // in which the mouse button goes up counts as not held, so the release is handled in that same
    // frame.
    const bool touching = engine::Input::touchCount() > 0;
    const bool held = touching || engine::Input::GetMouseButton(0);
    const engine::Vector2 pointer = touching ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    TrackPointer(held && !engine::Input::GetMouseButtonUp(0), pointer, engine::Time::deltaTime());
}

// When a tickle had started, MouseUp raises OnTickleEnd, which already clears activeTickleArea.
// The assignment covers the other case, a press that never became a tickle.
void TicklingController::ReleaseActive() {
    if (TickleArea* active = activeTickleArea.Get()) active->MouseUp();
    activeTickleArea = {};
}

// Brings the active area into line with the pointer once per frame. No press, no main camera, or
// no area under the pointer all end the same way, in a release.
void TicklingController::TrackPointer(bool held, engine::Vector2 pointer, float frameSeconds) {
    if (!held) {
        ReleaseActive();
        return;
    }
    TickleArea* hit = nullptr;
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
        // A ray with zero direction tests just the point under the finger.
        const engine::RaycastHit2D found = engine::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f});
        if (found.collider) hit = found.collider->GetComponent<TickleArea>();
    }
    if (!hit) {
        ReleaseActive();
        return;
    }
    TickleArea* active = activeTickleArea.Get();
    // Areas are compared by object name, so two areas that share a name count as one: the first
    // one pressed stays active and receives the drags.
    if (active && active->gameObject()->name() == hit->gameObject()->name()) {
        active->MouseDrag(pointer, frameSeconds);
        return;
    }
    ReleaseActive();
    activeTickleArea = engine::Ref<TickleArea>(hit);
    hit->MouseDown(pointer);
    // MouseDown has just stored this same position, so this drag measures a distance of 0 and adds
    // no rubbing time. Timing begins with the next frame's movement.
    hit->MouseDrag(pointer, frameSeconds);
}

// ---- reactions ----

void TicklingController::OnTickleStart(TickleArea* area) {
    TickleArea* active = activeTickleArea.Get();
    if (canTickle && (!isBeingTickled || !active)) {
        PlayTickleEffect();
        return;
    }
    if (canTickle && active && area && active->TickleIntensity != area->TickleIntensity) {
        PlayTickleEffect();
        return;
    }
    ReleaseActive();
}

void TicklingController::OnTickleEnd() { activeTickleArea = {}; }

// Picks the lists by the active area's intensity. The two short effects finish through
// TickleComplete; the full one finishes through FullTickleEnd, which gives the finger no re-arm.
void TicklingController::PlayTickleEffect() {
    TickleArea* active = activeTickleArea.Get();
    if (!active) return;
    auto complete = [self = engine::Ref<TicklingController>(this)] {
        if (TicklingController* alive = self.Get()) alive->TickleComplete();
    };
    switch (active->TickleIntensity) {
        case TickleArea::TickleType::kNoTickle:
            StartCoroutine(
                EffectRoutine(nonTickleAnims, Clips(nonTickleClips), Clips(nonTickleSFXClips), false, complete));
            break;
        case TickleArea::TickleType::kSlightTickle:
            StartCoroutine(EffectRoutine(slightTickleAnims, Clips(slightTickleClips), Clips(slightTickleSFXClips),
                                         false, complete));
            break;
        case TickleArea::TickleType::kFullTickle:
            // Closed before the routine starts and opened again only at the end of FullTickleEnd,
            // so no other tickle can cut into the long sequence.
            canTickle = false;
            StartCoroutine(EffectRoutine(fullTickleAnims, Clips(fullTickleClips), Clips(fullTickleSFXClips), true,
                                         [self = engine::Ref<TicklingController>(this)] {
                                             if (TicklingController* alive = self.Get())
                                                 alive->StartCoroutine(alive->FullTickleEnd());
                                         }));
            break;
        case TickleArea::TickleType::kNone: PlayIdleAnim(); break;
    }
}

// Takes its lists by value, because the caller's temporaries are gone once the routine suspends.
// Short effects end with their animation, whatever the sounds still do. The long one waits for the
// slowest part: voice 2.0 s, effect 1.5 s and animation 2.5 s give 2.5 s, then a completion clip
// of 1.0 s plus the fixed second gives 2.0 s, so completion runs after about 4.5 s.
engine::Routine TicklingController::EffectRoutine(std::vector<std::string> anims,
                                                  std::vector<engine::AudioClip*> voices,
                                                  std::vector<engine::AudioClip*> effects, bool longer,
                                                  std::function<void()> completion) {
    isBeingTickled = true;
    const std::string anim = Pick(anims);
    float animSeconds = 0.0f;
    if (!longer) {
        engine::Ref<TicklingController> self(this);
        std::function<void()> done = [self, completion] {
            if (TicklingController* alive = self.Get()) {
                if (completion) completion();
                // Cleared after completion, so the effect still counts as running while
                // TickleComplete re-arms the area.
                alive->isBeingTickled = false;
            }
        };
        PlayAnimation(anim, false, std::move(done));
    } else {
        engine::Ref<TicklingController> self(this);
        // The sounds may outlast the animation, so the character goes idle meanwhile instead of
        // holding the last pose.
        std::function<void()> idle = [self] {
            if (TicklingController* alive = self.Get()) alive->PlayIdleAnim();
        };
        animSeconds = PlayAnimation(anim, false, std::move(idle));
    }
    const float voiceSeconds = PlaySound(voAudioSource.Get(), Pick(voices));
    const float effectSeconds = PlaySound(characterEffectSource.Get(), Pick(effects));
    // Nothing is left to wait for here: the callback handed to PlayAnimation finishes the short
    // effect.
    if (!longer) co_return;
    co_await engine::WaitForSeconds(std::max(std::max(voiceSeconds, effectSeconds), animSeconds));
    const float completeSeconds = PlaySound(characterEffectSource.Get(), gameCompleteClip.Get());
    co_await engine::WaitForSeconds(completeSeconds + 1.0f);
    if (completion) completion();
    isBeingTickled = false;
}

void TicklingController::TickleComplete() {
    // Reset only begins the re-arming, which takes two frames, so the reference is dropped at
    // once. With the collider off the pointer cannot find this area, and once it is back
    // TrackPointer presses it as new. If the finger has already left, there is no active area and
    // only the idle animation follows.
    if (TickleArea* active = activeTickleArea.Get()) {
        active->Reset();
        activeTickleArea = {};
    }
    PlayIdleAnim();
}

engine::Routine TicklingController::FullTickleEnd() {
    PlayIdleAnim();
    SetRandomTickleArea();
    const float endSeconds = PlaySound(voAudioSource.Get(), Pick(Clips(tickleEndClips)));
    // An end voice of 3.0 s opens tickling after 1.5 s; with no clip the wait is 0.
    co_await engine::WaitForSeconds(endSeconds * 0.5f);
    EnableTicklingAfterResettingTickleArea();
}

}  // namespace MiniGames::QX
