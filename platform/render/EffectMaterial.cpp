/*
 * Builds materials and runs their passes in software over whole images. Setters store named
 * parameters and ask for a redraw when a value really changes. Run sizes the destination, then
 * hands the chosen pass the material itself, so the pass reads its parameters back through the
 * getters.
 */
#include "platform/render/EffectMaterial.h"

#include <fmt/format.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Redraw.h"

namespace engine {

EffectMaterial* EffectMaterial::Create(std::string name, std::vector<Pass> passes) {
    auto material = std::make_unique<EffectMaterial>();
    material->SetName(std::move(name));
    material->passes_ = std::move(passes);
    return static_cast<EffectMaterial*>(Assets::Adopt(std::move(material)));
}

void EffectMaterial::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    Redraw::Request();
}

float EffectMaterial::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void EffectMaterial::SetVector(std::string_view name, Vector4 value) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    Redraw::Request();
}

Vector4 EffectMaterial::GetVector(std::string_view name, Vector4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

bool EffectMaterial::HasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || vectors_.find(name) != vectors_.end();
}

void EffectMaterial::Run(const EffectImage& source, EffectImage& destination, int pass) const {
    destination.width = source.width;
    destination.height = source.height;
    // A reused destination keeps its old pixels here, so a pass that skipped some would show stale
    // ones.
    destination.pixels.resize(source.pixels.size());
    // An empty std::function is caught too, since calling it would throw.
    if (pass < 0 || pass >= passCount() || !passes_[static_cast<size_t>(pass)]) {
        // One flag serves all bad numbers: after a warning for pass 7, a call with pass 9 stays
        // silent.
        if (!warnedBadPass_) {
            warnedBadPass_ = true;
            Debug::LogWarning(fmt::format("EffectMaterial '{}': no pass {} (it has {}); the image passes unchanged",
                                          name(), pass, passCount()));
        }
        destination.pixels = source.pixels;
        return;
    }
    passes_[static_cast<size_t>(pass)](*this, source, destination);
}

}  // namespace engine
