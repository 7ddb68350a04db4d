/*
 * Provides the life cycle, restart and progress steps that concrete puzzles build on by overriding
 * virtual methods. Derived Awake methods call the one here and then pass their parts to
 * RegisterParts, which introduces the puzzle to the components on each part. The judging methods
 * do little more than raise one event until a subclass replaces them. The restart methods rely on
 * OnStart to clear state such as isCompleted, and raise OnReset after it. Progress is stored raw,
 * then reported as whatever GetPuzzleProgress makes of it.
 */
#include "page/PuzzleBase.h"

#include <exception>

#include <fmt/format.h>

#include "page/IPuzzleComponent.h"
#include "page/PuzzlePartCallback.h"
#include "page/TriggerZoneBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

// ---- life cycle ----

void PuzzleBase::Awake() {
    // Zones learn of their puzzle before OnInit runs, so OnInit can count on that link. Empty
    // entries are skipped.
    for (const auto& zone : triggerZones)
        if (TriggerZoneBase* target = zone.Get()) target->Init(this);
    OnInit();
}

void PuzzleBase::Start() {
    // PuzzleAnswer and PuzzleAnswerMultiple override Start without calling this one, so InitReset
    // has an effect only where this version is kept.
    if (InitReset) OnStart();
}

void PuzzleBase::RegisterParts(const std::vector<engine::Ref<engine::Transform>>& parts) {
    for (const auto& part : parts) {
        engine::Transform* transform = part.Get();
        // An empty slot in the list is allowed and skipped.
        if (!transform) continue;
        engine::GameObject* object = transform->gameObject();
        // One PuzzlePartCallback is used per object, but all of its IPuzzleComponents are. Nothing
        // filters duplicates, so a part listed twice gets this puzzle twice.
        if (auto* callback = object->GetComponent<PuzzlePartCallback>()) callback->AddListener(this);
        for (IPuzzleComponent* component : object->GetComponents<IPuzzleComponent>()) component->AddListener(this);
    }
}

// ---- judging ----

void PuzzleBase::Correct(engine::Transform* obj) { OnCorrect.Invoke(obj); }
void PuzzleBase::Wrong(engine::Transform* obj) { OnWrong.Invoke(obj); }
void PuzzleBase::Check(engine::Transform* obj) { OnCheck.Invoke(obj); }
void PuzzleBase::PuzzleStart() { OnPuzzleStart.Invoke(); }
// The default verdict is false rather than empty, so a PuzzleABCondition testing such a puzzle
// raises Wrong instead of nothing.
std::optional<bool> PuzzleBase::CheckState(engine::Transform* /*obj*/) { return false; }

// ---- restarting ----

void PuzzleBase::Restart() {
    // An unsolved puzzle keeps its state and OnReset is not raised; RestartForce leaves out this
    // test.
    if (!isCompleted) return;
    // State is cleared before OnReset, so its listeners see a puzzle that is ready to play again.
    OnStart();
    OnReset.Invoke();
}

void PuzzleBase::RestartForce() {
    OnStart();
    OnReset.Invoke();
}

void PuzzleBase::ResetAndStart() {
    // The forced form is used so that a half-played puzzle restarts too; OnPuzzleStart follows
    // OnReset.
    RestartForce();
    PuzzleStart();
}

void PuzzleBase::Complete() {
    // Marks the puzzle solved without judging any answer. There is no check for an earlier solve,
    // so a second call runs OnComplete again.
    isCompleted = true;
    if (!CheckAnswerManually) OnComplete();
}

// ---- progress ----

void PuzzleBase::SetPuzzleProgress(float value) {
    // Stored even when nobody listens, so a later GetPuzzleProgress can still use it.
    puzzleProgress = value;
    // Leaving early also avoids the log lines that GetPuzzleProgress writes in some subclasses
    // when no answers are set.
    if (OnProgressChanged.Empty()) return;
    // An exception while the progress is worked out or reported ends here, so the caller goes on:
    // PuzzleAnswerMultiple::Correct, for one, still has to deactivate the part.
    try {
        OnProgressChanged.Invoke(GetPuzzleProgress());
    } catch (const std::exception& e) {
        engine::Debug::LogException(
            fmt::format("PuzzleBase {}: the progress could not be reported: {}", gameObject()->Path(), e.what()));
    }
}

void PuzzleBase::AddListenerOnObjActive(engine::Transform* puzzleComponent) {
    // Raises the event for the given part; despite the method's name, no listener is added. The
    // inactive counterpart below works the same way.
    OnActivePuzzleComponent.Invoke(puzzleComponent);
}
void PuzzleBase::AddListenerOnObjInActive(engine::Transform* puzzleComponent) {
    OnInactivePuzzleComponent.Invoke(puzzleComponent);
}

// ---- scene data ----

void PuzzleBase::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("InitReset", InitReset);
    visitor.Field("SkipSameGuess", SkipSameGuess);
    visitor.Field("CheckAnswerManually", CheckAnswerManually);
    visitor.Field("DisableObjectOnCorrect", DisableObjectOnCorrect);
    visitor.Field("RevertObjectPosOnWrong", RevertObjectPosOnWrong);
    visitor.Field("triggerZones", triggerZones);
    visitor.Field("ResetEvent", ResetEvent);
    visitor.Field("OnPuzzleStart", OnPuzzleStart);
    visitor.Field("puzzleProgress", puzzleProgress);
    // The solved flag and the raw progress are visited along with the settings, so both can be
    // carried in scene data.
    visitor.Field("isCompleted", isCompleted);
    visitor.Field("OnActivePuzzleComponent", OnActivePuzzleComponent);
    visitor.Field("OnInactivePuzzleComponent", OnInactivePuzzleComponent);
}

void PuzzleBase::RegisterMethods() {
    using engine::MethodRegistry;
    // CheckAnswer and CheckState are virtual, so a call through these member pointers runs the
    // override of the actual puzzle type.
    static const bool registered =
        MethodRegistry::Register<PuzzleBase>("Restart", &PuzzleBase::Restart) &&
        MethodRegistry::Register<PuzzleBase>("RestartForce", &PuzzleBase::RestartForce) &&
        MethodRegistry::Register<PuzzleBase>("ResetAndStart", &PuzzleBase::ResetAndStart) &&
        MethodRegistry::Register<PuzzleBase>("PuzzleStart", &PuzzleBase::PuzzleStart) &&
        MethodRegistry::Register<PuzzleBase>("CheckAnswer", &PuzzleBase::CheckAnswer) &&
        MethodRegistry::Register<PuzzleBase>("Complete", &PuzzleBase::Complete) &&
        MethodRegistry::Register<PuzzleBase>("CheckState", &PuzzleBase::CheckState) &&
        MethodRegistry::Register<PuzzleBase>("AddListenerOnObjActive", &PuzzleBase::AddListenerOnObjActive) &&
        MethodRegistry::Register<PuzzleBase>("AddListenerOnObjInActive", &PuzzleBase::AddListenerOnObjInActive);
    (void)registered;
}
