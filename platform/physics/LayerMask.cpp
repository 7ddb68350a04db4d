/*
 * Translates between layer names and bit masks through one table of 32 names shared by the whole
 * process. GetMask looks up each name with NameToLayer, so renaming a layer affects later lookups
 * but not masks already built.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;

std::array<std::string, kLayerCount> DefaultNames() {
    std::array<std::string, kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, kLayerCount>& Names() {
    // Filled on first use, so the table is ready even when another static initialiser asks for it.
    static std::array<std::string, kLayerCount> names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning(fmt::format("LayerMask: no layer is named '{}'; left out of the mask", name));
            continue;
        }
        // The shift is unsigned so that layer 31 can use the top bit. With the default names,
        // "Water" and "UI" give 16 | 32 = 48.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    // The lowest layer wins when two share a name.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError(fmt::format("LayerMask: layer {} is outside 0..31; '{}' not named", layer, name));
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
