#pragma once
// LayerMask: a set of the 32 layers (bit n = layer n) and the table of layer names.
//
// - The names table starts as the engine defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
//   4 "Water", 5 "UI"; the rest are unnamed. The app may name more at start-up (SetLayerName).
// - GetMask("Water", "UI") gives the mask of the named layers; a name nobody gave is skipped with a
//   warning. NameToLayer gives -1 for an unknown name, LayerToName "" for an unnamed or bad layer.
// - A LayerMask converts to and from int, so it goes wherever a query takes a layer mask. In a
//   component's Fields declare its value: v.Field("layerMask", layerMask.value).
// - Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static int GetMask(std::initializer_list<std::string_view> names);

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer (0..31); an empty name unnames it. A bad layer logs an error and changes nothing.
    static void SetLayerName(int layer, std::string name);
    // Back to the default names (for tests).
    static void ResetLayerNames();
};

}  // namespace engine
