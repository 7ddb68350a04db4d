#pragma once
// Texture: an RGBA image asset (8 bits a channel) kept on the CPU, with a GPU copy made on demand for each
// renderer that draws it.
//
// What a caller must know:
// - Pixel coordinates have (0, 0) at the BOTTOM-LEFT pixel, y up, in GetPixel/SetPixel/GetPixels32 (the
//   pixel arrays are bottom row first). Image files and SDL surfaces are top row first; the constructors
//   and encoders below flip for you.
// - SetPixel/SetPixels32/Fill change the CPU copy only. Apply() makes the change visible: the GPU copy of
//   every renderer is refreshed the next time it draws the texture, and a redraw is requested. Only the
//   bounding rectangle of the texels changed since a copy was last refreshed is uploaded (SetPixel marks
//   its texel; SetPixels32, Fill and image loads mark the whole texture), so a painter's small stamp costs
//   little on a large canvas.
// - Out-of-range coordinates: GetPixel clamps to the edge, SetPixel ignores the write.
// - Textures are Objects. Make one at run time with Texture::Create (owned by Assets), or load one with
//   Resources::Load<Texture>("path") (owned by the Resources cache). Decode/FromFile give an unowned one
//   for a loader or a cache of your own.
// - filterMode picks nearest or linear sampling when scaled; wrapMode is recorded only: SDL_Renderer
//   clamps UVs, so Repeat is not drawn as a repeat.
// - Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer2D;
class Sprite;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Object {
public:
    // A width x height texture of transparent black. Sizes below 1 become 1.
    Texture(int width, int height);
    // From CPU pixels, RGBA bytes, rows top row first (as SDL surfaces and image files hold them), each
    // row pitchBytes long (0: width * 4). This is how text glyph images become textures.
    Texture(int width, int height, const std::uint8_t* rgbaTopRowFirst, int pitchBytes = 0);
    ~Texture() override;

    // Run-time texture owned by Assets (destroy with Object::Destroy).
    static Texture* Create(int width, int height);
    // From an SDL surface of any pixel format (converted to RGBA); nullptr (logged) if it cannot convert.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface);
    // PNG or JPEG bytes (SDL2_image). An error names what was wrong; nothing is logged.
    static Result<std::unique_ptr<Texture>> Decode(std::span<const std::uint8_t> bytes);
    static Result<std::unique_ptr<Texture>> FromFile(const std::filesystem::path& file);
    // Decodes PNG/JPEG bytes into an Assets-owned texture; nullptr and one log line when corrupt.
    static Texture* CreateFromImage(std::span<const std::uint8_t> bytes, std::string name = {});

    // Replaces size and pixels from PNG/JPEG bytes and applies; false (texture unchanged, one log line)
    // when the bytes do not decode.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2Int size() const { return {width_, height_}; }

    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color) { SetPixel(x, y, Color32(color)); }
    void SetPixel(int x, int y, Color32 color);
    // Bilinear sample at normalised (u, v), (0, 0) the bottom-left corner; clamped.
    Color GetPixelBilinear(float u, float v) const;

    // Bottom row first, width * height entries.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    std::vector<Color> GetPixels() const;
    // Needs exactly width * height entries; otherwise logs and changes nothing (returns false).
    bool SetPixels32(std::span<const Color32> pixels);
    bool SetPixels(std::span<const Color> pixels);
    void Fill(Color color);
    // Makes the CPU changes visible (see above).
    void Apply();
    // Apply without asking for a frame: for pictures made while a frame is drawn and drawn in that same
    // frame (effects' intermediate images), which would otherwise keep asking for frames.
    void ApplyForThisFrame();
    // Resizes to width x height of transparent black (like a fresh texture); call Apply after drawing.
    void Reinitialize(int width, int height);

    // A PNG file's bytes; empty on failure (logged).
    std::vector<std::uint8_t> EncodeToPNG() const;

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Bumped by Apply (and by anything that replaces the pixels); GPU copies compare against it.
    std::uint64_t contentVersion() const { return contentVersion_; }

    // A sprite covering the whole texture (pivot at the centre, 100 pixels per unit), made on first use
    // and owned by the texture. What "@path" to a plain image gives where a Sprite is wanted.
    Sprite* wholeSprite();

    // ---- for Renderer2D ----
    // The renderer's GPU copy, made or refreshed as needed; nullptr when SDL refuses.
    SDL_Texture* GpuTextureFor(Renderer2D& renderer);
    // The renderer is going away: forget (and free) its copy.
    void ReleaseGpuTexture(Renderer2D& renderer);
    // True while the CPU pixels are what the GPU copies show (no Set/Fill since the last Apply), so a
    // software drawing path may read GetPixels32 in place of the GPU copy.
    bool cpuPixelsApplied() const { return !unappliedChanges_; }
    // Texels sent to GPU copies since the texture was made (tests and benchmarks of region uploads).
    std::uint64_t uploadedTexels() const { return uploadedTexels_; }

private:
    // A rectangle of texels, inclusive bounds; empty when x1 < x0.
    struct TexelRegion {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool empty() const { return x1 < x0 || y1 < y0; }
        void Add(int x, int y);
        void Merge(const TexelRegion& other);
    };
    struct GpuCopy {
        Renderer2D* renderer;
        SDL_Texture* texture;
        std::uint64_t version;
        int width;
        int height;
        TexelRegion pending;  // changed since this copy was last refreshed
    };

    void MarkAllChanged();
    void Upload(GpuCopy& copy, const TexelRegion& region);

    void ReleaseAllGpuTextures();

    int width_ = 1;
    int height_ = 1;
    std::vector<Color32> pixels_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::uint64_t contentVersion_ = 1;
    bool unappliedChanges_ = false;
    TexelRegion changed_;  // changed since the last Apply
    std::uint64_t uploadedTexels_ = 0;
    std::vector<GpuCopy> gpuCopies_;
    std::unique_ptr<Sprite> wholeSprite_;
};

}  // namespace engine
