#pragma once
// SoftwareBlitter: draws texture rectangles, colour rectangles and textured or plain triangles straight into a
// 32-bit SDL surface. Renderer2D uses it on SDL's software renderer, whose own tinted, blended and scaled copies
// cost several times more per pixel (a full-screen translucent glow alone took a third of a frame at 60 Hz) and
// whose triangles and turned copies go through a temporary surface each.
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
// - Triangles: a pixel is drawn when its centre lies inside (corners snapped to 1/256 of a pixel), with
//   the top-left rule on the edges, so triangles sharing an edge (a quad's two halves, a mesh) draw each
//   pixel of it once. The texture coordinate and the colour are interpolated at the pixel centre from
//   the corners (affine); nearest picks the texel under it, linear mixes the four around it as the linear
//   copy does (across, then down, clamped to the sampled window), so a straight quad drawn as triangles
//   gives the copy's picture (to the bit unscaled, within a level scaled). Every value is worked out per
//   pixel from the corners alone, never stepped from the clip's edge: a pixel is the same under any clip.
// - The caller flushes SDL's queued drawing before and nothing here touches SDL's state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/store/Math.h"

struct SDL_Surface;

namespace engine {

struct BlitRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const BlitRect&) const = default;
};

// Which picture a copy draws, for ScaledPictureCache: its owner's id (unique while the owner lives) and the
// version of its pixels (bumped whenever they change). An id of 0 keeps nothing.
struct PictureId {
    int id = 0;
    std::uint64_t version = 0;
};

// Scaled pictures kept between linearly scaled copies: a picture stretched to one size (before its tint),
// over the part of the destination the target shows, so that the next copy at that size (the same frame's
// other clipped pieces of it, or the next frame's where only its tint or what lies below changed: a
// pulsing glow) blends the kept texels instead of stretching them again. Only large copies are kept (at
// least a sixteenth of the target), at most two; a picture is matched by its id, version, pixels, source
// rectangle, destination size and mirroring, so a changed picture or size is scaled afresh. The pixels
// drawn are the same bytes as without the cache. Of smaller pictures (a moving character's parts, copied
// every frame) it keeps where each source row's texels with some alpha begin and end, matched the same way.
class ScaledPictureCache {
public:
    ScaledPictureCache();
    ~ScaledPictureCache();
    ScaledPictureCache(const ScaledPictureCache&) = delete;
    ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;

    // Forgets what is kept of one picture (it went away, so its id may not name it any more).
    void Forget(int pictureId);
    void Clear();
    std::size_t pictures() const { return entries_.size(); }
    // Memory held by the kept texels.
    std::size_t bytes() const;
    // Copies drawn from kept texels, and copies that scaled their picture into the cache.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    // Where a blended, linearly scaled copy of the picture into destination can change the target, when it
    // is kept at that size over all of visible (destination's part the copy shows): bands of rows, each as
    // wide as the kept texels with some alpha in its rows, in the target's pixels, appended to bands (a round
    // glow's clear corners are left out). False, and nothing appended, when it is not kept so.
    bool AlphaBands(PictureId picture, const Color32* pixels, int width, BlitRect source, BlitRect destination,
                    bool flipX, bool flipY, BlitRect visible, std::vector<BlitRect>& bands) const;

    struct Entry;       // the blitter's own
    struct RowExtents;  // the blitter's own

private:
    friend class SoftwareBlitter;
    std::vector<std::unique_ptr<Entry>> entries_;          // the most recently used first
    std::vector<std::unique_ptr<RowExtents>> rowExtents_;  // the same
    std::uint64_t hits_ = 0, misses_ = 0;
};

// One corner of a triangle the blitter draws: position in the target's pixels (top-left origin, y down,
// fractions kept), colour (modulates the texel as a tint), texture coordinate in texels from the
// texture's bottom-left ((0, 0) its bottom-left corner, (width, height) its top-right one).
struct BlitVertex {
    float x = 0.0f, y = 0.0f;
    Color32 color{255, 255, 255, 255};
    float s = 0.0f, t = 0.0f;
};

class SoftwareBlitter {
public:
    enum class Mode { Opaque, Blend };

    static bool Supports(const SDL_Surface* surface);

    // Draws the source texels (bottom-left origin in a width x height bottom-row-first image) into
    // destination, tinted. With under, the caller promises the clip holds nothing it needs: the result is
    // that of an opaque Fill of the clip with *under followed by this copy, each pixel written once and
    // none read (a background colour and the picture over it in one pass). With cache and a picture id, a
    // large linearly scaled copy keeps and reuses the scaled texels (see ScaledPictureCache).
    static void Copy(SDL_Surface* target, BlitRect clip, const Color32* pixels, int width, int height, BlitRect source,
                     BlitRect destination, bool flipX, bool flipY, Color32 tint, Mode mode, bool linear,
                     const Color32* under = nullptr, ScaledPictureCache* cache = nullptr, PictureId picture = {});
    // Triangles (indices three at a time; empty: the vertices three at a time) textured from a width x height
    // bottom-row-first image, or in plain colour when pixels is nullptr. Texels are sampled within window
    // (bottom-left origin, cut to the image; empty: the whole image), clamped at its edges. Out-of-range
    // indices, a corner that is not a number and a triangle of no area draw nothing of that triangle.
    static void Triangles(SDL_Surface* target, BlitRect clip, const Color32* pixels, int width, int height,
                          BlitRect window, std::span<const BlitVertex> vertices, std::span<const int> indices,
                          Mode mode, bool linear);
    // A rectangle of one colour; Blend mixes it over what is there.
    static void Fill(SDL_Surface* target, BlitRect clip, BlitRect destination, Color32 color, Mode mode);
};

}  // namespace engine
