/*
 * Connects a tapped sprite to whatever judges the tap. Awake fetches the step master, and the
 * click handler tests its raycaster and raises OnSingleTap. The two AddListener methods hang the
 * puzzle check or the progression card on that same list, so both hear of a tap only through
 * OnSingleTap.
 */
#include "page/SpriteTapInteractivePage.h"

#include "framework/GenericExtMethod.h"
#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleProgression.h"
#include "page/SubsceneGate.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/NamedCalls.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "story/StoryStepMaster.h"

void SpriteTapInteractivePage::Awake() { stepMaster = engine::Ref<StoryStepMaster>(subscene_gate::Follow(this)); }

void SpriteTapInteractivePage::OnPointerClick_CalledManually() {
    StoryStepMaster* master = stepMaster.Get();
    engine::Physics2DRaycaster* raycaster = master ? master->raycaster.Get() : nullptr;
    // Only a raycaster that exists and is disabled blocks the tap; without a master or a raycaster
    // the tap counts.
    if (raycaster && !raycaster->enabled()) return;  // screen touch is off
    // Set before the event because the progression listener reads it during the call and hands it
    // to UpdateProgress.
    isTriggerOnce = true;
    OnSingleTap.Invoke();
}

void SpriteTapInteractivePage::AddListener(PuzzleBase* puzzleBase) {
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    const engine::Ref<SpriteTapInteractivePage> self(this);
    OnSingleTap.AddListener([puzzle, self] {
        if (puzzle && self) puzzle->CheckState(self->transform());
    });
}

void SpriteTapInteractivePage::AddListenerPuzzleProgression(PuzzleComponent* script) {
    if (!script || !script->Data.puzzleComponent || script->Data.puzzleBase) return;
    const engine::Ref<SpriteTapInteractivePage> self(this);
    const engine::Ref<PuzzleComponent> card(script);
    OnSingleTap.AddListener([self, card] {
        if (self && card) card->UpdateProgress(self->isTriggerOnce);
    });
    // Nothing else in this class clears the flag, so without this hook a part would still be
    // marked as tapped after a reset. A card without a progression still gets the tap listener.
    if (PuzzleProgression* progression = script->puzzleProgression.Get())
        progression->OnReset.Add([self] {
            if (self) self->isTriggerOnce = false;
        });
}

void SpriteTapInteractivePage::SetInteractable(bool isTrue) { GenericExtMethod::SetInteractable(this, isTrue); }
void SpriteTapInteractivePage::SetInteractableInChilds(bool isTrue) {
    GenericExtMethod::SetInteractableInChildrens(this, isTrue);
}

void SpriteTapInteractivePage::Fields(engine::FieldVisitor& visitor) {
    SceneBasicAnimation::Fields(visitor);
    visitor.Field("OnSingleTap", OnSingleTap);
    visitor.Field("isTriggerOnce", isTriggerOnce);
}

void SpriteTapInteractivePage::RegisterMethods() {
    using engine::MethodRegistry;
    using Self = SpriteTapInteractivePage;
    static const bool registered =
        MethodRegistry::Register<Self>(engine::EngineMessages::PointerClickCalledManually,
                                       &Self::OnPointerClick_CalledManually) &&
        MethodRegistry::Register<Self>("SetInteractable", &Self::SetInteractable) &&
        MethodRegistry::Register<Self>("SetInteractableInChilds", &Self::SetInteractableInChilds);
    (void)registered;
}
