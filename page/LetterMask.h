#pragma once
// LetterMask: the painted-pixels record of a letter the child paints or traces (LetterPainter,
// LetterPainter_Tracing). A mask texture the pixel size of the letter's fill rectangle records what the brush
// has covered; the letter's fill picture decides which pixels count.
//
// - Paintable pixels are the fill sprite's texels with alpha > 0, counted over the sprite's rectangle; mask
//   pixel (x, y) stands for fill texel (x + rect x, y + rect y). A mask pixel whose fill texel lies outside
//   the fill texture is not paintable.
// - Stamp puts the brush (every brush texel with alpha > 0) centred on a position given in collider units
//   (0 to 2 across the letter's touch area each way) and answers how many paintable pixels it painted for
//   the first time; painting a pixel again adds nothing. Only the stamped rectangle is uploaded.
// - TouchOnLetter turns the primary pointer into that position when the pointer is over any collider
//   (any collider lets painting happen; a touch off the letter stamps off the mask and paints nothing).
// Main thread only.
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Image;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

class LetterMask {
public:
    // Makes the width x height mask (transparent) and counts the fill sprite's paintable texels.
    void Initialise(engine::Sprite* fillSprite, int width, int height);
    // The set-up both letter pages make when they come alive: the mask the size of fillRect over the fill
    // image's sprite, shown by maskImage at its native size, and the letter's touch area the mask's size.
    // Each of the four may be missing.
    void InitialiseShown(engine::Image* fillImage, engine::RectTransform* fillRect, engine::Image* maskImage,
                         engine::BoxCollider2D* outlineCollider);
    // Clears every mask pixel and uploads the mask.
    void Clear();
    // Destroys the mask texture (the owner is going away).
    void Release();
    // One brush stamp; the number of paintable pixels painted for the first time.
    int Stamp(const engine::Texture* brush, engine::Vector2 touchPosition);

    engine::Texture* texture() const { return mask_.Get(); }
    int fillPixelCount() const { return fillPixelCount_; }

    // The pointer's position on outlineCollider in collider units, when the pointer is held over a collider.
    static std::optional<engine::Vector2> TouchOnLetter(engine::Camera* camera, engine::BoxCollider2D* outlineCollider);

private:
    engine::Ref<engine::Texture> mask_;
    engine::Ref<engine::Sprite> fill_;
    int fillPixelCount_ = 0;
};
