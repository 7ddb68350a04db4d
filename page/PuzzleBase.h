#pragma once
// PuzzleBase: the abstract puzzle of an interactive page. Page parts (IPuzzleComponent) register with a concrete
// puzzle and report to it with CheckState(part transform); the verdict leaves the puzzle only through its
// callbacks and scene events, which the scene wires to the story.
//
// - CheckState returns an empty result when a report is ignored (a repeat under SkipSameGuess), true when it is
//   judged correct, false when wrong or when the puzzle does not judge reports. A judging subclass calls
//   Check(part), then exactly one of Correct(part) or Wrong(part), then its completion.
// - Awake: every zone of triggerZones gets Init(this) in list order (so parts entering it ask this puzzle), then
//   OnInit. Start: OnStart when InitReset. A subclass that declares its own Awake or Start replaces the
//   base's unless it calls it (the answer puzzles call the base's Awake but not its Start).
// - Restart restarts only a solved puzzle; RestartForce always: OnStart (which raises ResetEvent), then OnReset.
// - Writing PuzzleProgress stores the value, then raises OnProgressChanged(GetPuzzleProgress()) when it has a
//   listener; a failure there is logged and the stored value stays.
// - Every callback (OnCorrect, OnWrong, OnCheck, OnReset, OnProgressChanged) runs its listeners inside a guard
//   (PuzzleCallback), and the scene events are call lists, which log a failing call: a bad listener never stops
//   the puzzle.
// - OnUpdate is a hook for subclasses with per-frame work; the base asks for no frames, so such a subclass
//   overrides Update to call it.
// Main thread only.
#include <optional>
#include <vector>

#include "page/PuzzleCallback.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}
class PuzzleComponent;
class TriggerZoneBase;

class PuzzleBase : public engine::ScriptBehaviour {
public:
    PuzzleBase() { OptOutOfFrameCalls(); }

    bool InitReset = true;
    bool SkipSameGuess = false;
    bool CheckAnswerManually = false;
    bool DisableObjectOnCorrect = false;
    bool RevertObjectPosOnWrong = false;
    std::vector<engine::Ref<TriggerZoneBase>> triggerZones;
    engine::CallList ResetEvent{this};
    engine::CallList OnPuzzleStart{this};
    float puzzleProgress = 0.0f;
    bool isCompleted = false;

    PuzzleCallback<engine::Transform*> OnCorrect{this, "OnCorrect"};
    PuzzleCallback<engine::Transform*> OnWrong{this, "OnWrong"};
    PuzzleCallback<engine::Transform*> OnCheck{this, "OnCheck"};
    PuzzleCallback<> OnReset{this, "OnReset"};
    PuzzleCallback<float> OnProgressChanged{this, "OnProgressChanged"};
    engine::CallListOf<engine::Transform*> OnActivePuzzleComponent{this};
    engine::CallListOf<engine::Transform*> OnInactivePuzzleComponent{this};

    virtual void OnInit() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnComplete() {}
    virtual void Correct(engine::Transform* obj);
    virtual void Wrong(engine::Transform* obj);
    virtual void Check(engine::Transform* obj);
    virtual void PuzzleStart();
    virtual std::optional<bool> CheckState(engine::Transform* obj);
    virtual void CheckAnswer() {}
    virtual void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) = 0;
    virtual float GetPuzzleProgress() = 0;
    virtual void Restart();
    virtual void RestartForce();

    float PuzzleProgress() const { return puzzleProgress; }
    void SetPuzzleProgress(float value);

    void Complete();
    void ResetAndStart();
    bool GetPuzzleState() const { return isCompleted; }
    void AddListenerOnObjActive(engine::Transform* puzzleComponent);
    void AddListenerOnObjInActive(engine::Transform* puzzleComponent);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Start() override;

    // For each part in order: its object's PuzzlePartCallback first, then every IPuzzleComponent of the object
    // in component order, each given AddListener(this). Absent parts are skipped.
    void RegisterParts(const std::vector<engine::Ref<engine::Transform>>& parts);
};
