#pragma once
// SceneActivationScript: spreads the activation of heavy objects over frames: at its first frame it activates
// gameObjects in list order, one per frame (each at the end of its frame). Absent entries are skipped; the
// rest stops if this object is deactivated meanwhile.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class SceneActivationScript : public engine::ScriptBehaviour {
public:
    SceneActivationScript() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { StartCoroutine(ActivateOnePerFrame()); }

private:
    engine::Routine ActivateOnePerFrame();
};
