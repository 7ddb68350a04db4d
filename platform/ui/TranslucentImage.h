#pragma once
// TranslucentImage: a panel that shows, blurred, whatever was drawn behind it (the world and the UI drawn
// before it), tinted by its colour: color's RGB is the tint, its alpha how much of the tint covers the
// blur (0: the plain blur). The sprite, when set, shapes the panel: the blur shows where the sprite is
// opaque (a rounded sprite makes a rounded panel); without one the whole rectangle shows.
//
// - The blur settings come from source, else the first TranslucentImageSource in the loaded scenes, else
//   built-in ones (radius 16, 2 iterations, downsample 4).
// - The blur is made while the frame is drawn, from its pixels: it costs a read-back and a small upload on
//   each drawn frame the panel is on screen, and never asks for frames itself.
// - A rotated panel blurs its screen bounding box. Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TranslucentImageSource.h"

namespace engine {

class TranslucentImage : public Graphic {
public:
    TranslucentImage();
    ~TranslucentImage() override;

    Ref<Sprite> sprite;
    Ref<TranslucentImageSource> source;

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    void Fields(FieldVisitor& visitor) override;

private:
    std::unique_ptr<Texture> blurred_;
};

}  // namespace engine
