/*
 * Runs a camera's picture through the enabled effects on its object. ApplyToCamera reads the
 * output back, cuts out the viewport, passes it from effect to effect in two swapped buffers and
 * draws the result over the same area. Enabling or disabling an effect asks for a frame, since
 * either changes the picture.
 */
#include "platform/render/ImageEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"

namespace engine {

ImageEffect::~ImageEffect() = default;

void ImageEffect::OnEnable() { Redraw::Request(); }
void ImageEffect::OnDisable() { Redraw::Request(); }

void ImageEffect::Blit(const EffectImage& source, EffectImage& destination, const EffectMaterial* material, int pass) {
    if (material) {
        material->Run(source, destination, pass);
        return;
    }
    // Copies the size along with the pixels.
    destination = source;
}

void ImageEffect::ApplyToCamera(Renderer2D& renderer, const Camera& camera) {
    std::vector<ImageEffect*> effects;
    for (ImageEffect* effect : camera.gameObject()->GetComponents<ImageEffect>())
        if (effect->isActiveAndEnabled()) effects.push_back(effect);
    // Leaves before the read-back, so a camera without active effects does not pay for one.
    if (effects.empty()) return;

    const Rect view = camera.pixelRect();
    const int outW = renderer.outputWidth(), outH = renderer.outputHeight();
    // Rounds outward so that partly covered pixels are included: x 10.4 with width 20.2 gives 10
    // to 31. Clamping to the output keeps the copy below within the buffer; a viewport wholly
    // outside it ends at the check after these lines.
    const int x0 = std::clamp(static_cast<int>(std::floor(view.x)), 0, outW);
    const int y0 = std::clamp(static_cast<int>(std::floor(view.y)), 0, outH);
    const int x1 = std::clamp(static_cast<int>(std::ceil(view.x + view.width)), 0, outW);
    const int y1 = std::clamp(static_cast<int>(std::ceil(view.y + view.height)), 0, outH);
    if (x1 <= x0 || y1 <= y0) return;

    // The viewport, bottom row first, out of the output (top row first).
    const std::vector<std::uint8_t> topFirst = renderer.ReadPixels();
    if (topFirst.size() != static_cast<size_t>(outW) * outH * 4) return;
    EffectImage a, b;
    a.width = x1 - x0;
    a.height = y1 - y0;
    a.pixels.resize(static_cast<size_t>(a.width) * a.height);
    for (int row = 0; row < a.height; ++row) {
        // With outH 100 and y0 20, row 0 is read from output row 79.
        const int outputRow = outH - 1 - (y0 + row);
        std::memcpy(&a.pixels[static_cast<size_t>(row) * a.width],
                    topFirst.data() + (static_cast<size_t>(outputRow) * outW + x0) * 4,
                    static_cast<size_t>(a.width) * 4);
    }
    // After each swap `a` holds the newest result, so it is the final picture when the loop ends.
    // From the second effect on, `b` arrives holding older pixels, not cleared ones.
    for (ImageEffect* effect : effects) {
        b.width = a.width;
        b.height = a.height;
        b.pixels.resize(a.pixels.size());
        effect->ProcessImage(a, b);
        std::swap(a, b);
    }

    // The last effect keeps the upload texture between frames, so it is resized only when the
    // viewport size changes.
    ImageEffect& last = *effects.back();
    // Drawn 1:1, so its filter never matters (and setting one would ask for a frame).
    if (!last.output_) last.output_ = std::make_unique<Texture>(a.width, a.height);
    if (last.output_->width() != a.width || last.output_->height() != a.height)
        last.output_->Reinitialize(a.width, a.height);
    last.output_->SetPixels32(a.pixels);
    last.output_->ApplyForThisFrame();
    const BlendMode before = renderer.blendMode();
    // The picture already contains what lies beneath it, so it must replace those pixels and not
    // blend with them. The previous mode is put back for later drawing.
    renderer.SetBlendMode(BlendMode::None);
    renderer.DrawTexture(last.output_.get(), Rect(static_cast<float>(x0), static_cast<float>(y0),
                                                  static_cast<float>(a.width), static_cast<float>(a.height)));
    renderer.SetBlendMode(before);
}

}  // namespace engine
