#pragma once
// Renderer2D: the one drawing API, over SDL_Renderer. Everything else (sprites, UI, text, overlays) draws
// through it.
//
// What a caller must know:
// - Coordinates are engine screen space: pixels, origin at the BOTTOM-LEFT of the output, y up. Texture
//   source rectangles and UVs are likewise measured from the texture's bottom-left. Only this class flips.
// - Rotation is in degrees, counter-clockwise (y up), about a pivot given in pixels from the destination
//   rectangle's bottom-left corner.
// - Two kinds, same calls: a window renderer (CreateForWindow) and a headless one (CreateHeadless) that
//   draws into an offscreen software surface; ReadPixels/SavePNG work on both (on a window, read before
//   Present: the back buffer is undefined after it).
// - Driver choice for windows: the software renderer (with SDL_HINT_FRAMEBUFFER_ACCELERATION=0) unless
//   ZORLA_RENDER_DRIVER names another SDL driver ("opengl", "opengles2", ...) — on the machines this app
//   is measured on GL is a software rasteriser and costs far more than SDL's own software path.
//   SDL_HINT_RENDER_DRIVER set by the user wins as well.
// - Clip rectangles nest: PushClipRect intersects with the current one; PopClipRect restores it. An empty
//   intersection draws nothing. Every Push needs its Pop within the frame; Clear() resets the stack.
// - Masks: DrawMasked clips the drawing to a screen rectangle (inside) or to everything outside it
//   (drawing up to four times with complementary clips). NOTE: only rectangular masks are exact; a sprite
//   mask is approximated by its screen bounding rectangle (no per-pixel alpha cut-out).
// - The blend mode applies to the following calls until changed; Clear() restores Alpha.
// - Cheap paths, same pictures (within rounding): draws whose alpha is zero (Alpha, Additive) are skipped; a
//   one-texel texture drawn unrotated is a fill; two triangles on a straight rectangle with one colour are a
//   fill (no texture) or a copy. On SDL's software renderer copies (turned ones as two triangles), fills
//   and triangles in Alpha or None are drawn by SoftwareBlitter straight into the target, from the
//   texture's CPU pixels once applied; SDL draws the other blend modes, lines and outlines.
// - Partial redraw (SDL's software renderer): from Clear to Present (or ReadPixels) the calls are recorded,
//   not drawn; at Present the list is compared with the previous frame's, and only the areas where a call
//   differs (its old and its new bounds, less what unchanged opaque calls above it cover) are drawn again,
//   every call clipped to them, over the picture the last frame left; there a call the blitter draws is
//   skipped where a later one sets every pixel whatever lies below (an opaque fill, an unturned one-texel
//   texture or copy without blending). Straight copies and fills compare by what they are drawn with (whole
//   pixels, 8-bit colour), so a glow that fades by less than a colour step is not drawn again. The picture is the
//   one a full redraw gives, to the byte: the blitter's calls (fills, copies turned or not, triangles) give
//   the same pixels under any clip, and calls drawn by SDL itself (lines, outlines, additive and multiply,
//   a texture whose changes are not applied) are redrawn whole or not at all. A frame is drawn whole after a
//   resize, InvalidateFrame (the window was exposed), a texture changed after it was drawn in the same
//   frame, or calls made without a Clear. Drawing goes straight through, as before, on other drivers or
//   with ZORLA_REDRAW=full; ZORLA_REDRAW=check draws every partial frame again whole and compares (a
//   difference is logged and ends the process with status 70: a test hook). A window is then shown only the
//   areas drawn since it was last shown (all of it after a whole frame), so the display server copies less.
// - Main thread only. Textures upload lazily on first draw and again after Texture::Apply.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/SoftwareBlitter.h"
#include "platform/store/Math.h"
#include "platform/store/Result.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_FRect;

namespace engine {

class Texture;

enum class BlendMode { None, Alpha, Additive, Multiply };

// One corner of a triangle: screen position (pixels, bottom-left origin), colour (multiplied with the
// texture), texture coordinate (0..1, (0, 0) the texture's bottom-left).
struct Vertex2D {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

class Renderer2D {
public:
    enum class Kind { Window, Headless };

    // An offscreen RGBA surface of width x height (at least 1 x 1) with SDL's software renderer.
    static Result<std::unique_ptr<Renderer2D>> CreateHeadless(int width, int height);
    // A renderer for an existing window (driver chosen as described above).
    static Result<std::unique_ptr<Renderer2D>> CreateForWindow(SDL_Window* window);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    Kind kind() const { return kind_; }
    bool headless() const { return kind_ == Kind::Headless; }
    // The SDL driver name ("software", "opengl", ...).
    const std::string& driverName() const { return driverName_; }

    int outputWidth() const;
    int outputHeight() const;
    Vector2Int outputSize() const { return {outputWidth(), outputHeight()}; }
    // Headless: replaces the surface (contents cleared). Window: nothing (the window's size rules).
    Status Resize(int width, int height);

    // Fills the whole output (ignoring clips) and resets clip stack and blend mode.
    void Clear(Color color);

    // Draws source (texture pixels; width/height 0 means the whole texture) into destination.
    void DrawTexture(Texture* texture, Rect sourcePixels, Rect destination, float rotationDegrees = 0.0f,
                     Vector2 pivotInDestination = {}, Color tint = Color::White(), bool flipX = false,
                     bool flipY = false);
    void DrawTexture(Texture* texture, Rect destination, Color tint = Color::White()) {
        DrawTexture(texture, Rect(), destination, 0.0f, {}, tint);
    }
    // 9-slice: border (left, bottom, right, top) in source pixels stays borderScale destination pixels per
    // source pixel (1: corners unscaled); edges stretch along one axis, the centre along both. When the
    // destination is smaller than the borders they shrink proportionally.
    void DrawNineSlice(Texture* texture, Rect sourcePixels, Vector4 border, Rect destination,
                       Color tint = Color::White(), bool fillCenter = true, float borderScale = 1.0f);
    // Triangles; texture may be nullptr for plain colour. Empty indices: the vertices are taken three at a
    // time. Out-of-range indices or a corner not a number drop the call (logged once each). The blitter
    // draws them on the software renderer in Alpha or None (nearest or linear as the texture's filter
    // says), SDL_RenderGeometry otherwise.
    // NOTE: SDL's own triangle filler samples a 2x2 texture as one texel; 1x1 and 3x3 or larger are fine.
    // Where SDL draws them, keep tiny textures drawn this way solid, or draw them with DrawTexture.
    void DrawGeometry(Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices = {});
    void FillRect(Rect rect, Color color);
    // A one-pixel outline.
    void DrawRect(Rect rect, Color color);
    void DrawLine(Vector2 from, Vector2 to, Color color);

    void PushClipRect(Rect rect);
    void PopClipRect();
    // The current clip in screen space; the whole output when none is pushed.
    Rect currentClipRect() const;
    bool clipIsEmpty() const;

    // Runs draw clipped to mask (visibleInside) or to the area outside it; see the note above.
    void DrawMasked(Rect mask, bool visibleInside, const std::function<void()>& draw);

    void SetBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode blendMode() const { return blendMode_; }

    // Shows the frame (window); for headless it only counts.
    void Present();

    // The output as RGBA bytes, top row first (as in an image file), outputWidth * outputHeight * 4.
    std::vector<std::uint8_t> ReadPixels();
    // One output pixel at engine coordinates (bottom-left origin); transparent black outside.
    Color32 ReadPixel(int x, int y);
    // The output as a PNG file's bytes / written to path (atomically: temporary file, then rename).
    std::vector<std::uint8_t> EncodePNG();
    Status SavePNG(const std::filesystem::path& path);

    // Draw calls issued since the last Present (for tests and benchmarks).
    int drawCallsThisFrame() const { return drawCalls_; }
    int framesPresented() const { return framesPresented_; }

    // Partial redraw (see above); on by default on the software renderer unless ZORLA_REDRAW=full. Turning
    // it on where the driver cannot keep its picture between frames does nothing.
    void SetPartialRedraw(bool enabled);
    bool partialRedraw() const { return partialRedraw_; }
    // Draws ZORLA_REDRAW=check does: every partial frame again whole, compared.
    void SetRedrawCheck(bool enabled) { redrawCheck_ = enabled; }
    // The next frame is drawn whole.
    void InvalidateFrame() { previousValid_ = false; }
    // Output pixels drawn again in the last finished frame (all of them for a whole frame).
    std::int64_t pixelsRedrawnLastFrame() const { return pixelsRedrawn_; }
    // Output pixels the last Present handed to the window: only what changed since the one before, the
    // whole output after a whole frame (0 headless).
    std::int64_t pixelsPresentedLastFrame() const { return pixelsPresented_; }
    // Output pixels the last finished frame's calls were drawn over, a pixel counting once for each call
    // drawing it: a call hidden under a later opaque one is not drawn again there.
    std::int64_t pixelsPaintedLastFrame() const { return pixelsPainted_; }
    // The blitter's kept scaled pictures (tests and benchmarks).
    const ScaledPictureCache& scaledPictures() const { return scaled_; }

    // ---- for Texture ----
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    void NoteUploaded(Texture* texture) { uploaded_.insert(texture); }
    void NoteReleased(Texture* texture);

private:
    Renderer2D() = default;

    // Engine rect to SDL (top-left origin) coordinates.
    float FlipY(float y) const { return static_cast<float>(outputHeight()) - y; }
    void ApplyClip();
    // The current clip in output pixels (x, y from the top-left, w, h); false when none is pushed.
    bool ClipInPixels(int rect[4]) const;
    // The blitter's terms for the current clip (the whole surface when none is pushed) and blend mode.
    BlitRect BlitterClip(const SDL_Surface* surface) const;
    SoftwareBlitter::Mode BlitterMode() const;
    void ClipToPixels(const Rect& clip, int rect[4]) const;
    // The surface SDL's software renderer draws into, flushed and ready for SoftwareBlitter; nullptr on
    // other drivers or surface layouts.
    SDL_Surface* SoftwareTarget();
    // The same surface without the flush; nullptr where SoftwareTarget gives none.
    SDL_Surface* SoftwareSurface() const;
    // Fills an output-pixel rectangle (top-left origin) with one colour in the current blend mode, the
    // cheapest way the driver offers.
    void FillPixels(const SDL_FRect& target, Color32 color);
    void ApplyBlend(SDL_Texture* texture);

    // ---- the frame's recorded calls ----
    enum class DrawOp : std::uint8_t { Clear, Texture, Geometry, Fill, Outline, Line };
    struct DrawCommand {
        DrawOp op = DrawOp::Clear;
        BlendMode blend = BlendMode::Alpha;
        bool clipped = false;
        // Drawn by SoftwareBlitter: the same pixels under any clip. Others are redrawn whole or not at all.
        bool exact = false;
        bool flipX = false, flipY = false;
        bool textureApplied = false;
        bool standIn = false;  // texture is a copy made as the original went away
        std::uint8_t filter = 0;
        Rect clip;
        Texture* texture = nullptr;  // never read to compare: the id and version say which picture it was
        int textureId = 0;
        std::uint64_t textureVersion = 0;
        Rect source, destination;  // Line: destination holds (from.x, from.y, to.x, to.y)
        float rotation = 0.0f;
        Vector2 pivot;
        Color tint;
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        BlitRect bounds;  // output pixels it may change (top-left origin)
        BlitRect opaque;  // output pixels it sets to what does not depend on what lies below; may be empty
        // A blitter call's numbers as it draws them (rounded to pixels and 8-bit colour): two calls with the
        // same key draw the same pixels, however far apart their unrounded positions and colours are.
        struct PixelKey {
            BlitRect into, source, clip;
            Color32 colour;
            bool operator==(const PixelKey&) const = default;
        };
        PixelKey key;
        bool keyed = false;
    };
    struct FrameRecord {
        std::vector<DrawCommand> commands;
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        int width = 0, height = 0;
    };
    // Records (and, unless deferred, draws) one call made with the current clip and blend mode.
    void Submit(DrawCommand command, std::span<const Vertex2D> vertices = {}, std::span<const int> indices = {});
    void Execute(const DrawCommand& command);
    void ExecuteClear(Color32 color);
    void ExecuteTexture(const DrawCommand& command);
    void ExecuteGeometry(const DrawCommand& command, std::span<const Vertex2D> vertices, std::span<const int> indices);
    // Draws the recorded frame: what changed, or all of it.
    void FinishFrame();
    // The areas to draw again, disjoint; false when the frame must be drawn whole.
    bool Damage(std::vector<BlitRect>& areas) const;
    void Replay(const std::vector<BlitRect>* areas);
    BlitRect BoundsOf(const DrawCommand& command) const;
    BlitRect OpaqueAreaOf(const DrawCommand& command) const;
    bool PixelKeyOf(const DrawCommand& command, DrawCommand::PixelKey& key) const;
    bool SameCall(const DrawCommand& a, const FrameRecord& inA, const DrawCommand& b, const FrameRecord& inB) const;
    // For a blended, linearly scaled copy that differs from the last frame's only in its tint (a pulsing
    // glow): the parts of its pixels it can change, from the blitter's kept picture; false when not known.
    bool TintChangeBands(const DrawCommand& now, const DrawCommand& before, std::vector<BlitRect>& bands) const;
    // ZORLA_REDRAW from the environment.
    void ConfigureRedraw();
    // The check mode: draws the frame again whole and ends the process if any pixel differs.
    void CheckAgainstWholeFrame();

    Kind kind_ = Kind::Headless;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless only
    SDL_Window* window_ = nullptr;    // window only, not owned
    std::string driverName_;
    std::vector<Rect> clipStack_;
    BlendMode blendMode_ = BlendMode::Alpha;
    std::unordered_set<Texture*> uploaded_;
    int drawCalls_ = 0;
    int framesPresented_ = 0;
    bool warnedBadIndices_ = false;
    bool warnedBadVertices_ = false;

    bool partialRedraw_ = false;
    bool redrawCheck_ = false;
    bool recording_ = false;  // between Clear and FinishFrame
    bool deferring_ = false;  // recorded calls wait for FinishFrame
    bool previousValid_ = false;
    FrameRecord current_, previous_;
    // Copies of textures released while calls on them waited, drawn in their place.
    std::vector<std::unique_ptr<Texture>> standIns_;
    std::int64_t pixelsRedrawn_ = 0;
    std::int64_t pixelsPainted_ = 0;
    std::int64_t pixelsPresented_ = 0;
    // What the window has not been shown yet: the areas partial frames drew since the last Present, or
    // all of it (a whole frame, or a call drawn outside a recorded frame).
    std::vector<BlitRect> unshown_;
    bool unshownWhole_ = true;
    bool warnedPartialPresent_ = false;
    // Replay's working lists, kept to spare allocations each frame.
    std::vector<BlitRect> covers_, pieces_, fused_, rest_;
    // Triangle corners as the blitter takes them, kept likewise.
    std::vector<BlitVertex> corners_;
    // Large pictures as last scaled by the blitter (a pulsing glow keeps its size for a frame or two).
    ScaledPictureCache scaled_;
    // While Replay draws a blended picture straight over a background colour it did not fill first: that
    // colour, the clip's pixels to be written as if filled with it (see SoftwareBlitter::Copy).
    const Color32* fusedUnder_ = nullptr;
};

}  // namespace engine
