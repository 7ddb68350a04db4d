#pragma once
// ImageEffect: the base of effects that rework a camera's picture after the camera has drawn its world
// (before the UI and overlays are drawn on top).
//
// - Every enabled ImageEffect on an enabled camera's object runs, in component order, on each drawn frame:
//   the first gets the camera's viewport as drawn so far (earlier cameras included where they show
//   through), each later one the previous one's result; the last result replaces the viewport.
// - ProcessImage(source, destination): destination arrives sized like source; an effect must write all of
//   it. The images are RGBA, bottom row first, in viewport pixels.
// - Effects are software passes: they cost a read-back and an upload of the viewport per drawn frame, and
//   nothing while no frame is drawn (they never ask for frames themselves).
// - Supported(): whether the renderer can run image effects (the software path always can).
// - Main thread only.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/EffectMaterial.h"
#include "platform/render/Texture.h"

namespace engine {

class Camera;
class Renderer2D;

class ImageEffect : public ScriptBehaviour {
public:
    ImageEffect() { OptOutOfFrameCalls(); }
    ~ImageEffect() override;

    static bool Supported() { return true; }

    virtual void ProcessImage(const EffectImage& source, EffectImage& destination) = 0;

    // Copies source into destination through pass `pass` of material (a plain copy without a material).
    static void Blit(const EffectImage& source, EffectImage& destination, const EffectMaterial* material, int pass);

    // ---- for RenderSystem: camera has just drawn its world into renderer ----
    static void ApplyToCamera(Renderer2D& renderer, const Camera& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<Texture> output_;
};

}  // namespace engine
