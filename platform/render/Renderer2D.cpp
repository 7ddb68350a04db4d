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

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool IsEmpty(const Rect& r) { return !(r.width > 0.0f) || !(r.height > 0.0f); }

// Names of GL renderers that are CPU rasterisers (Mesa's llvmpipe/softpipe/swrast, Microsoft's GDI one).
bool IsSoftwareGl(std::string_view renderer) {
    for (std::string_view marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "GDI Generic"})
        if (renderer.find(marker) != std::string_view::npos) return true;
    return false;
}

// The GL_RENDERER string of a GL-backed SDL renderer's context (current after SDL_CreateRenderer).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(0x1F01 /* GL_RENDERER */);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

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
    self->driverName_ = "software";
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    return self;
}

Result<std::unique_ptr<Renderer2D>> Renderer2D::CreateForWindow(SDL_Window* window) {
    if (!window) return Error("no window");
    std::unique_ptr<Renderer2D> self(new Renderer2D());
    self->kind_ = Kind::Window;
    self->window_ = window;

    // Default: SDL's software renderer (see the header). ZORLA_RENDER_DRIVER=auto tries GL and keeps it
    // unless it is a CPU rasteriser; any other value names the SDL driver outright.
    const char* requested = std::getenv("ZORLA_RENDER_DRIVER");
    const std::string choice = requested && *requested ? requested : "";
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
    return self;
}

Renderer2D::~Renderer2D() {
    // Texture::ReleaseGpuTexture calls back into NoteReleased, so walk a copy.
    const std::vector<Texture*> textures(uploaded_.begin(), uploaded_.end());
    for (Texture* texture : textures) texture->ReleaseGpuTexture(*this);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Renderer2D::outputWidth() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(w, 1);
}

int Renderer2D::outputHeight() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(h, 1);
}

Status Renderer2D::Resize(int width, int height) {
    if (kind_ != Kind::Headless) return Ok();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface_ && surface_->w == width && surface_->h == height) return Ok();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Error(fmt::format("cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError()));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return Error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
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

void Renderer2D::Clear(Color color) {
    clipStack_.clear();
    ApplyClip();
    blendMode_ = BlendMode::Alpha;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    ++drawCalls_;
}

bool Renderer2D::ClipInPixels(int rect[4]) const {
    if (clipStack_.empty()) return false;
    const Rect& clip = clipStack_.back();
    const int x0 = static_cast<int>(std::floor(clip.XMin() + 0.5f));
    const int x1 = static_cast<int>(std::floor(clip.XMax() + 0.5f));
    const int top = static_cast<int>(std::floor(FlipY(clip.YMax()) + 0.5f));
    const int bottom = static_cast<int>(std::floor(FlipY(clip.YMin()) + 0.5f));
    rect[0] = x0, rect[1] = top, rect[2] = std::max(x1 - x0, 0), rect[3] = std::max(bottom - top, 0);
    return true;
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

SDL_Surface* Renderer2D::SoftwareTarget() {
    if (driverName_ != "software") return nullptr;
    SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!SoftwareBlitter::Supports(target)) return nullptr;
    // What SDL has queued lands first, so the order of drawing holds.
    SDL_RenderFlush(renderer_);
    return target;
}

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

bool Renderer2D::clipIsEmpty() const {
    if (clipStack_.empty()) return false;
    const Rect& clip = clipStack_.back();
    // What ApplyClip would round to: less than half a pixel wide draws nothing.
    return std::floor(clip.XMax() + 0.5f) <= std::floor(clip.XMin() + 0.5f) ||
           std::floor(clip.YMax() + 0.5f) <= std::floor(clip.YMin() + 0.5f);
}

void Renderer2D::DrawMasked(Rect mask, bool visibleInside, const std::function<void()>& draw) {
    if (visibleInside) {
        PushClipRect(mask);
        draw();
        PopClipRect();
        return;
    }
    const Rect all = currentClipRect();
    const float x0 = all.XMin(), x1 = all.XMax(), y0 = all.YMin(), y1 = all.YMax();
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

void Renderer2D::ApplyBlend(SDL_Texture* texture) {
    const SDL_BlendMode mode = ToSdl(blendMode_);
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void Renderer2D::DrawTexture(Texture* texture, Rect sourcePixels, Rect destination, float rotationDegrees,
                             Vector2 pivotInDestination, Color tint, bool flipX, bool flipY) {
    if (!texture || clipIsEmpty() || IsEmpty(destination)) return;
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 && (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive)) return;  // adds nothing
    SDL_Texture* gpu = texture->GpuTextureFor(*this);
    if (!gpu) return;
    if (sourcePixels.width <= 0 || sourcePixels.height <= 0)
        sourcePixels = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    SDL_Rect source{static_cast<int>(std::lround(sourcePixels.x)),
                    static_cast<int>(std::lround(texture->height() - sourcePixels.YMax())),
                    static_cast<int>(std::lround(sourcePixels.width)),
                    static_cast<int>(std::lround(sourcePixels.height))};
    // SDL cuts the source to the texture and stretches what is left over the whole destination.
    const SDL_Rect whole{0, 0, texture->width(), texture->height()};
    if (!SDL_IntersectRect(&source, &whole, &source)) return;
    const SDL_FRect target{destination.x, FlipY(destination.YMax()), destination.width, destination.height};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotationDegrees == 0.0f && texture->cpuPixelsApplied()) {
        // One texel stretched is one colour: a fill, far cheaper than SDL's scaled copy.
        if (texture->width() == 1 && texture->height() == 1) {
            const Color32 texel = texture->GetPixels32()[0];
            FillPixels(target, Color32(static_cast<std::uint8_t>(texel.r * c.r / 255),
                                       static_cast<std::uint8_t>(texel.g * c.g / 255),
                                       static_cast<std::uint8_t>(texel.b * c.b / 255),
                                       static_cast<std::uint8_t>(texel.a * c.a / 255)));
            return;
        }
        if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None)
            if (SDL_Surface* surface = SoftwareTarget()) {
                // The rectangle SDL's software renderer would draw (it truncates), in its own coordinates.
                const BlitRect into{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                                    static_cast<int>(target.h)};
                int clip[4] = {0, 0, surface->w, surface->h};
                ClipInPixels(clip);
                const BlitRect from{source.x, texture->height() - source.y - source.h, source.w, source.h};
                SoftwareBlitter::Copy(surface, BlitRect{clip[0], clip[1], clip[2], clip[3]}, texture->GetPixels32().data(),
                                      texture->width(), texture->height(), from, into, flipX, flipY,
                                      Color32(c.r, c.g, c.b, c.a),
                                      blendMode_ == BlendMode::None ? SoftwareBlitter::Mode::Opaque
                                                                    : SoftwareBlitter::Mode::Blend,
                                      texture->filterMode() != FilterMode::Point);
                ++drawCalls_;
                return;
            }
    }
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    ApplyBlend(gpu);
    if (rotationDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, gpu, &source, &target);
    } else {
        const SDL_FPoint center{pivotInDestination.x, destination.height - pivotInDestination.y};
        // Counter-clockwise with y up is clockwise with SDL's y down, which SDL counts positive.
        SDL_RenderCopyExF(renderer_, gpu, &source, &target, -rotationDegrees, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void Renderer2D::FillPixels(const SDL_FRect& target, Color32 color) {
    if (color.a == 0 && (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive)) return;
    if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::None) {
        if (SDL_Surface* surface = SoftwareTarget()) {
            // As SDL's software renderer rounds a filled rectangle: truncated, at least one pixel.
            const BlitRect into{static_cast<int>(target.x), static_cast<int>(target.y),
                                std::max(static_cast<int>(target.w), 1), std::max(static_cast<int>(target.h), 1)};
            int clip[4] = {0, 0, surface->w, surface->h};
            ClipInPixels(clip);
            SoftwareBlitter::Fill(surface, BlitRect{clip[0], clip[1], clip[2], clip[3]}, into, color,
                                  blendMode_ == BlendMode::None ? SoftwareBlitter::Mode::Opaque
                                                                : SoftwareBlitter::Mode::Blend);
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

void Renderer2D::DrawNineSlice(Texture* texture, Rect source, Vector4 border, Rect destination, Color tint,
                               bool fillCenter, float borderScale) {
    if (!texture || IsEmpty(destination)) return;
    if (source.width <= 0 || source.height <= 0)
        source = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Source borders can not exceed the source itself.
    float l = std::clamp(border.x, 0.0f, source.width), r = std::clamp(border.z, 0.0f, source.width - l);
    float b = std::clamp(border.y, 0.0f, source.height), t = std::clamp(border.w, 0.0f, source.height - b);
    float L = l * borderScale, R = r * borderScale, B = b * borderScale, T = t * borderScale;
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
        if ((!low && !high) || (!bottom && !top) || (low && high) || (bottom && top)) return false;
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
    if (same(d0.x, d1.x, kTolerance) || same(d0.y, d1.y, kTolerance)) return false;
    // u follows x only and v follows y only.
    out.rect = Rect::MinMaxRect(minX, minY, maxX, maxY);
    bool haveLow = false, haveHigh = false, haveBottom = false, haveTop = false;
    for (const Vertex2D& p : v) {
        const bool high = same(p.position.x, maxX, kTolerance), top = same(p.position.y, maxY, kTolerance);
        float& u = high ? out.uHigh : out.uLow;
        bool& haveU = high ? haveHigh : haveLow;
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

void Renderer2D::DrawGeometry(Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices) {
    if (vertices.empty() || clipIsEmpty()) return;
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            if (!warnedBadIndices_) Debug::LogError(fmt::format("Renderer2D: DrawGeometry index {} out of range", index));
            warnedBadIndices_ = true;
            return;
        }
    if (blendMode_ == BlendMode::Alpha || blendMode_ == BlendMode::Additive) {
        bool anyCover = false;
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
        if (whole(x0) && whole(x1) && whole(y0) && whole(y1) && x0 > -0.01f && y0 > -0.01f && x1 < tw + 0.01f &&
            y1 < th + 0.01f && x1 - x0 >= 0.99f && y1 - y0 >= 0.99f) {
            DrawTexture(texture, Rect::MinMaxRect(std::round(x0), std::round(y0), std::round(x1), std::round(y1)),
                        quad.rect, 0.0f, {}, tint, quad.uLow > quad.uHigh, quad.vLow > quad.vHigh);
            return;
        }
    }
    SDL_Texture* gpu = texture ? texture->GpuTextureFor(*this) : nullptr;
    if (texture && !gpu) return;
    std::vector<SDL_Vertex> converted(vertices.size());
    const float height = static_cast<float>(outputHeight());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        converted[i].position = SDL_FPoint{v.position.x, height - v.position.y};
        converted[i].color = ToSdl(v.color);
        converted[i].tex_coord = SDL_FPoint{v.uv.x, 1.0f - v.uv.y};
    }
    if (gpu) {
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
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::atan2(converted[a].position.y - centre.position.y, converted[a].position.x - centre.position.x) <
                   std::atan2(converted[b].position.y - centre.position.y, converted[b].position.x - centre.position.x);
        });
        converted.push_back(centre);
        for (int i = 0; i < 4; ++i)
            for (int index : {order[i], order[(i + 1) % 4], 4}) fan.push_back(index);
        indices = fan;
    }
    SDL_RenderGeometry(renderer_, gpu, converted.data(), static_cast<int>(converted.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Renderer2D::FillRect(Rect rect, Color color) {
    if (clipIsEmpty() || IsEmpty(rect)) return;
    const SDL_Color c = ToSdl(color);
    FillPixels(SDL_FRect{rect.x, FlipY(rect.YMax()), rect.width, rect.height}, Color32(c.r, c.g, c.b, c.a));
}

void Renderer2D::DrawRect(Rect rect, Color color) {
    if (clipIsEmpty() || IsEmpty(rect)) return;
    const SDL_Color c = ToSdl(color);
    ApplyBlend(nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect target{rect.x, FlipY(rect.YMax()), rect.width, rect.height};
    SDL_RenderDrawRectF(renderer_, &target);
    ++drawCalls_;
}

void Renderer2D::DrawLine(Vector2 from, Vector2 to, Color color) {
    if (clipIsEmpty()) return;
    const SDL_Color c = ToSdl(color);
    ApplyBlend(nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_, from.x, FlipY(from.y), to.x, FlipY(to.y));
    ++drawCalls_;
}

void Renderer2D::Present() {
    if (kind_ == Kind::Window)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    ++framesPresented_;
    drawCalls_ = 0;
}

std::vector<std::uint8_t> Renderer2D::ReadPixels() {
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
    const int w = outputWidth(), h = outputHeight();
    if (x < 0 || y < 0 || x >= w || y >= h) return Color32();
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect one{x, h - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0)
        Debug::LogError(std::string("Renderer2D: cannot read a pixel: ") + SDL_GetError());
    ApplyClip();
    return Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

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

}  // namespace engine
