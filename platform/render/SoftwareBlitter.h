#pragma once
// SoftwareBlitter: draws texture rectangles and colour rectangles straight into a 32-bit SDL surface. Renderer2D
// uses it on SDL's software renderer, whose own tinted, blended and scaled copies cost several times more per
// pixel (a full-screen translucent glow alone took a third of a frame at 60 Hz).
//
// What a caller must know:
// - The arithmetic is that of SDL's software blitters: 8-bit colour and alpha modulation, then "over" with
//   integer division by 255 (Blend) or a plain store of the modulated texel (Opaque). A picture drawn here
//   matches SDL's own within rounding: to the bit where SDL uses its general blitter (tinted, or scaled with
//   nearest), within two levels where it takes its untinted shortcut or scales linearly.
// - Scaling: nearest samples the texel SDL's nearest scaler picks; linear interpolates the four texels around
//   each destination pixel's centre (straight, not premultiplied, alpha, as SDL does), clamped at the edges.
// - Rectangles are in the surface's pixels (top-left origin, y down), already rounded by the caller; clip
//   is in the same space. Texture pixels are bottom row first (as Texture keeps them) and the source
//   rectangle is measured from the texture's bottom-left, inside the texture.
// - Only surfaces of 4 bytes a pixel with 8-bit channels are supported: check Supports first.
// - The caller flushes SDL's queued drawing before and nothing here touches SDL's state.
#include <cstdint>

#include "platform/store/Math.h"

struct SDL_Surface;

namespace engine {

struct BlitRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class SoftwareBlitter {
public:
    enum class Mode { Opaque, Blend };

    static bool Supports(const SDL_Surface* surface);

    // Draws the source texels (bottom-left origin in a width x height bottom-row-first image) into
    // destination, tinted. With under, the caller promises the clip holds nothing it needs: the result is
    // that of an opaque Fill of the clip with *under followed by this copy, each pixel written once and
    // none read (a background colour and the picture over it in one pass).
    static void Copy(SDL_Surface* target, BlitRect clip, const Color32* pixels, int width, int height, BlitRect source,
                     BlitRect destination, bool flipX, bool flipY, Color32 tint, Mode mode, bool linear,
                     const Color32* under = nullptr);
    // A rectangle of one colour; Blend mixes it over what is there.
    static void Fill(SDL_Surface* target, BlitRect clip, BlitRect destination, Color32 color, Mode mode);
};

}  // namespace engine
