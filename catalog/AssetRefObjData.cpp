#include "catalog/AssetRefObjData.h"

#include "catalog/AssetRefLoader.h"
#include "platform/engine/Routine.h"

void AssetRefObjData::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("assets", assets);
    visitor.Field("references", references);
}

void AssetRefObjData::Start() {
    references.push_back(assets);
    StartCoroutine(LoadandWaitUntilCompleted());
}

engine::Routine AssetRefObjData::LoadandWaitUntilCompleted() {
    StartCoroutine(AssetRefLoader::CreateAssetsAddList<engine::Texture>(references, completedObjs));
    co_await engine::NextFrame{};
}
