/*
 * Publishes the magnifier's lens object and material through instance and looks up the image
 * effect they belong to. Awake sets instance and fills in a missing material; Start then finds the
 * effect and decides whether it begins switched off.
 */
#include "page/MagnifierModule.h"

#include "catalog/DataControllerSynopsisScene.h"
#include "page/MagnifyingGlass.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/EffectPasses.h"

void MagnifierModule::Awake() {
    instance = engine::Ref<MagnifierModule>(this);
    if (!magnifyingMaterial)
        magnifyingMaterial =
            engine::Ref<engine::EffectMaterial>(engine::EffectPasses::MakeLensMaterial("magnifyingMaterial"));
}

void MagnifierModule::Start() {
    // Looked up before the bundle check, so the controller is set for other classes even when no
    // bundle is selected.
    magniyingController = engine::Ref<MagnifyingGlass>(engine::FindObjectOfType<MagnifyingGlass>(true));
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        engine::Debug::LogError("MagnifierModule: no selected title to check the magnifier against");
        return;
    }
    if (bundle->ClassType() == BundleType::Picture && magniyingController) magniyingController->SetEnabled(false);
}

void MagnifierModule::OnDestroy() {
    // If a newer module has already taken over instance, destroying this one must not clear it.
    if (instance.Get() == this) instance = {};
}

void MagnifierModule::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("magniyingGlass", magniyingGlass);
    visitor.Field("magnifyingMaterial", magnifyingMaterial);
}
