/*
 * Turns finger movement into lost sprite alpha, one Update at a time, and reports when none is
 * left. Execute opens and closes the rubbing, Update fades while it is open, and the lambda added
 * by AddListener passes the end on to the puzzle. isDisabled then locks the part until
 * ResetPuzzlePart.
 */
#include "page/FadeOnRub.h"

#include <algorithm>

#include "page/PuzzleBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

void FadeOnRub::Awake() { spriteRender = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>()); }

void FadeOnRub::Execute(PointerState state) {
    if (state == PointerState::Enter) {
        isActive = true;
    } else if (state == PointerState::Exit) {
        isActive = false;
    }
}

float FadeOnRub::FadeFactor(float alpha) {
    if (alpha <= 0.05f) return 1500.0f;
    if (alpha <= 0.1f) return 50.0f;
    return 1.0f;
}

void FadeOnRub::Update() {
    if (!isActive || isDisabled || !spriteRender || engine::Input::touchCount() == 0) return;
    engine::Color colour = spriteRender->color();
    const float moved = engine::Input::GetTouch(0).deltaPosition.Magnitude();
    // With Intensity 0.1 and a 10 pixel move, alpha 1 drops by 1 x 10 x 0.1 x 0.1 = 0.1 to 0.9; at
    // alpha 0.05 the factor 1500 would take 150, and the max stops it at 0.
    const float alpha = std::max(0.0f, colour.a - FadeFactor(colour.a) * moved * Intensity * 0.1f);
    if (alpha == colour.a) return;
    // Snaps a tiny remainder to exactly 0, the value the completion test below compares against.
    colour.a = alpha <= 1e-5f ? 0.0f : alpha;
    spriteRender->SetColor(colour);
    if (colour.a == 0.0f) {
        // Set before the event goes out, so a handler that calls ResetPuzzlePart leaves the part
        // unlocked.
        isDisabled = true;
        Complete.Invoke(MessageState::Complete);
    }
}

void FadeOnRub::AddListener(PuzzleBase* puzzleBase) {
    engine::Ref<PuzzleBase> puzzle(puzzleBase);
    engine::Ref<FadeOnRub> self(this);
    Complete.AddListener([puzzle, self](MessageState) {
        if (puzzle && self) puzzle->CheckState(self->transform());
    });
}

void FadeOnRub::ResetPuzzlePart() {
    isDisabled = false;
    if (!spriteRender) return;
    engine::Color colour = spriteRender->color();
    colour.a = 1.0f;
    spriteRender->SetColor(colour);
}

void FadeOnRub::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Intensity", Intensity);
    visitor.Field("Complete", Complete);
    visitor.Field("isActive", isActive);
    visitor.Field("isDisabled", isDisabled);
}

void FadeOnRub::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<FadeOnRub>("ResetPuzzlePart", &FadeOnRub::ResetPuzzlePart);
    (void)registered;
}
