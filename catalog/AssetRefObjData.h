#pragma once
// AssetRefObjData: a scene component that brings in the asset its `assets` reference names through the
// content-bundle system when it first runs.
//
// - At its first frame it appends `assets` to `references` and starts instantiating every reference in
//   order (AssetRefLoader::CreateAssetsAddList); the results go to completedObjs, an empty entry for
//   anything that is not a texture (a template's copy is a game object). The instantiations go on after
//   LoadandWaitUntilCompleted has ended and stop when this component goes.
// - Main thread only.
#include <vector>

#include "catalog/AssetReference.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Texture.h"

namespace engine {
class Routine;
}

class AssetRefObjData : public engine::ScriptBehaviour {
public:
    AssetRefObjData() { OptOutOfFrameCalls(); }

    // The referenced picture to bring in (set in the scene).
    AssetReference assets;
    // The references to instantiate, in order.
    std::vector<AssetReference> references;
    // The instantiated results, in order (run time; nothing reads them).
    std::vector<engine::Ref<engine::Texture>> completedObjs;

    engine::Routine LoadandWaitUntilCompleted();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
