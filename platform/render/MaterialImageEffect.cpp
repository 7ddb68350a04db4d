/*
 * Chains the passes of one material over the picture, using a scratch image so that each pass
 * after the first reads the result of the one before.
 */
#include "platform/render/MaterialImageEffect.h"

namespace engine {

void MaterialImageEffect::ProcessImage(const EffectImage& source, EffectImage& destination) {
    EffectMaterial* m = material.Get();
    if (!m) {
        destination.pixels = source.pixels;
        return;
    }
    std::vector<int> order = passes;
    if (order.empty())
        for (int i = 0; i < m->passCount(); ++i) order.push_back(i);
    if (order.empty()) {
        destination.pixels = source.pixels;
        return;
    }
    Blit(source, destination, m, order[0]);
    for (size_t i = 1; i < order.size(); ++i) {
        // Hands the last result over as the next source without copying pixels. With passes {2,
        // 0}, pass 2 fills `destination`, the swap moves that to `scratch_`, and pass 0 reads it
        // from there.
        std::swap(destination, scratch_);
        Blit(scratch_, destination, m, order[i]);
    }
}

void MaterialImageEffect::Fields(FieldVisitor& visitor) {
    ImageEffect::Fields(visitor);
    visitor.Field("material", material);
    visitor.Field("passes", passes);
}

}  // namespace engine
