#pragma once
// marvolt::AssetTypeFilter: the asset type a load asks for: its name (part of operation keys) and a test
// of a loaded object. AssetTypeFilter::Of<T>() for an engine type; Any() accepts every object.
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/engine/Object.h"

namespace marvolt {

struct AssetTypeFilter {
    std::string name;
    std::function<bool(engine::Object*)> accepts;

    template <class T>
    static AssetTypeFilter Of(std::string typeName = typeid(T).name()) {
        return {std::move(typeName), [](engine::Object* object) { return dynamic_cast<T*>(object) != nullptr; }};
    }
    static AssetTypeFilter Any() {
        return {"Object", [](engine::Object* object) { return object != nullptr; }};
    }
};

}  // namespace marvolt
