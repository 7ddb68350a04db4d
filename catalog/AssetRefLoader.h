#pragma once
// AssetRefLoader: helpers that bring assets in through the content-bundle system by reference and collect
// the results.
//
// - Each helper is a routine: start it on a component (StartCoroutine) or co_await it from another one.
//   An instantiation makes a copy of the referenced template without a parent, in local space
//   (engine::ContentSystem::InstantiateAsync), waits for it and appends the created object to the list
//   when it is a T, otherwise an empty entry (also when the instantiation failed; nothing is logged here,
//   the content system logs its own failures).
// - CreateAssetsAddList instantiates strictly one after another, in list order.
// - NOTE: the list is held by reference while the routine runs: it must outlive the routine. Keep it in
//   the component the routine runs on, which stops the routine when it goes.
// - Main thread only.
#include <memory>
#include <vector>

#include "catalog/AssetReference.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/ContentSystem.h"

class AssetRefLoader : public engine::ScriptBehaviour {
public:
    AssetRefLoader() { OptOutOfFrameCalls(); }

    template <class T>
    static engine::Routine CreateAssetAddList(AssetReference reference, std::vector<engine::Ref<T>>& completedObjs) {
        static_assert(std::is_base_of_v<engine::Object, T>, "the list holds engine objects");
        const engine::ContentSystem::InstanceHandle handle = engine::ContentSystem::InstantiateAsync(reference.key);
        co_await std::static_pointer_cast<engine::AsyncOperation>(handle);
        engine::Object* created = handle->result().Get();
        completedObjs.push_back(engine::Ref<T>(dynamic_cast<T*>(created)));
    }

    template <class T>
    static engine::Routine CreateAssetsAddList(std::vector<AssetReference> references,
                                               std::vector<engine::Ref<T>>& completedObjs) {
        for (const AssetReference& reference : references) co_await CreateAssetAddList<T>(reference, completedObjs);
    }
};
