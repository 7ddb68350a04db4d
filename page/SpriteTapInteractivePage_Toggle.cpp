/*
 * Alternates between two call lists through the toggle flag and picks one of two gates for a tap:
 * its own cooldown lock or the base class's overlap test. Both gates end in Action, which raises
 * one list and flips the flag. AddListener hooks the puzzle check to both lists, so each state
 * reports.
 */
#include "page/SpriteTapInteractivePage_Toggle.h"

#include "framework/GenericExtMethod.h"
#include "page/PuzzleBase.h"
#include "page/SubsceneGate.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tasks/Tasks.h"

void SpriteTapInteractivePage_Toggle::Awake() { subscene_gate::Follow(this); }

void SpriteTapInteractivePage_Toggle::Action() {
    if (toggle)
        OnTapSecond.Invoke();
    else
        OnTapFirst.Invoke();
    toggle = !toggle;
}

void SpriteTapInteractivePage_Toggle::OnPointerClick_CalledManually() {
    if (ToggleCooldown > 0.0f)
        ToggleWithCooldown();
    else
        SpriteTapBase::OnPointerClick_CalledManually();
}

void SpriteTapInteractivePage_Toggle::ToggleWithCooldown() {
    // A dropped tap returns before a timer is started and so doesn't lengthen the wait: with a
    // cooldown of 2, after a tap at 10, one at 11 is dropped and one at 13 counts.
    if (!isAllowToInvoke) return;
    Action();
    isAllowToInvoke = false;
    const engine::Ref<SpriteTapInteractivePage_Toggle> self(this);
    cooldown_ = engine::Tasks::Delay(ToggleCooldown, [self] {
        if (self) self->isAllowToInvoke = true;
    });
}

void SpriteTapInteractivePage_Toggle::TapFirstAction() {
    OnTapFirst.Invoke();
    // Sets the flag instead of flipping it, so calling this twice raises OnTapFirst twice and the
    // next tap still raises OnTapSecond.
    toggle = true;
}

void SpriteTapInteractivePage_Toggle::TapSecondAction() {
    OnTapSecond.Invoke();
    toggle = false;
}

void SpriteTapInteractivePage_Toggle::AddListener(PuzzleBase* puzzleBase) {
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    const engine::Ref<SpriteTapInteractivePage_Toggle> self(this);
    const auto report = [puzzle, self] {
        if (puzzle && self) puzzle->CheckState(self->transform());
    };
    OnTapFirst.AddListener(report);
    OnTapSecond.AddListener(report);
}

void SpriteTapInteractivePage_Toggle::SetInteractable(bool isTrue) { GenericExtMethod::SetInteractable(this, isTrue); }

void SpriteTapInteractivePage_Toggle::Fields(engine::FieldVisitor& visitor) {
    SpriteTapBase::Fields(visitor);
    visitor.Field("ToggleCooldown", ToggleCooldown);
    visitor.Field("OnTapFirst", OnTapFirst);
    visitor.Field("OnTapSecond", OnTapSecond);
    visitor.Field("toggle", toggle);
}

void SpriteTapInteractivePage_Toggle::RegisterMethods() {
    using engine::MethodRegistry;
    using Self = SpriteTapInteractivePage_Toggle;
    // ToggleManually goes straight to Action, so a call by that name passes through neither the
    // cooldown nor the overlap test.
    static const bool registered = MethodRegistry::Register<Self>("ResetToggle", &Self::ResetToggle) &&
                                   MethodRegistry::Register<Self>("ToggleManually", &Self::ToggleManually) &&
                                   MethodRegistry::Register<Self>("TapFirstAction", &Self::TapFirstAction) &&
                                   MethodRegistry::Register<Self>("TapSecondAction", &Self::TapSecondAction) &&
                                   MethodRegistry::Register<Self>("SetInteractable", &Self::SetInteractable);
    (void)registered;
}
