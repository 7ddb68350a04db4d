#pragma once
// MaterialImageEffect: an image effect that runs the camera's picture through passes of one material, in
// the order `passes` lists them (empty: every pass of the material in order). Without a material the
// picture is left as it is. See ImageEffect for when it runs and what it costs.
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/engine/Ref.h"
#include "platform/render/ImageEffect.h"

namespace engine {

class MaterialImageEffect : public ImageEffect {
public:
    Ref<EffectMaterial> material;
    std::vector<int> passes;

    void ProcessImage(const EffectImage& source, EffectImage& destination) override;
    void Fields(FieldVisitor& visitor) override;

private:
    EffectImage scratch_;
};

}  // namespace engine
