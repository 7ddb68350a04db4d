/*
 * Draws textures, shapes and triangles through SDL with a bottom-left origin, and on the software
 * driver repaints only what changed since the last frame. There Clear starts a recording, and
 * Submit stores each call with its bounds, pixel key and opaque area. FinishFrame, run by Present,
 * by pixel reads and by the next Clear, lets Damage compare the list with the previous one and
 * Replay run it over the changed areas or over everything. On other drivers Submit executes at
 * once. The clip stack and blend mode are shared state that each command captures.
 */
#include "platform/render/Renderer2D.h"

#include "platform/engine/SystemInfo.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <SDL.h>

#include "platform/engine/Debug.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/Texture.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color color) {
    const Color32 c(color);
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Rectangles that do not meet give a zero size and never a negative one: 0 to 10 against 20 to 30
// yields x0 = 20 and x1 = 10, and the last line raises x1 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Written as a negated comparison so that a size that is not a number counts as empty too.
bool IsEmpty(const Rect& r) { return !(r.width > 0.0f) || !(r.height > 0.0f); }

// The pixels SDL's software renderer fills for a rectangle in its own coordinates: truncated, at least one
// pixel each way. The blitter fills the same ones.
BlitRect FilledPixels(const SDL_FRect& target) {
    // A target at x 3.7 that is 0.4 wide becomes column 3, one pixel wide. The casts cut towards
    // zero, so -0.5 becomes 0 and not -1.
    return BlitRect{static_cast<int>(target.x), static_cast<int>(target.y), std::max(static_cast<int>(target.w), 1),
                    std::max(static_cast<int>(target.h), 1)};
}

// The pixels SDL's software renderer copies an unturned texture into (it truncates); the blitter likewise.
BlitRect CopiedPixels(const SDL_FRect& target) {
    // Unlike a fill there is no minimum of one pixel: a copy 0.4 wide has width 0 and writes
    // nothing.
    return BlitRect{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                    static_cast<int>(target.h)};
}

// A one-texel texture's colour under a tint, as its fill draws it.
Color32 TintedTexel(Color32 texel, SDL_Color c) {
    // Integer arithmetic that rounds down: a channel of 200 under a tint of 128 gives 200 * 128 /
    // 255 = 100. PixelKeyOf uses the same function, so the colour it compares is the colour that
    // is drawn.
    return Color32(static_cast<std::uint8_t>(texel.r * c.r / 255), static_cast<std::uint8_t>(texel.g * c.g / 255),
                   static_cast<std::uint8_t>(texel.b * c.b / 255), static_cast<std::uint8_t>(texel.a * c.a / 255));
}

// The source rectangle in SDL's coordinates (top-left origin), cut to the texture as SDL cuts it; false when
// nothing of it lies inside (the call draws nothing).
bool SourceInTexture(const Texture& texture, Rect sourcePixels, SDL_Rect& source) {
    // A source without size stands for the whole texture. Callers that compute pieces must
    // therefore drop empty ones themselves, or the whole picture would appear in their place.
    if (sourcePixels.width <= 0 || sourcePixels.height <= 0)
        sourcePixels = Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    // Turns y over: in a texture 64 high, a source from y 10 to 30 starts 64 - 30 = 34 rows from
    // the top.
    source =
        SDL_Rect{static_cast<int>(std::lround(sourcePixels.x)),
                 static_cast<int>(std::lround(texture.height() - sourcePixels.YMax())),
                 static_cast<int>(std::lround(sourcePixels.width)), static_cast<int>(std::lround(sourcePixels.height))};
    const SDL_Rect whole{0, 0, texture.width(), texture.height()};
    return SDL_IntersectRect(&source, &whole, &source) == SDL_TRUE;
}

// A source rectangle in SDL's coordinates (top-left origin) in the blitter's, measured from the texture's
// bottom-left.
BlitRect FromBottomLeft(int x, int y, int w, int h, const Texture& texture) {
    // Undoes the flip made in SourceInTexture: 34 from the top with height 20 in a texture 64 high
    // is 64 - 34 - 20 = 10 from the bottom.
    return BlitRect{x, texture.height() - y - h, w, h};
}

// The corners of destination turned counter-clockwise about the pivot (pixels from its bottom-left), in
// output pixels (top-left origin) with the source's texel coordinates: bottom-left, bottom-right, top-right,
// top-left of the unturned rectangle, mirrored as asked.
void TurnedQuad(const Rect& destination, float degrees, Vector2 pivot, const BlitRect& from, bool flipX, bool flipY,
                float outputHeight, Color32 tint, BlitVertex out[4]) {
    // The turn is worked out with y up, and only the result is flipped into output rows. At 90
    // degrees a corner 10 to the right of the pivot lands 10 above it, which is a smaller row
    // number.
    const float cx = destination.x + pivot.x, cy = destination.y + pivot.y;
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    float left = static_cast<float>(from.x), right = static_cast<float>(from.x + from.w);
    float bottom = static_cast<float>(from.y), top = static_cast<float>(from.y + from.h);
    // Mirroring swaps the texel coordinates and leaves the corners alone, so the shape on screen
    // is the same with or without a flip.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(bottom, top);
    const Vector2 corners[4] = {{destination.XMin(), destination.YMin()},
                                {destination.XMax(), destination.YMin()},
                                {destination.XMax(), destination.YMax()},
                                {destination.XMin(), destination.YMax()}};
    const float s[4] = {left, right, right, left}, t[4] = {bottom, bottom, top, top};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - cx, dy = corners[i].y - cy;
        out[i] =
            BlitVertex{cx + dx * cosine - dy * sine, outputHeight - (cy + dx * sine + dy * cosine), tint, s[i], t[i]};
    }
}

// Names of GL renderers that are CPU rasterisers (Mesa's llvmpipe/softpipe/swrast, Microsoft's GDI one).
bool IsSoftwareGl(std::string_view renderer) {
    for (std::string_view marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "GDI Generic"})
        if (renderer.find(marker) != std::string_view::npos) return true;
    return false;
}

// The GL_RENDERER string of a GL-backed SDL renderer's context (current after SDL_CreateRenderer).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    // Asked for by name at run time, so nothing here links against GL. An empty result means the
    // name could not be had, and the caller then does not keep the GL renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(0x1F01 /* GL_RENDERER */);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

// Draws into a surface in memory that this object owns. On an early return self is destroyed, and
// its destructor frees whatever had been made by then.
Result<std::unique_ptr<Renderer2D>> Renderer2D::CreateHeadless(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::unique_ptr<Renderer2D> self(new Renderer2D());
    self->kind_ = Kind::Headless;
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!self->surface_)
        return Error(fmt::format("cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError()));
    self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    if (!self->renderer_) return Error(std::string("cannot create the software renderer: ") + SDL_GetError());
    // Set before ConfigureRedraw, because partial redraw is switched on only when the driver name
    // is exactly this one.
    self->driverName_ = "software";
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    self->ConfigureRedraw();
    return self;
}

// Picks a driver in steps and falls through to the software renderer whenever a step leaves
// renderer_ empty: no wish given, GL missing or emulated on the CPU, an unknown driver name, or a
// hint SDL could not follow. The window itself stays the caller's and is not destroyed here.
Result<std::unique_ptr<Renderer2D>> Renderer2D::CreateForWindow(SDL_Window* window) {
    if (!window) return Error("no window");
    std::unique_ptr<Renderer2D> self(new Renderer2D());
    self->kind_ = Kind::Window;
    self->window_ = window;

    // Default: SDL's software renderer (see the header). ZORLA_RENDER_DRIVER=auto tries GL and keeps it
    // unless it is a CPU rasteriser; any other value names the SDL driver outright.
    const char* requested = std::getenv("ZORLA_RENDER_DRIVER");
    const std::string choice = requested && *requested ? requested : "";
    // Read before this function sets the same hint itself, or its own value would pass for one set
    // from outside.
    const bool userHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (choice == "auto") {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Renderer* probe = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (probe) {
            const std::string glName = GlRendererName();
            if (!glName.empty() && !IsSoftwareGl(glName)) {
                self->renderer_ = probe;
                Debug::Log("Renderer2D: using OpenGL on " + glName);
            } else {
                // Must go before the fallback below, as SDL allows only one renderer for a window.
                SDL_DestroyRenderer(probe);
                Debug::Log("Renderer2D: GL is a software rasteriser (" + glName + "); using SDL's software renderer");
            }
        }
    } else if (!choice.empty()) {
        // By index: a hint naming an unknown driver would silently give SDL's first choice instead.
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && choice == info.name) index = i;
        }
        if (index >= 0) self->renderer_ = SDL_CreateRenderer(window, index, 0);
        if (!self->renderer_)
            Debug::LogWarning(fmt::format("Renderer2D: render driver '{}' unavailable{}; using software", choice,
                                          index >= 0 ? std::string(" (") + SDL_GetError() + ")" : std::string()));
    } else if (userHint) {
        self->renderer_ = SDL_CreateRenderer(window, -1, 0);
    }
    if (!self->renderer_) {
        // Both hints have to be in place before the renderer is created. The second keeps SDL from
        // putting the window's surface on a GPU texture, so that software drawing stays in plain
        // memory.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        self->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!self->renderer_) return Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0 && info.name) self->driverName_ = info.name;
    SDL_version linked;
    SDL_GetVersion(&linked);
    SystemInfo::SetGraphicsDevice(self->driverName_, 0,
                                  fmt::format("SDL {}.{}.{} {}", linked.major, linked.minor, linked.patch,
                                              self->driverName_.empty() ? "software" : self->driverName_));
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    self->ConfigureRedraw();
    return self;
}

Renderer2D::~Renderer2D() {
    recording_ = deferring_ = false;  // a frame never finished is not drawn
    // Texture::ReleaseGpuTexture calls back into NoteReleased, so walk a copy.
    const std::vector<Texture*> textures(uploaded_.begin(), uploaded_.end());
    for (Texture* texture : textures) texture->ReleaseGpuTexture(*this);
    standIns_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Renderer2D::outputWidth() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Never below 1, even when SDL reports no size, so sizes computed from it stay positive.
    return std::max(w, 1);
}

int Renderer2D::outputHeight() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(h, 1);
}

// Finishes the recorded frame first, as its commands were measured for the old size. A window's
// output is not set here, so for a window the call succeeds without doing anything.
Status Renderer2D::Resize(int width, int height) {
    if (kind_ != Kind::Headless) return Ok();
    FinishFrame();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface_ && surface_->w == width && surface_->h == height) return Ok();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return Error(fmt::format("cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError()));
    // The new surface and renderer are both made before the old pair is touched, so a failure
    // returns with the old output still usable.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return Error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    // Uploaded textures belong to the old SDL renderer and cannot be used with the new one. They
    // are released here and fetched again through GpuTextureFor when next drawn. A copy is walked
    // because each release removes its entry from uploaded_.
    const std::vector<Texture*> textures(uploaded_.begin(), uploaded_.end());
    for (Texture* texture : textures) texture->ReleaseGpuTexture(*this);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    clipStack_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return Ok();
}

// Also resets the clip stack and the blend mode, so a push left without its pop in one frame
// cannot narrow the next.
void Renderer2D::Clear(Color color) {
    // A Clear begins a frame: what a half-drawn one recorded is drawn first.
    FinishFrame();
    clipStack_.clear();
    ApplyClip();
    blendMode_ = BlendMode::Alpha;
    const SDL_Color c = ToSdl(color);
    // From here until FinishFrame the calls are only stored. The surface is tested as well as the
    // setting, since the partial path needs pixels the blitter can write.
    if (partialRedraw_ && SoftwareSurface()) {
        recording_ = true;
        deferring_ = true;
        current_.commands.clear();
        current_.vertices.clear();
        current_.indices.clear();
        // The size is kept with the recording: bounds and keys are computed from it, and Damage
        // refuses to compare frames of different sizes.
        current_.width = outputWidth();
        current_.height = outputHeight();
    }
    DrawCommand command;
    command.op = DrawOp::Clear;
    command.tint = Color(Color32(c.r, c.g, c.b, c.a));
    Submit(command);
}

// Drawn by SDL over the whole output, whatever the clip. Replay therefore uses this only for whole
// frames and fills the pieces itself otherwise.
void Renderer2D::ExecuteClear(Color32 color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    ++drawCalls_;
}

// Leaves rect as it was when there is no clip. BlitterClip and its like rely on that: they put the
// full surface in first and let this narrow it.
bool Renderer2D::ClipInPixels(int rect[4]) const {
    if (clipStack_.empty()) return false;
    ClipToPixels(clipStack_.back(), rect);
    return true;
}

BlitRect Renderer2D::BlitterClip(const SDL_Surface* surface) const {
    int clip[4] = {0, 0, surface->w, surface->h};
    ClipInPixels(clip);
    return BlitRect{clip[0], clip[1], clip[2], clip[3]};
}

// Tells apart only None and the rest, so callers must let nothing but Alpha and None through to
// the blitter; Additive would otherwise come out as a plain blend.
SoftwareBlitter::Mode Renderer2D::BlitterMode() const {
    return blendMode_ == BlendMode::None ? SoftwareBlitter::Mode::Opaque : SoftwareBlitter::Mode::Blend;
}

// Rounds the edges and not the sizes, so neighbours that share an edge neither overlap nor leave a
// gap: 0 to 10.4 and 10.4 to 20 become columns 0 to 10 and 10 to 20. floor(v + 0.5) rounds halves
// the same way on both sides of zero. The upper edge YMax gives the first row, as output rows
// count downwards.
void Renderer2D::ClipToPixels(const Rect& clip, int rect[4]) const {
    const int x0 = static_cast<int>(std::floor(clip.XMin() + 0.5f));
    const int x1 = static_cast<int>(std::floor(clip.XMax() + 0.5f));
    const int top = static_cast<int>(std::floor(FlipY(clip.YMax()) + 0.5f));
    const int bottom = static_cast<int>(std::floor(FlipY(clip.YMin()) + 0.5f));
    rect[0] = x0, rect[1] = top, rect[2] = std::max(x1 - x0, 0), rect[3] = std::max(bottom - top, 0);
}

void Renderer2D::ApplyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    if (IsEmpty(clipStack_.back())) return;  // draw calls are skipped instead: SDL treats an empty clip as "no clip"
    int clip[4];
    ClipInPixels(clip);
    SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Null means the blitter cannot be used: another driver, no target, or a surface format it does
// not support. A window's surface is asked for on each call and not stored, because SDL may
// replace it when the window changes size.
SDL_Surface* Renderer2D::SoftwareSurface() const {
    if (driverName_ != "software") return nullptr;
    SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    return SoftwareBlitter::Supports(target) ? target : nullptr;
}

SDL_Surface* Renderer2D::SoftwareTarget() {
    SDL_Surface* target = SoftwareSurface();
    // What SDL has queued lands first, so the order of drawing holds.
    if (target) SDL_RenderFlush(renderer_);
    return target;
}

// Cut to the clip already in force, so a nested clip can only shrink the area. The result may be
// empty; it is pushed all the same to keep each push matched by a pop.
void Renderer2D::PushClipRect(Rect rect) {
    clipStack_.push_back(Intersect(rect, currentClipRect()));
    ApplyClip();
}

void Renderer2D::PopClipRect() {
    if (clipStack_.empty()) {
        Debug::LogWarning("Renderer2D: PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
    ApplyClip();
}

Rect Renderer2D::currentClipRect() const {
    if (!clipStack_.empty()) return clipStack_.back();
    return Rect(0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
}

// Drawing calls test this and not only ApplyClip's state, since an empty clip leaves SDL's former
// clip in place. A clip from 10.1 to 10.4 has a width but both edges round to 10, so it counts as
// empty.
bool Renderer2D::clipIsEmpty() const {
    if (clipStack_.empty()) return false;
    const Rect& clip = clipStack_.back();
    // What ApplyClip would round to: less than half a pixel wide draws nothing.
    return std::floor(clip.XMax() + 0.5f) <= std::floor(clip.XMin() + 0.5f) ||
           std::floor(clip.YMax() + 0.5f) <= std::floor(clip.YMin() + 0.5f);
}

// Inside means one clipped draw. Outside means up to four draws in strips around the mask, so the
// callback must be repeatable. The strips do not overlap, which keeps translucent pictures from
// being blended twice. In a clip of 100 by 100, a mask over x 20 to 60 and y 30 to 50 leaves x 0
// to 20 and 60 to 100 at full height, and between them y 0 to 30 and 50 to 100.
void Renderer2D::DrawMasked(Rect mask, bool visibleInside, const std::function<void()>& draw) {
    if (visibleInside) {
        PushClipRect(mask);
        draw();
        PopClipRect();
        return;
    }
    const Rect all = currentClipRect();
    const float x0 = all.XMin(), x1 = all.XMax(), y0 = all.YMin(), y1 = all.YMax();
    // Clamping also covers a mask beside the clip: one at x 120 to 140 in a clip ending at 100
    // gives 100 for both edges, so the left strip is the whole clip and the other strips are
    // empty.
    const float mx0 = std::clamp(mask.XMin(), x0, x1), mx1 = std::clamp(mask.XMax(), x0, x1);
    const float my0 = std::clamp(mask.YMin(), y0, y1), my1 = std::clamp(mask.YMax(), y0, y1);
    const Rect pieces[4] = {
        Rect::MinMaxRect(x0, y0, mx0, y1),    // left of the mask
        Rect::MinMaxRect(mx1, y0, x1, y1),    // right of it
        Rect::MinMaxRect(mx0, y0, mx1, my0),  // below it
        Rect::MinMaxRect(mx0, my1, mx1, y1),  // above it
    };
    for (const Rect& piece : pieces) {
        if (IsEmpty(piece)) continue;
        PushClipRect(piece);
        if (!clipIsEmpty()) draw();
        PopClipRect();
    }
}

// Textured draws take the mode stored on the SDL texture, untextured ones the renderer's draw
// mode, so both are set. The setting stays until the next call changes it.
void Renderer2D::ApplyBlend(SDL_Texture* texture) {
    const SDL_BlendMode mode = ToSdl(blendMode_);
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

// Filters out calls that cannot change a pixel and records the rest; ExecuteTexture does the
// drawing, at once or when the frame is finished. What is dropped here never enters the comparison
// with the last frame.
void Renderer2D::DrawTexture(Texture* texture, Rect sourcePixels, Rect destination, float rotationDegrees,
                             Vector2 pivotInDestination, Color tint, bool flipX, bool flipY) {
    if (!texture || clipIsEmpty() || IsEmpty(destination)) return;
    const SDL_Color c = ToSdl(tint);
    // Only these two modes leave the pixels alone at zero alpha. None would still store the
    // colour, and Multiply does not depend on alpha in the same way, so those calls go on.
    if (c.a == 0 && (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive)) return;  // adds nothing
    // Uploaded now, so the renderer hears of the texture going away while the call waits.
    if (!texture->GpuTextureFor(*this)) return;
    DrawCommand command;
    command.op = DrawOp::Texture;
    command.texture = texture;
    command.source = sourcePixels;
    command.destination = destination;
    command.rotation = rotationDegrees;
    command.pivot = pivotInDestination;
    command.tint = tint;
    command.flipX = flipX;
    command.flipY = flipY;
    Submit(command);
}

// Takes the cheapest route that fits: a one-texel texture becomes a fill, an unturned picture a
// blitter copy, a turned one two blitter triangles, and the rest goes to SDL. The choice must
// agree with the exact flag set in Submit, because Damage counts on exact calls giving the same
// pixels under any clip.
void Renderer2D::ExecuteTexture(const DrawCommand& command) {
    Texture* texture = command.texture;
    const Rect sourcePixels = command.source;
    const Rect destination = command.destination;
    const float rotationDegrees = command.rotation;
    const Vector2 pivotInDestination = command.pivot;
    const bool flipX = command.flipX, flipY = command.flipY;
    const SDL_Color c = ToSdl(command.tint);
    // Drawn over a background colour not yet filled (Replay): where the blitter does not take it, the
    // colour is filled first, as it would have been.
    const Color32* under = fusedUnder_;
    // Taken over and cleared at once, so that the colour is used by this call alone and not by a
    // later one.
    fusedUnder_ = nullptr;
    auto fillUnder = [&] {
        if (!under) return;
        if (SDL_Surface* surface = SoftwareTarget()) {
            // The clip in force is the piece Replay is drawing, so filling the clip area fills
            // exactly the pixels that were left for this call.
            const BlitRect area = BlitterClip(surface);
            SoftwareBlitter::Fill(surface, area, area, *under, SoftwareBlitter::Mode::Opaque);
        }
        under = nullptr;
    };
    SDL_Texture* gpu = texture->GpuTextureFor(*this);
    // Even a picture that cannot be drawn owes the background its colour: Replay skipped these
    // pixels in the Clear, and without the fill they would keep last frame's contents.
    if (!gpu) return fillUnder();
    // SDL cuts the source to the texture and stretches what is left over the whole destination.
    SDL_Rect source;
    if (!SourceInTexture(*texture, sourcePixels, source)) return fillUnder();
    const SDL_FRect target{destination.x, FlipY(destination.YMax()), destination.width, destination.height};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The blitter reads the texture's CPU pixels and not SDL's copy, so this route is open only
    // while cpuPixelsApplied holds. SDL's copy is used otherwise.
    if (rotationDegrees == 0.0f && texture->cpuPixelsApplied()) {
        // One texel stretched is one colour: a fill, far cheaper than SDL's scaled copy.
        if (texture->width() == 1 && texture->height() == 1) {
            fillUnder();
            FillPixels(target, TintedTexel(texture->GetPixels32()[0], c));
            return;
        }
        if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None)
            if (SDL_Surface* surface = SoftwareTarget()) {
                const BlitRect into = CopiedPixels(target);
                const BlitRect from = FromBottomLeft(source.x, source.y, source.w, source.h, *texture);
                // The copy gets the background colour as well and combines the two in one pass, so
                // fillUnder is not called on this route. The picture's ID and version go along to
                // identify the scaled picture kept in scaled_.
                SoftwareBlitter::Copy(surface, BlitterClip(surface), texture->GetPixels32().data(), texture->width(),
                                      texture->height(), from, into, flipX, flipY, Color32(c.r, c.g, c.b, c.a),
                                      BlitterMode(), texture->filterMode() != FilterMode::Point, under, &scaled_,
                                      PictureId{texture->GetInstanceID(), texture->contentVersion()});
                ++drawCalls_;
                return;
            }
    }
    // Turned: two triangles the blitter draws (SDL's turned copy goes through a temporary surface a call).
    if (rotationDegrees != 0.0f && texture->cpuPixelsApplied() &&
        (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None))
        if (SDL_Surface* surface = SoftwareTarget()) {
            fillUnder();
            const BlitRect from = FromBottomLeft(source.x, source.y, source.w, source.h, *texture);
            BlitVertex corners[4];
            TurnedQuad(destination, rotationDegrees, pivotInDestination, from, flipX, flipY,
                       static_cast<float>(outputHeight()), Color32(c.r, c.g, c.b, c.a), corners);
            // Splits the quad along the diagonal from corner 0 to corner 2, matching the order
            // TurnedQuad writes the corners in.
            static constexpr int kHalves[6] = {0, 1, 2, 0, 2, 3};
            SoftwareBlitter::Triangles(surface, BlitterClip(surface), texture->GetPixels32().data(), texture->width(),
                                       texture->height(), from, corners, kHalves, BlitterMode(),
                                       texture->filterMode() != FilterMode::Point);
            ++drawCalls_;
            return;
        }
    fillUnder();
    // SDL keeps these values on the texture from one call to the next, so they are set each time,
    // even for a white tint.
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    ApplyBlend(gpu);
    if (rotationDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, gpu, &source, &target);
    } else {
        // SDL measures the centre from the top-left of the destination: with height 40 and a pivot
        // 10 above the bottom, it is 30 down.
        const SDL_FPoint center{pivotInDestination.x, destination.height - pivotInDestination.y};
        // Counter-clockwise with y up is clockwise with SDL's y down, which SDL counts positive.
        SDL_RenderCopyExF(renderer_, gpu, &source, &target, -rotationDegrees, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

// Shared by plain fills and one-texel textures. The target is in SDL's coordinates already, with
// its origin at the top-left. Alpha and None go to the blitter when there is a software surface;
// other modes and other drivers go through SDL.
void Renderer2D::FillPixels(const SDL_FRect& target, Color32 color) {
    if (color.a == 0 && (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive)) return;
    if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None) {
        if (SDL_Surface* surface = SoftwareTarget()) {
            const BlitRect into = FilledPixels(target);
            SoftwareBlitter::Fill(surface, BlitterClip(surface), into, color, BlitterMode());
            ++drawCalls_;
            return;
        }
    }
    // An opaque colour over anything is the colour itself: SDL's plain fill skips the per-pixel blend.
    const BlendMode mode = blendMode_ == BlendMode::Alpha && color.a == 255 ? BlendMode::None : blendMode_;
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(mode));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &target);
    ++drawCalls_;
}

// Cuts source and destination into a grid of three by three and draws each cell as a normal
// texture call, so corners keep their shape while edges and centre stretch. The border holds left,
// bottom, right and top in x, y, z and w.
void Renderer2D::DrawNineSlice(Texture* texture, Rect source, Vector4 border, Rect destination, Color tint,
                               bool fillCenter, float borderScale) {
    if (!texture || IsEmpty(destination)) return;
    if (source.width <= 0 || source.height <= 0)
        source = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Source borders can not exceed the source itself.
    float l = std::clamp(border.x, 0.0f, source.width), r = std::clamp(border.z, 0.0f, source.width - l);
    float b = std::clamp(border.y, 0.0f, source.height), t = std::clamp(border.w, 0.0f, source.height - b);
    float L = l * borderScale, R = r * borderScale, B = b * borderScale, T = t * borderScale;
    // Borders too large for the destination shrink together and keep their proportion: 20 and 20
    // in a width of 30 are scaled by 0.75 to 15 each, which leaves the middle column empty.
    if (L + R > destination.width && L + R > 0) {
        const float k = destination.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > destination.height && B + T > 0) {
        const float k = destination.height / (B + T);
        B *= k;
        T *= k;
    }
    const float sx[4] = {source.x, source.x + l, source.XMax() - r, source.XMax()};
    const float sy[4] = {source.y, source.y + b, source.YMax() - t, source.YMax()};
    const float dx[4] = {destination.x, destination.x + L, destination.XMax() - R, destination.XMax()};
    const float dy[4] = {destination.y, destination.y + B, destination.YMax() - T, destination.YMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect src = Rect::MinMaxRect(sx[column], sy[row], sx[column + 1], sy[row + 1]);
            const Rect dst = Rect::MinMaxRect(dx[column], dy[row], dx[column + 1], dy[row + 1]);
            // An empty source must not reach DrawTexture, where a source without size means the
            // whole texture. A border of zero gives such cells.
            if (IsEmpty(src) || IsEmpty(dst)) continue;
            DrawTexture(texture, src, dst, 0.0f, {}, tint);
        }
}

namespace {

// Four corners on an axis-aligned screen rectangle whose texture runs across it a quarter turn round:
// u changes along screen y (and v along x).
bool IsQuarterTurnedRectangle(const std::vector<SDL_Vertex>& v) {
    constexpr float kTolerance = 0.01f;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const SDL_Vertex& p : v) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    for (const SDL_Vertex& p : v) {
        const bool onX = std::fabs(p.position.x - minX) <= kTolerance || std::fabs(p.position.x - maxX) <= kTolerance;
        const bool onY = std::fabs(p.position.y - minY) <= kTolerance || std::fabs(p.position.y - maxY) <= kTolerance;
        if (!onX || !onY) return false;
    }
    // Two corners on the same screen column share u in an upright quad; here they share v instead.
    for (std::size_t a = 0; a < v.size(); ++a)
        for (std::size_t b = a + 1; b < v.size(); ++b)
            if (std::fabs(v[a].position.x - v[b].position.x) <= kTolerance)
                return std::fabs(v[a].tex_coord.x - v[b].tex_coord.x) > 1e-6f;
    return false;
}

// Two triangles (indices) over four vertices that cover an axis-aligned screen rectangle with one colour
// and a texture laid straight across it (u along x, v along y): what DrawTexture draws with a plain copy.
// Gives the rectangle and, per axis, the texture coordinates at its low and high edges.
struct StraightQuad {
    Rect rect;
    float uLow, uHigh, vLow, vHigh;
};

// Fills out only as far as it gets, so the result counts only when true is returned. Callers must
// have checked the indices against the vertices, because they are used here for shifts and lookups
// without another test.
bool AsStraightQuad(std::span<const Vertex2D> v, std::span<const int> indices, StraightQuad& out) {
    if (v.size() != 4 || indices.size() != 6) return false;
    constexpr float kTolerance = 0.01f;
    auto same = [](float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; };
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const Vertex2D& p : v) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    int corners = 0;  // one bit per corner: (x high) | (y high) << 1
    const Color32 colour(v[0].color);
    for (const Vertex2D& p : v) {
        const bool low = same(p.position.x, minX, kTolerance), high = same(p.position.x, maxX, kTolerance);
        const bool bottom = same(p.position.y, minY, kTolerance), top = same(p.position.y, maxY, kTolerance);
        // A corner must lie on one edge each way and not on both. Being on both means the box is
        // thinner than the tolerance, and low and high could not be told apart.
        if ((!low && !high) || (!bottom && !top) || (low && high) || (bottom && top)) return false;
        // The bottom-right corner has number 1 and sets bit 2, the top-right has number 3 and sets
        // bit 8. Four vertices reach 0xF only when each corner occurs once.
        corners |= 1 << ((high ? 1 : 0) | (top ? 2 : 0));
        if (!(Color32(p.color) == colour)) return false;
    }
    if (corners != 0xF) return false;
    // The triangles share one diagonal: each has three different corners, together all four, and the two
    // they share lie opposite each other.
    const int first[3] = {indices[0], indices[1], indices[2]}, second[3] = {indices[3], indices[4], indices[5]};
    int shared[2], sharedCount = 0, used = 0;
    for (int a : first) {
        used |= 1 << a;
        for (int b : second)
            if (a == b && sharedCount < 2) shared[sharedCount++] = a;
    }
    for (int b : second) used |= 1 << b;
    if (used != 0xF || sharedCount != 2 || first[0] == first[1] || first[1] == first[2] || first[0] == first[2] ||
        second[0] == second[1] || second[1] == second[2] || second[0] == second[2])
        return false;
    const Vector2 d0 = v[static_cast<size_t>(shared[0])].position, d1 = v[static_cast<size_t>(shared[1])].position;
    // The shared vertices must be opposite corners. Triangles that share a side of the rectangle
    // instead would overlap and leave part of it bare.
    if (same(d0.x, d1.x, kTolerance) || same(d0.y, d1.y, kTolerance)) return false;
    // u follows x only and v follows y only.
    out.rect = Rect::MinMaxRect(minX, minY, maxX, maxY);
    bool haveLow = false, haveHigh = false, haveBottom = false, haveTop = false;
    for (const Vertex2D& p : v) {
        const bool high = same(p.position.x, maxX, kTolerance), top = same(p.position.y, maxY, kTolerance);
        float& u = high ? out.uHigh : out.uLow;
        bool& haveU = high ? haveHigh : haveLow;
        // Both vertices on one edge must agree on the coordinate across it. A turned or skewed
        // texture gives two different u values on the same side and is refused.
        if (haveU && !same(u, p.uv.x, 1e-5f)) return false;
        u = p.uv.x, haveU = true;
        float& w = top ? out.vHigh : out.vLow;
        bool& haveV = top ? haveTop : haveBottom;
        if (haveV && !same(w, p.uv.y, 1e-5f)) return false;
        w = p.uv.y, haveV = true;
    }
    return true;
}

}  // namespace

// Checks the input, turns straight rectangles into fills or copies, and records what is left as
// triangles. One bad index or corner drops the whole call, and each kind of fault is logged once
// per renderer so that a faulty mesh does not fill the log every frame.
void Renderer2D::DrawGeometry(Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices) {
    if (vertices.empty() || clipIsEmpty()) return;
    // The index test has to come before everything that follows a vertex by index, such as
    // AsStraightQuad and the blitter. Without indices the loop does nothing and the vertices are
    // taken in threes.
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            if (!warnedBadIndices_)
                Debug::LogError(fmt::format("Renderer2D: DrawGeometry index {} out of range", index));
            warnedBadIndices_ = true;
            return;
        }
    for (const Vertex2D& v : vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y)) {
            if (!warnedBadVertices_)
                Debug::LogError(
                    "Renderer2D: DrawGeometry corner not a number (position or texture coordinate); "
                    "the call is dropped");
            warnedBadVertices_ = true;
            return;
        }
    if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive) {
        bool anyCover = false;
        // Alpha is tested after conversion to bytes, as it will be drawn; one visible vertex is
        // enough to keep the call.
        for (const Vertex2D& v : vertices) anyCover = anyCover || Color32(v.color).a > 0;
        if (!anyCover) return;  // adds nothing
    }
    // A straight rectangle: a fill (no texture, or one texel) or a plain copy, both far cheaper than
    // SDL's triangles. The texture must span whole texels so the copy picks the same ones.
    StraightQuad quad;
    if (!indices.empty() && AsStraightQuad(vertices, indices, quad)) {
        if (IsEmpty(quad.rect)) return;
        const Color tint = vertices[0].color;
        if (!texture) {
            FillRect(quad.rect, tint);
            return;
        }
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float x0 = std::min(quad.uLow, quad.uHigh) * tw, x1 = std::max(quad.uLow, quad.uHigh) * tw;
        const float y0 = std::min(quad.vLow, quad.vHigh) * th, y1 = std::max(quad.vLow, quad.vHigh) * th;
        auto whole = [](float texels) { return std::fabs(texels - std::round(texels)) <= 0.01f; };
        // In a texture 64 wide, u from 0.25 to 0.5 is texel 16 to 32 and can be copied, while u
        // 0.26 is 16.64 and stays with the triangles. Coordinates outside the texture stay there
        // too, and so does a span under one texel, whose rounded source could be empty and would
        // then mean the whole texture.
        if (whole(x0) && whole(x1) && whole(y0) && whole(y1) && x0 > -0.01f && y0 > -0.01f && x1 < tw + 0.01f &&
            y1 < th + 0.01f && x1 - x0 >= 0.99f && y1 - y0 >= 0.99f) {
            // A texture coordinate that falls from the low edge to the high edge is a mirrored
            // picture, so it is passed on as a flip.
            DrawTexture(texture, Rect::MinMaxRect(std::round(x0), std::round(y0), std::round(x1), std::round(y1)),
                        quad.rect, 0.0f, {}, tint, quad.uLow > quad.uHigh, quad.vLow > quad.vHigh);
            return;
        }
    }
    if (texture && !texture->GpuTextureFor(*this)) return;
    DrawCommand command;
    command.op = DrawOp::Geometry;
    command.texture = texture;
    Submit(command, vertices, indices);
}

// The vertices come as a parameter because they may be the caller's own or a stretch of the
// recorded list. Positions are turned over here to count from the top.
void Renderer2D::ExecuteGeometry(const DrawCommand& command, std::span<const Vertex2D> vertices,
                                 std::span<const int> indices) {
    Texture* texture = command.texture;
    SDL_Texture* gpu = texture ? texture->GpuTextureFor(*this) : nullptr;
    if (texture && !gpu) return;
    // On the software target, in Alpha or None, the blitter draws them: the same pixels under any clip.
    if ((blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None) && (!texture || texture->cpuPixelsApplied()))
        if (SDL_Surface* surface = SoftwareTarget()) {
            const float outputTop = static_cast<float>(outputHeight());
            const float tw = texture ? static_cast<float>(texture->width()) : 0.0f;
            const float th = texture ? static_cast<float>(texture->height()) : 0.0f;
            // A member and not a local, so its memory is reused from call to call.
            corners_.resize(vertices.size());
            for (size_t i = 0; i < vertices.size(); ++i) {
                const Vertex2D& v = vertices[i];
                const SDL_Color c = ToSdl(v.color);
                // Texture coordinates become texels counted from the bottom, as the blitter wants
                // them, so v is not turned over here. The SDL route below needs 1 - v instead.
                corners_[i] = BlitVertex{v.position.x, outputTop - v.position.y, Color32(c.r, c.g, c.b, c.a),
                                         v.uv.x * tw, v.uv.y * th};
            }
            SoftwareBlitter::Triangles(surface, BlitterClip(surface), texture ? texture->GetPixels32().data() : nullptr,
                                       texture ? texture->width() : 0, texture ? texture->height() : 0, BlitRect{},
                                       corners_, indices, BlitterMode(),
                                       texture && texture->filterMode() != FilterMode::Point);
            ++drawCalls_;
            return;
        }
    std::vector<SDL_Vertex> converted(vertices.size());
    const float height = static_cast<float>(outputHeight());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        converted[i].position = SDL_FPoint{v.position.x, height - v.position.y};
        converted[i].color = ToSdl(v.color);
        converted[i].tex_coord = SDL_FPoint{v.uv.x, 1.0f - v.uv.y};
    }
    if (gpu) {
        // An earlier ExecuteTexture may have left its tint on this texture. The colours come from
        // the vertices here, so the tint is put back to white.
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
    }
    ApplyBlend(gpu);
    // NOTE: SDL's software renderer turns two triangles that cover an axis-aligned rectangle into a
    // rectangle copy and gets quarter-turned texture coordinates wrong (the picture comes out mirrored).
    // A quarter-turned quad is therefore drawn as four triangles around its centre, which SDL leaves alone.
    std::vector<int> fan;
    if (gpu && vertices.size() == 4 && indices.size() == 6 && IsQuarterTurnedRectangle(converted)) {
        SDL_Vertex centre{};
        for (const SDL_Vertex& v : converted) {
            centre.position.x += v.position.x / 4;
            centre.position.y += v.position.y / 4;
            centre.tex_coord.x += v.tex_coord.x / 4;
            centre.tex_coord.y += v.tex_coord.y / 4;
        }
        centre.color = converted[0].color;
        // The corners in order around the centre, then one triangle per side.
        std::array<int, 4> order{0, 1, 2, 3};
        // Sorting by angle around the centre makes neighbours in the list neighbours on the
        // rectangle, whatever order the caller gave the corners in.
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::atan2(converted[a].position.y - centre.position.y,
                              converted[a].position.x - centre.position.x) <
                   std::atan2(converted[b].position.y - centre.position.y, converted[b].position.x - centre.position.x);
        });
        // Becomes vertex 4. The four triangles are the sides 0-1, 1-2, 2-3 and 3-0 of the sorted
        // order, each closed with the centre.
        converted.push_back(centre);
        for (int i = 0; i < 4; ++i)
            for (int index : {order[i], order[(i + 1) % 4], 4}) fan.push_back(index);
        // Now only a view of fan, which is why fan is declared outside this block: it has to last
        // until SDL has read the indices.
        indices = fan;
    }
    SDL_RenderGeometry(renderer_, gpu, converted.data(), static_cast<int>(converted.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Renderer2D::FillRect(Rect rect, Color color) {
    if (clipIsEmpty() || IsEmpty(rect)) return;
    DrawCommand command;
    command.op = DrawOp::Fill;
    command.destination = rect;
    command.tint = color;
    Submit(command);
}

void Renderer2D::DrawRect(Rect rect, Color color) {
    if (clipIsEmpty() || IsEmpty(rect)) return;
    DrawCommand command;
    command.op = DrawOp::Outline;
    command.destination = rect;
    command.tint = color;
    Submit(command);
}

// Stores the end point where a rectangle has its size: from (5, 5) to (2, 9) becomes Rect(5, 5, 2,
// 9). Execute and BoundsOf read it back in this way, so XMax and YMax must not be used on a line.
void Renderer2D::DrawLine(Vector2 from, Vector2 to, Color color) {
    if (clipIsEmpty()) return;
    DrawCommand command;
    command.op = DrawOp::Line;
    command.destination = Rect(from.x, from.y, to.x, to.y);
    command.tint = color;
    Submit(command);
}

// Runs one command with the clip and blend mode that are set at the moment. Replay sets both from
// the command first; in Submit they are already right. Geometry is read from the recorded lists,
// so a geometry call outside a recording must go straight to ExecuteGeometry.
void Renderer2D::Execute(const DrawCommand& command) {
    const SDL_Color c = ToSdl(command.tint);
    const Rect& rect = command.destination;
    switch (command.op) {
        case DrawOp::Clear: ExecuteClear(Color32(c.r, c.g, c.b, c.a)); return;
        case DrawOp::Texture: ExecuteTexture(command); return;
        case DrawOp::Geometry:
            ExecuteGeometry(
                command, std::span<const Vertex2D>(current_.vertices).subspan(command.firstVertex, command.vertexCount),
                std::span<const int>(current_.indices).subspan(command.firstIndex, command.indexCount));
            return;
        case DrawOp::Fill:
            FillPixels(SDL_FRect{rect.x, FlipY(rect.YMax()), rect.width, rect.height}, Color32(c.r, c.g, c.b, c.a));
            return;
        case DrawOp::Outline: {
            ApplyBlend(nullptr);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect target{rect.x, FlipY(rect.YMax()), rect.width, rect.height};
            SDL_RenderDrawRectF(renderer_, &target);
            ++drawCalls_;
            return;
        }
        case DrawOp::Line:
            ApplyBlend(nullptr);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderDrawLineF(renderer_, rect.x, FlipY(rect.y), rect.width, FlipY(rect.height));
            ++drawCalls_;
            return;
    }
}

// Ends the frame: draws what was recorded, shows it and resets the counters kept per frame. For a
// headless renderer showing means no more than having SDL carry out what it has queued.
void Renderer2D::Present() {
    FinishFrame();
    pixelsPresented_ = 0;
    if (kind_ == Kind::Window) {
        // After partial frames on the software renderer the window is handed only the areas they drew
        // (the display server copies less, and keeps its hands off the rest of our pixels).
        bool shown = false;
        // The window surface can be handed over in parts only when every change since the last
        // Present is listed in unshown_. Anything drawn outside a recording, or a frame drawn
        // whole, sets unshownWhole_ and leads to a full present.
        if (!unshownWhole_ && SoftwareSurface()) {
            SDL_RenderFlush(renderer_);
            std::vector<SDL_Rect> rects;
            for (const BlitRect& area : unshown_) {
                rects.push_back(SDL_Rect{area.x, area.y, area.w, area.h});
                pixelsPresented_ += static_cast<std::int64_t>(area.w) * area.h;
            }
            // No areas means that the frame came out the same as the one on show, so the window is
            // not touched and pixelsPresented_ stays 0. A failed update falls through to the full
            // present below.
            shown = rects.empty() ||
                    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
            if (!shown && !std::exchange(warnedPartialPresent_, true))
                Debug::LogWarning(std::string("Renderer2D: cannot show part of the window, showing all of it: ") +
                                  SDL_GetError());
        }
        if (!shown) {
            SDL_RenderPresent(renderer_);
            pixelsPresented_ = static_cast<std::int64_t>(outputWidth()) * outputHeight();
        }
    } else {
        SDL_RenderFlush(renderer_);
    }
    unshown_.clear();
    unshownWhole_ = false;
    ++framesPresented_;
    drawCalls_ = 0;
}

// Gives four bytes a pixel, red first, with the top row first. The recorded frame is finished
// before reading, or the pixels would still be those of the last one. A failed read is logged and
// gives zeros of the usual length, so callers can index the result either way.
std::vector<std::uint8_t> Renderer2D::ReadPixels() {
    FinishFrame();
    const int w = outputWidth(), h = outputHeight();
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // SDL reads within the viewport, which the clip does not change; drop the clip to be safe on all drivers.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        Debug::LogError(std::string("Renderer2D: cannot read the output: ") + SDL_GetError());
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    ApplyClip();
    return pixels;
}

Color32 Renderer2D::ReadPixel(int x, int y) {
    FinishFrame();
    const int w = outputWidth(), h = outputHeight();
    if (x < 0 || y < 0 || x >= w || y >= h) return Color32();
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    // y counts from the bottom here and from the top in SDL: in an output 100 high, y 0 is row 99.
    // Positions outside have returned a default colour above.
    const SDL_Rect one{x, h - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0)
        Debug::LogError(std::string("Renderer2D: cannot read a pixel: ") + SDL_GetError());
    ApplyClip();
    return Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// An empty vector stands for failure, which has been logged by then; SavePNG turns it into an
// error status.
std::vector<std::uint8_t> Renderer2D::EncodePNG() {
    const std::vector<std::uint8_t> pixels = ReadPixels();
    auto png = ImageCodec::EncodePNG(outputWidth(), outputHeight(), pixels.data());
    if (!png.ok()) {
        Debug::LogError("Renderer2D: " + png.error());
        return {};
    }
    return std::move(png.value());
}

Status Renderer2D::SavePNG(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> png = EncodePNG();
    if (png.empty()) return Error("cannot encode the frame as PNG");
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// ---------------------------------------------------------------- partial redraw

namespace {

bool EmptyArea(const BlitRect& r) { return r.w <= 0 || r.h <= 0; }

// The far edges are exclusive, so areas that only touch, such as columns 0 to 10 and 10 to 20, do
// not overlap. Empty areas overlap nothing.
bool Overlaps(const BlitRect& a, const BlitRect& b) {
    return !EmptyArea(a) && !EmptyArea(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const BlitRect& outer, const BlitRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The smallest box around both, which can take in pixels that belong to neither. In a redraw that
// only costs time.
BlitRect Union(const BlitRect& a, const BlitRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return BlitRect{x0, y0, x1 - x0, y1 - y0};
}

BlitRect IntersectArea(const BlitRect& a, const BlitRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return BlitRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Adds area to a list of disjoint areas, merged with whatever it overlaps, so the list stays disjoint.
void AddArea(std::vector<BlitRect>& areas, BlitRect area) {
    if (EmptyArea(area)) return;
    // Starts again after each merge, because the larger area may now reach one already passed.
    // Columns 5 to 25 added to 0 to 10 and 20 to 30 first become 0 to 25 and then 0 to 30. Each
    // merge removes an entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i)
            if (Overlaps(areas[i], area)) {
                area = Union(areas[i], area);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    areas.push_back(area);
}

// Both limits bound the work spent on splitting. Reaching one never hides a pixel that has to be
// drawn; it only leaves more to draw.
constexpr size_t kMostPieces = 16;
constexpr size_t kMostCovers = 32;

// Appends to out what of area no cover holds, as disjoint rectangles. Past kMostPieces the pieces are kept
// as they are (drawing more than needed is only slower).
void AddUncovered(const BlitRect& area, const std::vector<BlitRect>& covers, std::vector<BlitRect>& out) {
    if (EmptyArea(area)) return;
    // Pieces before this position come from earlier calls and are not cut by these covers.
    const size_t first = out.size();
    out.push_back(area);
    for (const BlitRect& cover : covers) {
        for (size_t i = first; i < out.size();) {
            const BlitRect piece = out[i];
            if (!Overlaps(piece, cover)) {
                ++i;
                continue;
            }
            // Cutting removes one piece and adds up to four, a gain of three at most.
            if (out.size() - first + 3 > kMostPieces) return;
            // The last piece fills the gap, so i stays where it is and looks at that piece next.
            // New parts go to the end and are met later in the same loop; they lie beside the
            // cover and pass.
            out[i] = out.back();
            out.pop_back();
            // Above and below the cover across the piece, then left and right of it in the band between.
            const int top = std::max(piece.y, cover.y), bottom = std::min(piece.y + piece.h, cover.y + cover.h);
            // A piece of 10 by 10 with a cover of 2 by 2 at (4, 4) gives two strips of 10 by 4 and
            // two of 4 by 2: 96 pixels, the 100 less the 4 covered. Where the cover reaches past
            // an edge the part there has no size and is dropped.
            const BlitRect parts[4] = {
                {piece.x, piece.y, piece.w, top - piece.y},
                {piece.x, bottom, piece.w, piece.y + piece.h - bottom},
                {piece.x, top, cover.x - piece.x, bottom - top},
                {cover.x + cover.w, top, piece.x + piece.w - (cover.x + cover.w), bottom - top},
            };
            for (const BlitRect& part : parts)
                if (!EmptyArea(part)) out.push_back(part);
        }
    }
}

// Used twice: Damage joins more areas than this into one box, and FinishFrame gives up listing
// parts to show once this many would wait for Present.
constexpr size_t kMostAreas = 48;
// Above this share of the output, drawing everything costs no more than drawing the areas.
constexpr double kWholeFrameShare = 0.7;

}  // namespace

// Read from the environment once, when the renderer is created. Without the variable partial
// redraw is on; "check" keeps it on and compares every partial frame with a whole one.
void Renderer2D::ConfigureRedraw() {
    const char* mode = std::getenv("ZORLA_REDRAW");
    const std::string_view choice = mode ? mode : "";
    SetPartialRedraw(choice != "full");
    redrawCheck_ = choice == "check";
}

// A frame being recorded is finished under the old setting. Dropping the previous frame makes the
// next one draw whole, since calls may have gone unrecorded in between.
void Renderer2D::SetPartialRedraw(bool enabled) {
    FinishFrame();
    partialRedraw_ = enabled && driverName_ == "software";
    previousValid_ = false;
}

void Renderer2D::NoteReleased(Texture* texture) {
    uploaded_.erase(texture);
    scaled_.Forget(texture->GetInstanceID());
    if (!deferring_) return;
    // A texture going away while calls on it wait: they draw a copy of its pixels instead.
    Texture* standIn = nullptr;
    for (DrawCommand& command : current_.commands) {
        if (command.texture != texture) continue;
        if (!standIn) {
            auto copy = std::make_unique<Texture>(texture->width(), texture->height());
            copy->SetPixels32(texture->GetPixels32());
            copy->SetFilterMode(texture->filterMode());
            copy->Apply();
            standIn = copy.get();
            standIns_.push_back(std::move(copy));
        }
        command.texture = standIn;
        command.standIn = true;
    }
}

// Takes the blend mode and clip in force now, because the command may run much later under others.
// While recording it also works out what Damage and Replay need, so that two frames can be
// compared without drawing either.
void Renderer2D::Submit(DrawCommand command, std::span<const Vertex2D> vertices, std::span<const int> indices) {
    command.blend = blendMode_;
    command.clipped = !clipStack_.empty();
    if (command.clipped) command.clip = clipStack_.back();
    // The pixels change without a record of it, so the last frame can serve neither as a base for
    // the next partial redraw nor as a guide to what the window still lacks.
    if (!recording_) {
        // Drawn outside a recorded frame: the picture is no longer the last frame's.
        previousValid_ = false;
        unshownWhole_ = true;
        if (command.op == DrawOp::Geometry)
            ExecuteGeometry(command, vertices, indices);
        else
            Execute(command);
        return;
    }
    if (Texture* texture = command.texture) {
        command.textureId = texture->GetInstanceID();
        command.textureVersion = texture->contentVersion();
        command.textureApplied = texture->cpuPixelsApplied();
        command.filter = static_cast<std::uint8_t>(texture->filterMode());
    }
    if (command.op == DrawOp::Geometry) {
        // Only the start position is stored; the indices keep counting from the call's own first
        // vertex. Execute cuts the same stretch out of the list, so they need no shifting.
        command.firstVertex = static_cast<std::uint32_t>(current_.vertices.size());
        command.vertexCount = static_cast<std::uint32_t>(vertices.size());
        current_.vertices.insert(current_.vertices.end(), vertices.begin(), vertices.end());
        command.firstIndex = static_cast<std::uint32_t>(current_.indices.size());
        command.indexCount = static_cast<std::uint32_t>(indices.size());
        current_.indices.insert(current_.indices.end(), indices.begin(), indices.end());
    }
    // exact marks calls that give the same pixels when drawn piece by piece under narrower clips.
    // That holds for what the blitter draws, hence the same tests as in the Execute functions.
    // Outlines and lines are drawn by SDL and never count.
    const bool blitterBlend = command.blend == BlendMode::Alpha || command.blend == BlendMode::None;
    switch (command.op) {
        case DrawOp::Clear: command.exact = true; break;
        case DrawOp::Texture: command.exact = command.textureApplied && blitterBlend; break;
        case DrawOp::Geometry: command.exact = blitterBlend && (!command.texture || command.textureApplied); break;
        case DrawOp::Fill: command.exact = blitterBlend; break;
        default: command.exact = false; break;
    }
    // The order matters: PixelKeyOf reads exact, and OpaqueAreaOf reads the key.
    command.bounds = BoundsOf(command);
    command.keyed = PixelKeyOf(command, command.key);
    command.opaque = OpaqueAreaOf(command);
    current_.commands.push_back(command);
    if (!deferring_) Execute(current_.commands.back());
}

// Gives a box in output pixels, rows from the top, that holds every pixel the command may write.
// It may be too large but not too small, since pixels outside it are taken as unchanged.
BlitRect Renderer2D::BoundsOf(const DrawCommand& command) const {
    const int width = current_.width, height = current_.height;
    const BlitRect screen{0, 0, width, height};
    if (command.op == DrawOp::Clear) return screen;
    // Starting inside out lets the first corner set all four sides. A command without corners
    // stays inside out and is caught below.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto take = [&](float x, float y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    };
    const Rect& r = command.destination;
    switch (command.op) {
        case DrawOp::Texture:
            if (command.rotation != 0.0f) {
                // Turned about the pivot; both senses, so the box holds whichever way SDL turns it.
                const float cx = r.x + command.pivot.x, cy = r.y + command.pivot.y;
                const float radians = command.rotation * 3.14159265358979f / 180.0f;
                const float cosine = std::cos(radians), sine = std::sin(radians);
                for (const Vector2 corner : {Vector2(r.XMin(), r.YMin()), Vector2(r.XMax(), r.YMin()),
                                             Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMax())}) {
                    const float dx = corner.x - cx, dy = corner.y - cy;
                    take(cx + dx * cosine - dy * sine, cy + dx * sine + dy * cosine);
                    take(cx + dx * cosine + dy * sine, cy - dx * sine + dy * cosine);
                }
                break;
            }
            // An unturned texture covers its destination just as a fill does.
            [[fallthrough]];
        case DrawOp::Fill:
        case DrawOp::Outline:
            take(r.XMin(), r.YMin());
            take(r.XMax(), r.YMax());
            break;
        case DrawOp::Line:
            take(r.x, r.y);
            take(r.width, r.height);
            break;
        case DrawOp::Geometry:
            for (std::uint32_t i = 0; i < command.vertexCount; ++i) {
                const Vector2 p = current_.vertices[command.firstVertex + i].position;
                take(p.x, p.y);
            }
            break;
        case DrawOp::Clear: break;
    }
    // Falls back to the whole output when there is no proper box, including corners that are
    // infinite or not numbers, for which the comparisons or the sum fail.
    if (!(x0 <= x1) || !(y0 <= y1) || !std::isfinite(x0 + x1 + y0 + y1)) return screen;
    // Two pixels of margin for SDL's and the blitter's rounding; y flips to the output's top-left origin.
    constexpr float kMargin = 2.0f;
    // Clamped while still a float, because converting a value too large for int is undefined. In
    // an output 100 high, y 10 to 20 becomes rows 78 to 92: 100 - 20 - 2 and 100 - 10 + 2.
    const float left = std::clamp(std::floor(x0) - kMargin, -1.0f, static_cast<float>(width) + 1.0f);
    const float right = std::clamp(std::ceil(x1) + kMargin, -1.0f, static_cast<float>(width) + 1.0f);
    const float top =
        std::clamp(std::floor(static_cast<float>(height) - y1) - kMargin, -1.0f, static_cast<float>(height) + 1.0f);
    const float bottom =
        std::clamp(std::ceil(static_cast<float>(height) - y0) + kMargin, -1.0f, static_cast<float>(height) + 1.0f);
    BlitRect bounds{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
    if (command.clipped) {
        int clip[4];
        ClipToPixels(command.clip, clip);
        bounds = IntersectArea(bounds, BlitRect{clip[0], clip[1], clip[2], clip[3]});
    }
    return IntersectArea(bounds, screen);
}

// An area given here lets Damage and Replay leave out what lies beneath it, so it must be empty
// whenever even one pixel might let something through. Clear gives nothing because no call below
// it needs hiding.
BlitRect Renderer2D::OpaqueAreaOf(const DrawCommand& command) const {
    // Only straight calls the blitter draws (SDL's own may round their edges otherwise), over the pixels their
    // key says they write: a fill or a one-texel texture whose colour is opaque, or any of them stored
    // without blending (blended texels may be translucent anywhere).
    if (!command.keyed || command.op == DrawOp::Clear) return {};
    const bool oneColour = command.op == DrawOp::Fill ||
                           (command.texture && command.texture->width() == 1 && command.texture->height() == 1);
    if (command.blend != BlendMode::None && !(oneColour && command.key.colour.a == 255)) return {};
    return IntersectArea(IntersectArea(command.key.into, command.key.clip),
                         BlitRect{0, 0, current_.width, current_.height});
}

// Reduces a call to the whole pixels it writes, so that two calls differing only in fractions
// compare equal: a copy at x 10.2 and one at 10.7 both start at column 10 and need no redraw.
// Returns false for calls that have to be compared by their exact numbers.
bool Renderer2D::PixelKeyOf(const DrawCommand& command, DrawCommand::PixelKey& key) const {
    // Straight copies and fills only: a turned picture's pixels depend on its exact corners.
    if (!command.exact || command.rotation != 0.0f) return false;
    key = DrawCommand::PixelKey{};
    const SDL_Color c = ToSdl(command.tint);
    key.colour = Color32(c.r, c.g, c.b, c.a);
    if (command.op == DrawOp::Clear) return true;
    const Rect& r = command.destination;
    const SDL_FRect target{r.x, static_cast<float>(current_.height) - r.YMax(), r.width, r.height};
    if (command.op == DrawOp::Fill) {
        key.into = FilledPixels(target);
    } else if (command.op == DrawOp::Texture && command.texture) {
        const Texture& texture = *command.texture;
        SDL_Rect source;
        if (SourceInTexture(texture, command.source, source)) {
            key.source = BlitRect{source.x, source.y, source.w, source.h};
            if (texture.width() == 1 && texture.height() == 1) {
                // A one-texel texture is drawn as a fill, so its key has to use the fill's
                // rounding and its final colour.
                key.into = FilledPixels(target);
                key.colour = TintedTexel(texture.GetPixels32()[0], c);
            } else {
                key.into = CopiedPixels(target);
            }
        } else {
            key.colour = Color32();  // draws nothing
        }
    } else {
        return false;
    }
    int clip[4] = {0, 0, current_.width, current_.height};
    if (command.clipped) ClipToPixels(command.clip, clip);
    key.clip = BlitRect{clip[0], clip[1], clip[2], clip[3]};
    return true;
}

// Decides whether two recorded calls write the same pixels. With keys on both sides the pixel
// rectangles count, otherwise every input must match exactly. Textures are compared by ID and
// version and never through the pointer, as the previous frame's textures may be gone.
bool Renderer2D::SameCall(const DrawCommand& a, const FrameRecord& inA, const DrawCommand& b,
                          const FrameRecord& inB) const {
    if (a.keyed && b.keyed)
        return a.op == b.op && a.blend == b.blend && a.flipX == b.flipX && a.flipY == b.flipY &&
               a.textureApplied == b.textureApplied && a.filter == b.filter && a.textureId == b.textureId &&
               a.textureVersion == b.textureVersion && a.key == b.key;
    if (a.op != b.op || a.blend != b.blend || a.clipped != b.clipped || a.exact != b.exact || a.flipX != b.flipX ||
        a.flipY != b.flipY || a.textureApplied != b.textureApplied || a.filter != b.filter ||
        a.textureId != b.textureId || a.textureVersion != b.textureVersion || !(a.source == b.source) ||
        !(a.destination == b.destination) || a.rotation != b.rotation || !(a.pivot == b.pivot) || !(a.tint == b.tint) ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.clipped && !(a.clip == b.clip)) return false;
    // The counts are equal by now, and a count of zero must not index the list, where the start
    // may lie past its end. The bytes are compared, so 0 and -0 count as different, which only
    // leads to a redraw.
    if (a.vertexCount > 0 &&
        std::memcmp(&inA.vertices[a.firstVertex], &inB.vertices[b.firstVertex], a.vertexCount * sizeof(Vertex2D)) != 0)
        return false;
    if (a.indexCount > 0 &&
        std::memcmp(&inA.indices[a.firstIndex], &inB.indices[b.firstIndex], a.indexCount * sizeof(int)) != 0)
        return false;
    return true;
}

// Handles a picture that stays in place and changes only its tint, such as a fading glow. Clear
// texels show the background under either tint, so only the bands with some alpha need drawing.
// Any other difference returns false, and Damage then takes the full bounds of both calls.
bool Renderer2D::TintChangeBands(const DrawCommand& now, const DrawCommand& before,
                                 std::vector<BlitRect>& bands) const {
    const DrawCommand::PixelKey& a = now.key;
    const DrawCommand::PixelKey& b = before.key;
    if (!now.keyed || !before.keyed || now.op != DrawOp::Texture || before.op != DrawOp::Texture || !now.texture ||
        now.standIn || now.blend != BlendMode::Alpha || before.blend != BlendMode::Alpha || !now.textureApplied ||
        !before.textureApplied || now.filter != before.filter || now.textureId != before.textureId ||
        now.textureVersion != before.textureVersion || now.flipX != before.flipX || now.flipY != before.flipY ||
        !(a.source == b.source) || !(a.into == b.into) || !(a.clip == b.clip))
        return false;
    const Texture& texture = *now.texture;
    const BlitRect source = FromBottomLeft(a.source.x, a.source.y, a.source.w, a.source.h, texture);
    const BlitRect visible =
        IntersectArea(IntersectArea(a.into, a.clip), BlitRect{0, 0, current_.width, current_.height});
    return scaled_.AlphaBands(PictureId{now.textureId, now.textureVersion}, texture.GetPixels32().data(),
                              texture.width(), source, a.into, now.flipX, now.flipY, visible, bands);
}

// Lists the areas where this frame can differ from the last, without overlaps. False means that
// the whole frame is to be drawn: there is nothing to compare with, or the saving would be too
// small. True with an empty list means nothing changed.
bool Renderer2D::Damage(std::vector<BlitRect>& areas) const {
    const std::vector<DrawCommand>& now = current_.commands;
    const std::vector<DrawCommand>& before = previous_.commands;
    if (!previousValid_ || previous_.width != current_.width || previous_.height != current_.height) return false;
    // Without a Clear at the bottom, pixels would depend on what earlier frames left there, and an
    // area could not be rebuilt from this list alone.
    if (now.empty() || now.front().op != DrawOp::Clear) return false;
    // A texture changed after a call on it was recorded: the call would show the newer picture.
    for (const DrawCommand& command : now)
        if (command.texture && !command.standIn &&
            (command.texture->contentVersion() != command.textureVersion ||
             command.texture->cpuPixelsApplied() != command.textureApplied))
            return false;
    // Every pixel no differing call touches (in its old or its new form) sees the same calls as last frame;
    // nor does one an unchanged call above it covers with pixels that do not depend on what lies below (a
    // door drawn over a pulsing glow: the glow changes only around it). From the top call down, the
    // unchanged calls' opaque areas so far hide what the calls below them change.
    std::vector<BlitRect> hidden, pieces, bands;
    // Calls are matched by their place in the list. A call inserted low down shifts those above
    // it, so they no longer match and are redrawn: with A, B, C before and A, X, B, C now, only A
    // is found unchanged.
    for (size_t i = std::max(now.size(), before.size()); i-- > 0;) {
        if (i < now.size() && i < before.size() && SameCall(now[i], current_, before[i], previous_)) {
            // Both frames must hide the spot, as the area has to be right for the old picture as
            // well as the new.
            const BlitRect cover = IntersectArea(now[i].opaque, before[i].opaque);
            if (!EmptyArea(cover) && hidden.size() < kMostCovers) hidden.push_back(cover);
            continue;
        }
        pieces.clear();
        bands.clear();
        if (i < now.size() && i < before.size() && TintChangeBands(now[i], before[i], bands)) {
            // Only its texels with some alpha can change: a glow's clear corners stay as they are.
            for (const BlitRect& band : bands) AddUncovered(band, hidden, pieces);
        } else {
            // The new place has to be drawn and the old one restored: a sprite moved from x 10 to
            // x 50 dirties both. A call present in only one of the frames adds just its own
            // bounds.
            if (i < now.size()) AddUncovered(now[i].bounds, hidden, pieces);
            if (i < before.size()) AddUncovered(before[i].bounds, hidden, pieces);
        }
        for (const BlitRect& piece : pieces) AddArea(areas, piece);
    }
    // Calls SDL draws are drawn whole or not at all (its clipped lines and scaled copies may pick other
    // pixels): each area grows to hold every one it touches.
    for (int round = 0;; ++round) {
        if (areas.size() > kMostAreas) {
            BlitRect all = areas.front();
            for (const BlitRect& area : areas) all = Union(all, area);
            areas.assign(1, all);
        }
        bool grew = false;
        for (const DrawCommand& command : now) {
            if (command.exact || EmptyArea(command.bounds)) continue;
            for (const BlitRect& area : areas)
                if (Overlaps(area, command.bounds) && !Contains(area, command.bounds)) {
                    // AddArea rebuilds the list being walked, so the loop over areas must be left
                    // at once. The grown area may touch further calls, which is why another round
                    // follows.
                    AddArea(areas, command.bounds);
                    grew = true;
                    break;
                }
        }
        if (!grew) break;
        if (round > 64) return false;
    }
    // The areas do not overlap, so their sizes add up to the pixels drawn. At 1920 by 1080 the
    // limit is 0.7 * 2073600 = 1451520.
    std::int64_t covered = 0;
    for (const BlitRect& area : areas) covered += static_cast<std::int64_t>(area.w) * area.h;
    return static_cast<double>(covered) < kWholeFrameShare * current_.width * current_.height;
}

// Runs the recorded commands, over the whole output for a null list and otherwise area by area. It
// overwrites the clip stack and blend mode as it goes and puts the caller's back at the end, since
// a pixel read can finish a frame in the middle of someone's drawing.
void Renderer2D::Replay(const std::vector<BlitRect>* areas) {
    const std::vector<Rect> callerClips = clipStack_;
    const BlendMode callerBlend = blendMode_;
    auto run = [&](const DrawCommand& command, const Rect* clip) {
        clipStack_.clear();
        if (clip) clipStack_.push_back(*clip);
        // Has to be tested here: with an empty clip ApplyClip leaves the previous one set in SDL,
        // and the command would draw through that.
        if (clipIsEmpty()) return;
        ApplyClip();
        blendMode_ = command.blend;
        Execute(command);
    };
    if (!areas) {
        for (const DrawCommand& command : current_.commands) {
            pixelsPainted_ += static_cast<std::int64_t>(command.bounds.w) * command.bounds.h;
            run(command, command.clipped ? &command.clip : nullptr);
        }
    } else {
        const float height = static_cast<float>(current_.height);
        const size_t count = current_.commands.size();
        // Per call, its pieces in pieces_: [first, last).
        std::vector<std::pair<size_t, size_t>> spans(count);
        for (const BlitRect& area : *areas) {
            // What each call draws here: its part of the area less what later calls cover with pixels that
            // do not depend on what lies below (an opaque door over the glow behind it).
            covers_.clear();
            pieces_.clear();
            // Goes from the last call to the first so that, at each call, covers_ holds just the
            // opaque areas of the calls drawn after it. The pieces are drawn later in the normal
            // order, found through spans.
            for (size_t k = count; k-- > 0;) {
                const DrawCommand& command = current_.commands[k];
                const size_t first = pieces_.size();
                AddUncovered(IntersectArea(command.bounds, area), covers_, pieces_);
                spans[k] = {first, pieces_.size()};
                const BlitRect cover = IntersectArea(command.opaque, area);
                if (!EmptyArea(cover) && covers_.size() < kMostCovers) covers_.push_back(cover);
            }
            // The background colour and the first picture blended over it in one pass where they meet
            // with nothing drawn between: each such pixel is written once, not filled and then blended.
            // A call that may be drawn so: a blended, unclipped picture the blitter draws.
            auto fusable = [](const DrawCommand& command) {
                return command.op == DrawOp::Texture && command.exact && command.blend == BlendMode::Alpha;
            };
            fused_.clear();
            size_t fusedClear = count, fusedPicture = count;
            // Looks for the lowest call with anything left to draw. It must be the Clear, and the
            // next one with pieces must be a blended picture; anything else between them would
            // have to lie over the colour first.
            for (size_t k = 0; k < count && fusedClear == count; ++k) {
                if (spans[k].first == spans[k].second) continue;
                if (current_.commands[k].op != DrawOp::Clear) break;
                size_t g = k + 1;
                while (g < count && spans[g].first == spans[g].second) ++g;
                if (g == count || !fusable(current_.commands[g])) break;
                for (size_t c = spans[k].first; c < spans[k].second; ++c)
                    for (size_t p = spans[g].first; p < spans[g].second; ++p) {
                        // The pieces of each call are disjoint, so the overlaps are too, and no
                        // pixel is combined twice.
                        const BlitRect both = IntersectArea(pieces_[c], pieces_[p]);
                        if (!EmptyArea(both)) fused_.push_back(both);
                    }
                if (!fused_.empty()) fusedClear = k, fusedPicture = g;
            }
            Color32 fusedColour;
            for (size_t k = 0; k < count; ++k) {
                const auto [first, last] = spans[k];
                if (first == last) continue;
                const DrawCommand& command = current_.commands[k];
                if (k == fusedClear) {
                    const SDL_Color c = ToSdl(command.tint);
                    fusedColour = Color32(c.r, c.g, c.b, c.a);
                    // Its pixels count as painted where the picture writes them too.
                    rest_.clear();
                    for (size_t p = first; p < last; ++p) {
                        pixelsPainted_ += static_cast<std::int64_t>(pieces_[p].w) * pieces_[p].h;
                        AddUncovered(pieces_[p], fused_, rest_);
                    }
                    if (SDL_Surface* surface = SoftwareTarget())
                        for (const BlitRect& piece : rest_)
                            SoftwareBlitter::Fill(surface, piece, piece, fusedColour, SoftwareBlitter::Mode::Opaque);
                    continue;
                }
                if (k == fusedPicture) {
                    // What lies outside the shared pieces first, blended as usual; then the shared pieces,
                    // which set every pixel whatever is there.
                    rest_.clear();
                    for (size_t p = first; p < last; ++p) AddUncovered(pieces_[p], fused_, rest_);
                    for (size_t p = first; p < last; ++p)
                        pixelsPainted_ += static_cast<std::int64_t>(pieces_[p].w) * pieces_[p].h;
                    auto draw = [&](const BlitRect& piece, bool over) {
                        // Turns a piece back into the engine's coordinates: in an output 100 high,
                        // rows 78 to 92 become y 8 to 22.
                        const Rect inEngine(static_cast<float>(piece.x), height - static_cast<float>(piece.y + piece.h),
                                            static_cast<float>(piece.w), static_cast<float>(piece.h));
                        const Rect clip = command.clipped ? Intersect(command.clip, inEngine) : inEngine;
                        if (over) {
                            // Only where the call's clip leaves the whole piece to it; else filled as usual.
                            int pixels[4];
                            ClipToPixels(clip, pixels);
                            const bool whole = pixels[0] == piece.x && pixels[1] == piece.y && pixels[2] == piece.w &&
                                               pixels[3] == piece.h;
                            if (!whole) {
                                if (SDL_Surface* surface = SoftwareTarget())
                                    SoftwareBlitter::Fill(surface, piece, piece, fusedColour,
                                                          SoftwareBlitter::Mode::Opaque);
                                over = false;
                            }
                        }
                        // Points at a local, so it is cleared right after the run. run can also
                        // return before the texture call has taken it, and it must not be left for
                        // the next command.
                        fusedUnder_ = over ? &fusedColour : nullptr;
                        run(command, &clip);
                        fusedUnder_ = nullptr;
                    };
                    for (const BlitRect& piece : rest_) draw(piece, false);
                    for (const BlitRect& piece : fused_) draw(piece, true);
                    continue;
                }
                if (!command.exact) {  // wholly inside this area (Damage saw to it)
                    pixelsPainted_ += static_cast<std::int64_t>(command.bounds.w) * command.bounds.h;
                    run(command, command.clipped ? &command.clip : nullptr);
                    continue;
                }
                // The full command runs once per piece, with the piece as its clip. This gives the
                // same picture as one run because only exact calls get here.
                for (size_t p = first; p < last; ++p) {
                    const BlitRect& piece = pieces_[p];
                    pixelsPainted_ += static_cast<std::int64_t>(piece.w) * piece.h;
                    // SDL_RenderClear ignores the clip and would wipe the whole output, so the
                    // piece is filled directly.
                    if (command.op == DrawOp::Clear) {
                        // What SDL_RenderClear stores, over the piece only.
                        if (SDL_Surface* surface = SoftwareTarget()) {
                            const SDL_Color c = ToSdl(command.tint);
                            SoftwareBlitter::Fill(surface, piece, piece, Color32(c.r, c.g, c.b, c.a),
                                                  SoftwareBlitter::Mode::Opaque);
                        }
                        continue;
                    }
                    const Rect inEngine(static_cast<float>(piece.x), height - static_cast<float>(piece.y + piece.h),
                                        static_cast<float>(piece.w), static_cast<float>(piece.h));
                    const Rect clip = command.clipped ? Intersect(command.clip, inEngine) : inEngine;
                    run(command, &clip);
                }
            }
        }
    }
    clipStack_ = callerClips;
    ApplyClip();
    blendMode_ = callerBlend;
}

// Does nothing unless a frame is being recorded, so it can be called from any place that needs
// finished pixels. Picks partial or whole drawing, notes what Present has to show, and makes this
// frame the one to compare the next with.
void Renderer2D::FinishFrame() {
    if (!recording_) return;
    recording_ = false;
    const std::int64_t whole = static_cast<std::int64_t>(current_.width) * current_.height;
    pixelsRedrawn_ = whole;
    pixelsPainted_ = 0;
    if (deferring_) {
        deferring_ = false;
        std::vector<BlitRect> areas;
        if (SoftwareTarget() && Damage(areas)) {
            Replay(&areas);
            pixelsRedrawn_ = 0;
            for (const BlitRect& area : areas) pixelsRedrawn_ += static_cast<std::int64_t>(area.w) * area.h;
            if (redrawCheck_) CheckAgainstWholeFrame();
            // Areas add up over several finished frames until Present shows them, for a pixel read
            // or a second Clear can finish a frame without showing it.
            if (unshown_.size() + areas.size() > kMostAreas)
                unshownWhole_ = true;
            else
                unshown_.insert(unshown_.end(), areas.begin(), areas.end());
        } else {
            Replay(nullptr);
            unshownWhole_ = true;
        }
    }
    std::swap(previous_, current_);
    previousValid_ = true;
    standIns_.clear();
}

// Copies the partly redrawn surface, draws the whole frame over it and compares the two. They must
// match to the bit; the first difference is logged with the calls whose bounds hold that pixel,
// and the process ends at once with exit code 70.
void Renderer2D::CheckAgainstWholeFrame() {
    SDL_Surface* surface = SoftwareTarget();
    if (!surface) return;
    auto copy = [&] {
        std::vector<std::uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
        // Copied row by row because the surface's pitch may be larger than four bytes times the
        // width; the copy has no such gaps.
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(
                &pixels[static_cast<size_t>(y) * surface->w],
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<size_t>(surface->w) * 4);
        return pixels;
    };
    const std::vector<std::uint32_t> partial = copy();
    Replay(nullptr);
    SDL_RenderFlush(renderer_);
    const std::vector<std::uint32_t> whole = copy();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (partial[i] == whole[i]) continue;
        // The copy has no padding, so the index splits evenly: in a surface 200 wide, index 1005
        // is column 5 of row 5.
        const int x = static_cast<int>(i % static_cast<size_t>(surface->w)),
                  y = static_cast<int>(i / static_cast<size_t>(surface->w));
        std::string calls;
        for (size_t k = 0; k < current_.commands.size(); ++k) {
            const DrawCommand& command = current_.commands[k];
            const BlitRect& b = command.bounds;
            if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
                calls += fmt::format(" #{} op {} exact {}", k, static_cast<int>(command.op), command.exact);
        }
        Debug::LogError(
            fmt::format("Renderer2D: the partial redraw of frame {} differs from the whole frame at pixel "
                        "({}, {}) from the top-left: {:08x} against {:08x}; calls there:{}",
                        framesPresented_, x, y, partial[i], whole[i], calls));
        std::_Exit(70);
    }
}

}  // namespace engine
