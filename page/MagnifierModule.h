#pragma once
// MagnifierModule: the magnifier of the open picture book, made from the built-in template "magnifierModule". It
// holds the lens object the child drags (its first child marks the lens centre) and the lens material, and finds
// the scene's MagnifyingGlass on its first frame. The effect stays off at the start of a Picture bundle; without a
// selected bundle that is logged as an error. instance is the module of the open content until it is destroyed.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/EffectMaterial.h"

namespace engine {
class GameObject;
}
class MagnifyingGlass;

class MagnifierModule : public engine::ScriptBehaviour {
public:
    MagnifierModule() { OptOutOfFrameCalls(); }

    static inline engine::Ref<MagnifierModule> instance;

    engine::Ref<engine::GameObject> magniyingGlass;
    engine::Ref<MagnifyingGlass> magniyingController;
    // The lens material; one is made when the template names none.
    engine::Ref<engine::EffectMaterial> magnifyingMaterial;

    void Fields(engine::FieldVisitor& visitor) override;
    static void ResetForTests() { instance = {}; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerMagnifierModuleReset{engine::ResetStage::AppManagers, "MagnifierModule",
                                                                    &MagnifierModule::ResetForTests};
