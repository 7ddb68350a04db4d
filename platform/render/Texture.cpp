/*
 * Keeps an image as a CPU pixel array, bottom row first, and mirrors it into one GPU texture for
 * each renderer that draws it. Edits write the array and grow a rectangle of changed texels;
 * applying hands that rectangle to the GPU copies and raises a version number. Nothing is uploaded
 * until a renderer next asks for its copy and the versions differ. Each copy gathers rectangles
 * across several applies, so a renderer that draws seldom catches up with one upload. Image data
 * from outside is top row first, so rows are flipped on the way in and out.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Redraw.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {

SDL_ScaleMode ScaleModeFor(FilterMode mode) {
    // Only Point differs here: Bilinear and Trilinear both sample linearly.
    return mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Image rows (top first) into texture order (bottom first).
std::vector<Color32> FlipRows(int width, int height, const std::uint8_t* rgbaTopRowFirst, int pitchBytes) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = rgbaTopRowFirst + static_cast<size_t>(row) * pitchBytes;
        // With height 4, source row 0 lands at index 3 * width, the last row of the array. Only
        // width * 4 bytes are taken, so padding at the end of a longer pitch is left behind.
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * width], source, static_cast<size_t>(width) * 4);
    }
    return pixels;
}

}  // namespace

// The pixel count comes from the clamped members, not the arguments: a 0 x 5 request holds 1 x 5
// pixels. This needs width_ and height_ to stay declared before pixels_, because members are
// initialised in declaration order.
Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(static_cast<size_t>(width_) * height_) {}

Texture::Texture(int width, int height, const std::uint8_t* rgbaTopRowFirst, int pitchBytes) : Texture(width, height) {
    // Null data or a size below 1 keeps the blank pixels made by the other constructor. Past this
    // line the clamped size equals the requested one, so FlipRows reads just the rows the caller
    // described.
    if (!rgbaTopRowFirst || width <= 0 || height <= 0) return;
    pixels_ = FlipRows(width_, height_, rgbaTopRowFirst, pitchBytes > 0 ? pitchBytes : width_ * 4);
}

// Each renderer that holds a copy is called back here through a plain pointer, so a renderer must
// call ReleaseGpuTexture before it goes away itself.
Texture::~Texture() { ReleaseAllGpuTextures(); }

Texture* Texture::Create(int width, int height) { return Assets::Create<Texture>(width, height); }

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    auto image = ImageCodec::FromSurface(surface);
    if (!image.ok()) {
        Debug::LogError("Texture: cannot use the surface: " + image.error());
        return nullptr;
    }
    return std::make_unique<Texture>(image.value().width, image.value().height, image.value().rgba.data());
}

Result<std::unique_ptr<Texture>> Texture::Decode(std::span<const std::uint8_t> bytes) {
    auto image = ImageCodec::Decode(bytes);
    if (!image.ok()) return Error(image.error());
    return std::make_unique<Texture>(image.value().width, image.value().height, image.value().rgba.data());
}

Result<std::unique_ptr<Texture>> Texture::FromFile(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return Error("cannot open " + file.string());
    const Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize is negative when the size is unknown. That case and an empty file both give an
    // empty buffer, which passes the read check below (0 == 0) and is left for Decode to judge.
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    const size_t read = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    if (read != bytes.size()) return Error("cannot read " + file.string());
    auto texture = Decode(bytes);
    if (texture.ok()) texture.value()->SetName(file.stem().string());
    return texture;
}

Texture* Texture::CreateFromImage(std::span<const std::uint8_t> bytes, std::string name) {
    auto decoded = Decode(bytes);
    if (!decoded.ok()) {
        Debug::LogError(fmt::format("Texture: cannot decode image '{}': {}", name, decoded.error()));
        return nullptr;
    }
    // Ownership moves to Assets here; the pointer handed back is borrowed.
    auto* texture = static_cast<Texture*>(Assets::Adopt(std::move(decoded.value())));
    texture->SetName(std::move(name));
    return texture;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    auto image = ImageCodec::Decode(bytes);
    if (!image.ok()) {
        Debug::LogError(fmt::format("Texture '{}': cannot load image: {}", name(), image.error()));
        return false;
    }
    // Size and pixels change only once decoding has succeeded, which keeps the old picture whole
    // on failure. GPU copies of the old size stay until GpuTextureFor replaces them at each
    // renderer's next draw.
    width_ = image.value().width;
    height_ = image.value().height;
    pixels_ = FlipRows(width_, height_, image.value().rgba.data(), width_ * 4);
    MarkAllChanged();
    Apply();
    return true;
}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
    // The rectangle also covers everything between separate edits: writes at (2, 3) and (10, 5)
    // lead to an upload of 9 x 3 = 27 texels.
    changed_.Add(x, y);
    unappliedChanges_ = true;
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half steps, hence the 0.5 shift: in a texture 4 wide, u = 0.5 gives fx
    // = 1.5, an even mix of columns 1 and 2. At u = 0, fx is -0.5 and x0 is -1; GetPixel clamps
    // that to column 0, so the edge colour is repeated.
    const float fx = std::clamp(u, 0.0f, 1.0f) * width_ - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * height_ - 0.5f;
    // A plain cast would turn -0.5 into 0 and make the weight tx negative; floor keeps tx between
    // 0 and 1.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (Color32 p : pixels_) out.emplace_back(p);
    return out;
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    // The copy below writes into the existing array without resizing it, so the counts must match
    // exactly.
    if (pixels.size() != pixels_.size()) {
        Debug::LogError(
            fmt::format("Texture '{}': SetPixels32 needs {} pixels, got {}", name(), pixels_.size(), pixels.size()));
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    MarkAllChanged();
    unappliedChanges_ = true;
    return true;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError(
            fmt::format("Texture '{}': SetPixels needs {} pixels, got {}", name(), pixels_.size(), pixels.size()));
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32(pixels[i]);
    MarkAllChanged();
    unappliedChanges_ = true;
    return true;
}

void Texture::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), Color32(color));
    MarkAllChanged();
    unappliedChanges_ = true;
}

void Texture::TexelRegion::Add(int x, int y) {
    // The first texel replaces the empty bounds outright. Taking the minimum against their 0 would
    // stretch the region to the origin.
    if (empty()) {
        x0 = x1 = x;
        y0 = y1 = y;
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

void Texture::TexelRegion::Merge(const TexelRegion& other) {
    // An empty region has corners (0, 0) and (-1, -1), which would be added as if they were
    // changed texels. For a filled one, two opposite corners are enough to grow the box around it.
    if (other.empty()) return;
    Add(other.x0, other.y0);
    Add(other.x1, other.y1);
}

void Texture::MarkAllChanged() {
    changed_.Add(0, 0);
    changed_.Add(width_ - 1, height_ - 1);
}

void Texture::Apply() {
    ApplyForThisFrame();
    Redraw::Request();
}

void Texture::ApplyForThisFrame() {
    // Each copy takes the rectangle into its own pending region before changed_ is cleared, since
    // renderers refresh at different times. The version rises even when nothing changed; Upload
    // then meets an empty region and returns at once.
    for (GpuCopy& copy : gpuCopies_) copy.pending.Merge(changed_);
    changed_ = {};
    ++contentVersion_;
    unappliedChanges_ = false;
}

void Texture::Reinitialize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32());
    // Bounds gathered at the old size mean nothing for the new one, so they are dropped first. The
    // whole new area then goes to the copies as in ApplyForThisFrame, without requesting a redraw.
    changed_ = {};
    MarkAllChanged();
    for (GpuCopy& copy : gpuCopies_) copy.pending.Merge(changed_);
    changed_ = {};
    ++contentVersion_;
    unappliedChanges_ = false;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    for (int row = 0; row < height_; ++row)
        std::memcpy(rgba.data() + static_cast<size_t>(height_ - 1 - row) * width_ * 4,
                    &pixels_[static_cast<size_t>(row) * width_], static_cast<size_t>(width_) * 4);
    auto png = ImageCodec::EncodePNG(width_, height_, rgba.data());
    if (!png.ok()) {
        Debug::LogError(fmt::format("Texture '{}': {}", name(), png.error()));
        return {};
    }
    return std::move(png.value());
}

void Texture::SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    // Scaling is a setting of the SDL texture, not of its pixels, so existing copies switch in
    // place without an upload. Copies made later read filterMode_ when they are created.
    for (GpuCopy& copy : gpuCopies_) SDL_SetTextureScaleMode(copy.texture, ScaleModeFor(mode));
    Redraw::Request();
}

Sprite* Texture::wholeSprite() {
    if (!wholeSprite_) {
        wholeSprite_ = std::make_unique<Sprite>(
            this, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), Vector2(0.5f, 0.5f));
        wholeSprite_->SetName(name());
    } else if (wholeSprite_->rect().width != width_ || wholeSprite_->rect().height != height_) {
        // LoadImage and Reinitialize can change the size after the sprite was made. The same
        // sprite is adjusted rather than replaced, so pointers already given out stay valid.
        wholeSprite_->SetRect(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    }
    return wholeSprite_.get();
}

SDL_Texture* Texture::GpuTextureFor(Renderer2D& renderer) {
    auto it =
        std::find_if(gpuCopies_.begin(), gpuCopies_.end(), [&](const GpuCopy& c) { return c.renderer == &renderer; });
    // Edits that have not been applied do not raise the version, so they do not cause an upload
    // here.
    if (it != gpuCopies_.end() && it->version == contentVersion_) return it->texture;
    // An SDL texture cannot change its size, so a copy of another size is destroyed and the
    // creation step below makes a new one.
    if (it != gpuCopies_.end() && (it->width != width_ || it->height != height_)) {
        SDL_DestroyTexture(it->texture);
        gpuCopies_.erase(it);
        it = gpuCopies_.end();
    }
    if (it == gpuCopies_.end()) {
        SDL_Texture* created = SDL_CreateTexture(renderer.sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!created) {
            Debug::LogError(fmt::format("Texture '{}': cannot create a {}x{} GPU texture: {}", name(), width_, height_,
                                        SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureScaleMode(created, ScaleModeFor(filterMode_));
        gpuCopies_.push_back(GpuCopy{&renderer, created, 0, width_, height_, {}});
        renderer.NoteUploaded(this);
        it = std::prev(gpuCopies_.end());
        // SDL leaves the content of a new texture undefined, so the whole area is queued no matter
        // how little was edited.
        it->pending.Add(0, 0);
        it->pending.Add(width_ - 1, height_ - 1);
    }
    Upload(*it, it->pending);
    it->pending = {};
    it->version = contentVersion_;
    return it->texture;
}

// SDL textures are top row first: the region's rows go in from its top row down.
void Texture::Upload(GpuCopy& copy, const TexelRegion& region) {
    if (region.empty()) return;
    // The region can reach past the current size. If a texture goes from 10 wide to 20 and back to
    // 10 before this renderer draws, its 10-wide copy fits again, yet the pending region still
    // ends at 19.
    const int x0 = std::clamp(region.x0, 0, width_ - 1), x1 = std::clamp(region.x1, 0, width_ - 1);
    const int y0 = std::clamp(region.y0, 0, height_ - 1), y1 = std::clamp(region.y1, 0, height_ - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<Color32> rows(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        std::memcpy(&rows[static_cast<size_t>(r) * w], &pixels_[static_cast<size_t>(y1 - r) * width_ + x0],
                    static_cast<size_t>(w) * 4);
    // Our y counts from the bottom and SDL's from the top. With height 10 and a region of rows 2
    // to 4, y is 10 - 1 - 4 = 5 and h is 3, so SDL rows 5 to 7 are written.
    const SDL_Rect target{x0, height_ - 1 - y1, w, h};
    if (SDL_UpdateTexture(copy.texture, &target, rows.data(), w * 4) != 0)
        Debug::LogError(fmt::format("Texture '{}': upload failed: {}", name(), SDL_GetError()));
    uploadedTexels_ += static_cast<std::uint64_t>(w) * h;
}

void Texture::ReleaseGpuTexture(Renderer2D& renderer) {
    for (auto it = gpuCopies_.begin(); it != gpuCopies_.end();) {
        if (it->renderer == &renderer) {
            SDL_DestroyTexture(it->texture);
            it = gpuCopies_.erase(it);
        } else {
            ++it;
        }
    }
    renderer.NoteReleased(this);
}

void Texture::ReleaseAllGpuTextures() {
    for (GpuCopy& copy : gpuCopies_) {
        SDL_DestroyTexture(copy.texture);
        copy.renderer->NoteReleased(this);
    }
    gpuCopies_.clear();
}

}  // namespace engine
