#pragma once
// JigsawPuzzleCallback: hands a JigsawPuzzleScene's events (found among its own object and children when it
// wakes) on to scene-wired calls: init, start and solution (OnPuzzleComplete). Complete() raises
// OnPuzzleComplete too. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class JigsawPuzzleScene;

class JigsawPuzzleCallback : public engine::ScriptBehaviour {
public:
    JigsawPuzzleCallback() { OptOutOfFrameCalls(); }

    engine::CallList OnPuzzleInit{this};
    engine::CallList OnPuzzleStart{this};
    engine::CallList OnPuzzleComplete{this};

    void Complete() { OnPuzzleComplete.Invoke(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<JigsawPuzzleScene> puzzle_;
    engine::Event<>::Token init_{}, start_{}, solved_{};
};
