#pragma once
// SpriteTapInteractivePage: a tappable sprite that answers a puzzle. The front-most tap counts only while the
// step master's 2D raycaster is on (screen touch allowed): it marks the part tapped (isTriggerOnce) and raises
// OnSingleTap, which reports to the puzzle. Its colliders follow the master's interactive and narrated
// subscenes. A progression card naming this part and no puzzle is told at every tap.
// Main thread only.
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "platform/engine/CallList.h"
#include "story/SceneBasicAnimation.h"

class StoryStepMaster;

class SpriteTapInteractivePage : public SceneBasicAnimation, public IPuzzleComponent, public IInteractable {
public:
    SpriteTapInteractivePage() { OptOutOfFrameCalls(); }

    engine::CallList OnSingleTap{this};
    bool isTriggerOnce = false;
    engine::Ref<StoryStepMaster> stepMaster;

    void OnPointerClick_CalledManually();
    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* script) override;
    void SetInteractable(bool isTrue) override;
    void SetInteractableInChilds(bool isTrue);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
