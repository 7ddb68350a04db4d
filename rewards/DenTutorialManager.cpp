/*
 * Drives the spoken and animated hints of the den scene, in two parts. On a first visit it moves
 * from the drag hint to the blinking hands on the strip arrow, and EnableSlider ends this by
 * marking the profile as passed and asking DenManager for the train. Progress is kept in
 * preference flags, set in the order DragToyOnScreen, Disable, Enable. In the second part two
 * self-restarting routines prompt the child: one while the standing train is empty, the other once
 * it carries a toy. Both parts share one hand image and one tween handle, so a hint stops the
 * previous tween before starting its own.
 */
#include "rewards/DenTutorialManager.h"

#include <exception>

#include <fmt/format.h>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DenManager.h"
#include "rewards/MyDenSoundManager.h"
#include "rewards/ToysDragManager.h"

namespace {

void RegisterDelayedCalls() {
    // The static local makes the registration run once however many instances are built. It
    // happens in the constructor because Start schedules PlayDenTutorial by its name.
    static const bool registered = engine::MethodRegistry::Register<DenTutorialManager>(
        DenTutorialManager::kPlayDenTutorialMethod, &DenTutorialManager::PlayDenTutorial);
    (void)registered;
}

// Covers touch and mouse alike. A touch still listed in phase Ended or Canceled counts as lifted,
// so the release is seen in that same frame.
bool PointerHeld() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return true;
    return engine::Input::GetMouseButton(0);
}

MyDenSoundManager* Sounds() { return MyDenSoundManager::Instance(); }

}  // namespace

DenTutorialManager::DenTutorialManager() {
    RegisterDelayedCalls();
    UpdateOnlyOnInput();
}

void DenTutorialManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<DenTutorialManager>::Fields(visitor);
    visitor.Field("toysContent", toysContent);
    visitor.Field("handParent", handParent);
    visitor.Field("hintOneTargetPosition", hintOneTargetPosition);
    visitor.Field("sliderButton", sliderButton);
    visitor.Field("spawnedToys", spawnedToys);
    visitor.Field("trainCell", trainCell);
    visitor.Field("trainHandle", trainHandle);
    visitor.Field("handImage", handImage);
    visitor.Field("handClickOne", handClickOne);
    visitor.Field("handClickTwo", handClickTwo);
    visitor.Field("backgroundsButton", backgroundsButton);
    visitor.Field("trainHandleHand", trainHandleHand);
    visitor.Field("handleParent", handleParent);
}

// ---- flags ----

std::string DenTutorialManager::GetKey(std::string_view word) {
    // The key joins word, account email and profile index, so each profile on a device has its own
    // progress. Without an email that part stays empty: "Enable" for profile 2 gives "Enable__2".
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    const std::string email = account && account->email ? *account->email : std::string();
    return fmt::format("{}_{}_{}", word, email, PlayerDataManager::CurrentPlayerProfileIndex);
}

// A flag that was never written reads as 0, hence as not set.
bool DenTutorialManager::IsFlagSet(std::string_view word) { return engine::Preferences::GetInt(GetKey(word), 0) == 1; }

void DenTutorialManager::SetFlag(std::string_view word) { engine::Preferences::SetInt(GetKey(word), 1); }

void DenTutorialManager::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// ---- first visit ----

void DenTutorialManager::Start() {
    Show(handClickOne, false);
    Show(handClickTwo, false);
    ownedToys.clear();
    GetOwnedToys();
    Invoke(kPlayDenTutorialMethod, 1.0f);
}

// Rebuilds the list of strip items that are active and have no enabled Button; an enabled Button
// excludes an item. The returned reference is the member itself, so the next call changes what an
// earlier caller holds.
std::vector<engine::Ref<engine::GameObject>>& DenTutorialManager::GetOwnedToys() {
    ownedToys.clear();
    if (engine::GameObject* strip = toysContent.Get()) {
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            engine::GameObject* item = strip->transform()->GetChild(i)->gameObject();
            const engine::Button* button = item->GetComponent<engine::Button>();
            if (item->activeSelf() && (!button || !button->enabled())) ownedToys.emplace_back(item);
        }
    }
    return ownedToys;
}

// The drag hint needs an owned toy and a profile that has not passed the tutorial; otherwise just
// the regular greeting plays. The strip arrow is switched off here and comes back in
// KillFirstAnimation.
void DenTutorialManager::PlayDenTutorial() {
    GetOwnedToys();
    const PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (!IsFlagSet("IsFirstLaunch") && !ownedToys.empty() && profile && !profile->hasPassedDenTutorial) {
        if (MyDenSoundManager* sounds = Sounds()) sounds->PlayFirstTimeUserEnterMyDenSound();
        StartCoroutine(FirstHintAfterWelcome());
        ToysDragManager::SliderButtonState.Invoke(false);
        return;
    }
    if (MyDenSoundManager* sounds = Sounds()) sounds->PlayEveryTimeUserEnterMyDenSound();
}

engine::Routine DenTutorialManager::FirstHintAfterWelcome() {
    co_await engine::WaitForSeconds(3.0f);
    PlayDenHintOne_DragToyOnScreen();
}

void DenTutorialManager::PlayDenHintOne_DragToyOnScreen() {
    if (engine::Button* button = backgroundsButton.Get()) button->SetInteractable(false);
    // Set ahead of the checks below, so Update starts watching for a dropped toy even when the
    // hand cannot be shown.
    SetFlag("DragToyOnScreen");
    GetOwnedToys();
    engine::GameObject* hand = handImage.Get();
    if (!hand || ownedToys.empty() || !ownedToys.front().Get()) return;
    Show(handParent, true);
    hand->SetActive(true);
    // The hand becomes a child of the first owned toy and sits on its left edge, which gives the
    // tween its starting point.
    hand->transform()->SetParent(ownedToys.front().Get()->transform(), false);
    SetAnchors(hand, 0.0f, 0.5f);
    if (engine::GameObject* target = hintOneTargetPosition.Get()) {
        if (tweener) tweener->Kill();
        tweener = engine::DOMove(hand->transform(), target->transform()->position(), 3.0f);
        // Endless loop: the hand jumps back to the toy after each three-second move until the
        // tween is killed.
        tweener->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Restart)->SetDelay(0.5f);
    }
    if (MyDenSoundManager* sounds = Sounds()) sounds->PlayTutorialHintOneSound();
}

void DenTutorialManager::Update() {
    const bool held = PointerHeld();
    // True just for the frame in which the pointer goes up. wasHeld_ is updated before the early
    // returns, so a release that was ignored is not reported again later.
    const bool released = wasHeld_ && !held;
    wasHeld_ = held;
    // Leaves only the stretch between the two hints: the drag hint was given and the arrow blink
    // has not begun.
    if (!released || !IsFlagSet("DragToyOnScreen") || IsFlagSet("Disable") || IsFlagSet("Enable")) return;
    engine::GameObject* room = spawnedToys.Get();
    // A release that put no toy into the room leaves the drag hint running.
    if (!room || room->transform()->childCount() == 0) return;
    KillFirstAnimation();
    PlayDenHintTwo_OpenAndCloseToysSlider();
}

void DenTutorialManager::KillFirstAnimation() {
    ToysDragManager::SliderButtonState.Invoke(true);
    if (tweener) tweener->Kill();
    tweener.reset();
    if (engine::GameObject* hand = handImage.Get()) {
        hand->SetActive(false);
        // The hand was a child of a strip toy, so it goes back to its own parent to be free for
        // later hints.
        if (engine::GameObject* parent = handParent.Get()) hand->transform()->SetParent(parent->transform(), false);
    }
}

void DenTutorialManager::PlayDenHintTwo_OpenAndCloseToysSlider() {
    if (!IsFlagSet("DragToyOnScreen")) return;
    engine::Button* arrow = sliderButton.Get();
    for (const auto* hand : {&handClickOne, &handClickTwo}) {
        engine::GameObject* object = hand->Get();
        if (!object || !arrow) continue;
        object->transform()->SetParent(arrow->transform(), false);
        SetAnchors(object, 0.0f, 0.5f);
    }
    Show(handParent, true);
    // Stops a blink already running, as two at once would switch the same hands against each
    // other.
    if (blink_) StopCoroutine(blink_);
    blink_ = StartCoroutine(AnimateSliderHandImages(true));
}

// Repeats a three-second cycle: first hand, second hand, neither. The parameter does not change
// inside the loop, so with true it ends only when the routine is stopped. Its flag keeps Update
// from starting hint two again.
engine::Routine DenTutorialManager::AnimateSliderHandImages(bool value) {
    SetFlag("Disable");
    while (value) {
        Show(handClickOne, true);
        Show(handClickTwo, false);
        co_await engine::WaitForSeconds(1.0f);
        Show(handClickOne, false);
        Show(handClickTwo, true);
        co_await engine::WaitForSeconds(1.0f);
        Show(handClickOne, false);
        Show(handClickTwo, false);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void DenTutorialManager::EnableSlider() {
    SetFlag("Enable");
    StopSliderAnimation();
    Show(handParent, false);
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (!profile) return;
    // Must come before the save and before TrainManager, because the train comes only for a
    // profile that passed the tutorial.
    profile->hasPassedDenTutorial = true;
    PlayerDataManager::SetCurrentPlayerProfileData();
    if (DenManager* den = DenManager::Instance()) den->TrainManager();
    if (engine::Button* button = backgroundsButton.Get()) button->SetInteractable(true);
}

// A tap on the arrow hides the hands for a second, then the blink resumes. Another tap within that
// second restarts the pause instead of adding a second routine.
void DenTutorialManager::StartSliderClickRoutine() {
    // Only while the blink is what the child should follow.
    if (!IsFlagSet("Disable") || IsFlagSet("Enable")) return;
    if (sliderClick_) StopCoroutine(sliderClick_);
    sliderClick_ = StartCoroutine(OnClickSliderButton());
}

engine::Routine DenTutorialManager::OnClickSliderButton() {
    if (blink_) StopCoroutine(blink_);
    blink_.reset();
    Show(handParent, false);
    co_await engine::WaitForSeconds(1.0f);
    Show(handParent, true);
    blink_ = StartCoroutine(AnimateSliderHandImages(true));
}

void DenTutorialManager::StopSliderAnimation() {
    if (blink_) StopCoroutine(blink_);
    // The pause routine has to stop too, or it would start the blink again when its second is
    // over.
    if (sliderClick_) StopCoroutine(sliderClick_);
    blink_.reset();
    sliderClick_.reset();
    for (const auto* hand : {&handClickOne, &handClickTwo}) {
        engine::GameObject* object = hand->Get();
        if (!object) continue;
        if (engine::GameObject* parent = handParent.Get()) object->transform()->SetParent(parent->transform(), false);
        object->SetActive(false);
    }
}

// ---- the train ----

void DenTutorialManager::PlayTrainAnimation() {
    if (trainHints_) StopCoroutine(trainHints_);
    trainHints_ = StartCoroutine(TrainHints());
}

// One pass lasts 11.5 seconds (1 + 5 + 3.5 + 2) and then starts a new one. The train is checked
// only at the start of a pass, so a toy loaded midway lets the pass finish before the handle hints
// take over.
engine::Routine DenTutorialManager::TrainHints() {
    DenManager* den = DenManager::Instance();
    if (!den || den->IsAnyToyOnTrain() || !den->IsTrainAnimationAble()) {
        KillAnimation();
        PlayTrainHandleAnimation();
        co_return;
    }
    co_await engine::WaitForSeconds(1.0f);
    if (!isPutToyOnTrainSoundPlayed) {
        isPutToyOnTrainSoundPlayed = true;
        if (MyDenSoundManager* sounds = Sounds()) sounds->PlayWhenTrainStopsSound();
    }
    co_await engine::WaitForSeconds(5.0f);
    GetOwnedToys();
    if (!ownedToys.empty()) PlayAnimation(ownedToys.front().Get(), trainCell.Get(), 2.0f, AnimationType::Move);
    // The move takes 2 seconds, so the hand rests on the train cell for the remaining 1.5.
    co_await engine::WaitForSeconds(3.5f);
    KillAnimation();
    PlayAnimation(trainHandle.Get(), nullptr, 1.0f, AnimationType::Scale);
    // Matches the scale hint: one second shrinking to 0.8 and one second growing back.
    co_await engine::WaitForSeconds(2.0f);
    KillAnimation();
    // Storing the new routine in trainHints_ keeps the chain stoppable from
    // DisableTrainHandleAniamtion.
    trainHints_ = StartCoroutine(TrainHints());
}

void DenTutorialManager::PlayTrainHandleAnimation() {
    if (handleHints_) StopCoroutine(handleHints_);
    handleHints_ = StartCoroutine(HandleHints());
}

// Counterpart of TrainHints for a train that carries a toy. Each round waits 7 seconds, shows the
// hand for 3, then checks the conditions afresh; when they fail, the hand is hidden and the chain
// ends.
engine::Routine DenTutorialManager::HandleHints() {
    DenManager* den = DenManager::Instance();
    if (!den || !den->IsAnyToyOnTrain() || !den->IsTrainAnimationAble()) {
        Show(trainHandleHand, false);
        Show(handleParent, false);
        co_return;
    }
    co_await engine::WaitForSeconds(7.0f);
    if (tweener) tweener->Kill();
    Show(handleParent, true);
    Show(trainHandleHand, true);
    if (engine::GameObject* hand = trainHandleHand.Get()) {
        if (engine::GameObject* handleObject = trainHandle.Get())
            hand->transform()->SetPosition(handleObject->transform()->position());
        // The completion callback runs a second later, when the hand may be gone, so it looks the
        // object up again through the reference.
        engine::Ref<engine::GameObject> ref(hand);
        tweener = engine::DOScale(hand->transform(), 0.8f, 1.0f);
        tweener->SetEase(engine::Ease::Linear)->OnComplete([ref] {
            if (engine::GameObject* alive = ref.Get())
                engine::DOScale(alive->transform(), 1.0f, 1.0f)->SetEase(engine::Ease::Linear);
        });
    }
    co_await engine::WaitForSeconds(3.0f);
    Show(trainHandleHand, false);
    // The reminder is spoken once in this component's life, while the hand returns every round.
    if (!hasPlayedUserNotRespondingSound) {
        hasPlayedUserNotRespondingSound = true;
        if (MyDenSoundManager* sounds = Sounds()) sounds->PlayIfuserNotRespondsSound();
    }
    handleHints_ = StartCoroutine(HandleHints());
}

void DenTutorialManager::DisableTrainHandleAniamtion() {
    if (handleHints_) StopCoroutine(handleHints_);
    if (trainHints_) StopCoroutine(trainHints_);
    handleHints_.reset();
    trainHints_.reset();
    Show(trainHandleHand, false);
    Show(handleParent, false);
}

// ---- the hand ----

void DenTutorialManager::PlayAnimation(engine::GameObject* parent, engine::GameObject* end, float duration,
                                       AnimationType type) {
    // Centres the hand on the given object by making it a child for a moment, then returns it to
    // its former parent with its world position kept. A Move without an end object leaves the hand
    // standing there.
    engine::GameObject* hand = handImage.Get();
    if (!hand || !parent) return;
    EnableAniamtion();
    engine::Transform* previous = hand->transform()->parent();
    hand->transform()->SetParent(parent->transform(), false);
    SetAnchors(hand, 0.5f, 0.5f);
    // Brings the rectangle up to date first, since the next SetParent carries over the world
    // position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(hand->transform())) rect->ForceUpdateRectTransforms();
    hand->transform()->SetParent(previous, true);
    if (tweener) tweener->Kill();
    if (type == AnimationType::Scale) {
        engine::Ref<engine::GameObject> ref(hand);
        tweener = engine::DOScale(hand->transform(), 0.8f, duration);
        tweener->SetEase(engine::Ease::Linear)->OnComplete([ref, duration] {
            if (engine::GameObject* alive = ref.Get())
                engine::DOScale(alive->transform(), 1.0f, duration)->SetEase(engine::Ease::Linear);
        });
    } else if (end) {
        tweener = engine::DOMove(hand->transform(), end->transform()->position(), duration);
        tweener->SetEase(engine::Ease::Linear);
    }
}

// Ends the current hint and puts the hand back, hidden and centred, under handParent. An exception
// is logged and goes no further, so a hint routine calling this can continue with its next step.
void DenTutorialManager::KillAnimation() {
    try {
        if (tweener) tweener->Kill();
        tweener.reset();
        engine::GameObject* hand = handImage.Get();
        if (hand) hand->SetActive(false);
        Show(handParent, false);
        if (hand && handParent.Get()) {
            hand->transform()->SetParent(handParent.Get()->transform(), false);
            SetAnchors(hand, 0.5f, 0.5f);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("DenTutorialManager: cannot stop the hint: {}", error.what()));
    }
}

void DenTutorialManager::EnableAniamtion() {
    Show(handParent, true);
    Show(handImage, true);
}

void DenTutorialManager::ChangeParent(engine::GameObject* object) {
    if (!object) return;
    if (engine::GameObject* parent = handParent.Get()) object->transform()->SetParent(parent->transform(), false);
    object->SetActive(false);
}

void DenTutorialManager::ResetAnchors(engine::GameObject* object) { SetAnchors(object, 0.0f, 0.5f); }

// Equal minimum and maximum anchors pin the object to one point of its parent, and the same pivot
// with zero offset lays its matching point there. With (0, 0.5) its left middle meets the parent's
// left middle. Objects without a RectTransform are left alone.
void DenTutorialManager::SetAnchors(engine::GameObject* object, float x, float y) {
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    if (!rect) return;
    rect->SetAnchorMin({x, y});
    rect->SetAnchorMax({x, y});
    rect->SetPivot({x, y});
    rect->SetAnchoredPosition({0, 0});
}
