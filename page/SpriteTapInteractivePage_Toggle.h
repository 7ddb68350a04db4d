#pragma once
// SpriteTapInteractivePage_Toggle: a front-most tap that answers a puzzle in two alternating states: the
// first accepted tap raises OnTapFirst, the next OnTapSecond, and so on; both report to the puzzle.
//
// - With ToggleCooldown > 0 a tap is accepted only when the last accepted one is at least that long ago
//   (game time, whatever AllowOverlap and the playing presets say); without it the base's overlap test holds.
// - Its colliders follow the step master's interactive and narrated subscenes.
// Main thread only.
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "page/SpriteTapBase.h"
#include "platform/engine/CallList.h"
#include "platform/tasks/TaskHandle.h"

class SpriteTapInteractivePage_Toggle : public SpriteTapBase, public IPuzzleComponent, public IInteractable {
public:
    float ToggleCooldown = 0.0f;
    engine::CallList OnTapFirst{this};
    engine::CallList OnTapSecond{this};
    bool toggle = false;
    bool isAllowToInvoke = true;

    void Action() override;
    void OnPointerClick_CalledManually() override;
    void ToggleWithCooldown();
    void ResetToggle() { toggle = false; }
    void ToggleManually() { Action(); }
    void TapFirstAction();
    void TapSecondAction();

    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*script*/) override {}
    void SetInteractable(bool isTrue) override;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    engine::TaskHandle cooldown_;
};
