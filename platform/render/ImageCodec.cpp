/*
 * Converts between encoded image bytes and tightly packed RGBA through SDL surfaces. Decode checks
 * the chunk layout of PNG input, lets SDL_image load the bytes and passes the surface to
 * FromSurface. EncodePNG goes the other way, writing through a custom SDL_RWops whose callbacks
 * append to a vector. Failures come back as errors, and the SDL objects made here are released on
 * those paths too.
 */
#include "platform/render/ImageCodec.h"

#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// An SDL_RWops that appends whatever is written to a vector (SDL has no growable memory stream).
struct VectorSink {
    std::vector<std::uint8_t>* bytes;
    // May lie past the end of `bytes` after a seek; the next write fills the gap with zeros.
    Sint64 position = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorSink*>(rw->hidden.unknown.data1)->bytes->size());
}

// RW_SEEK_SET leaves `base` at 0. With 100 bytes written, RW_SEEK_END and offset -8 give 92. A
// negative target is refused and the position stays where it was.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = sink->position;
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink->bytes->size());
    const Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = target;
    return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    const size_t total = size * count;
    const auto position = static_cast<size_t>(sink->position);
    // Grows but never shrinks: with 10 bytes held, writing 5 at position 8 makes 13, while writing
    // 3 at position 4 overwrites in place.
    if (sink->bytes->size() < position + total) sink->bytes->resize(position + total);
    std::memcpy(sink->bytes->data() + position, data, total);
    sink->position += static_cast<Sint64>(total);
    return count;
}

int SinkClose(SDL_RWops* rw) {
    // Frees only the SDL_RWops; the sink and its vector are locals of EncodePNG.
    SDL_FreeRW(rw);
    return 0;
}

// PNG chunks must fit in the file. libpng takes a broken length at its word and allocates for it (a
// garbage length costs most of a second and up to 2 GiB), so refuse such files before decoding.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;  // not PNG: not ours to judge
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        // PNG lengths are big-endian and count only the chunk's data.
        const std::uint32_t length = (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                                     (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
        // The loop condition guarantees at + 8 <= size, so the subtraction cannot wrap. In a
        // 20-byte file with `at` at 8, 4 bytes remain and a length of 5 is refused.
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        // 12 is the length, type and CRC fields at 4 bytes each: a first chunk of 13 data bytes at
        // 8 puts the next one at 33.
        at += 12 + static_cast<size_t>(length);
    }
    return false;  // ran out before IEND
}

}  // namespace

Result<DecodedImage> ImageCodec::FromSurface(SDL_Surface* surface) {
    if (!surface) return Error("no surface");
    // Makes a new surface even if the format already matches, so the caller's surface is untouched
    // and still the caller's to free. RGBA32 means R, G, B, A in memory on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return Error(std::string("cannot convert to RGBA: ") + SDL_GetError());
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because `pitch` may include padding: 3 pixels need 12 bytes, but a row may
    // take up more.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Result<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Error("the image is empty");
    if (!PngChunksFit(bytes)) return Error("not a readable PNG image (truncated or corrupt chunks)");
    // Reads `bytes` in place without a copy, so they must stay alive until the load below is
    // finished.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error(std::string("cannot read the image: ") + SDL_GetError());
    // The 1 makes SDL_image close `rw` on success and failure alike, so no path below frees it.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return Error(std::string("not a readable PNG or JPEG image (") + IMG_GetError() + ")");
    auto image = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.ok() && (image.value().width <= 0 || image.value().height <= 0)) return Error("the image has no pixels");
    return image;
}

Result<std::vector<std::uint8_t>> ImageCodec::EncodePNG(int width, int height, const std::uint8_t* rgbaTopRowFirst) {
    if (width <= 0 || height <= 0 || !rgbaTopRowFirst) return Error("nothing to encode");
    // The surface borrows the caller's pixels and does not free them; the const_cast is there
    // because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgbaTopRowFirst), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Error(std::string("cannot wrap the pixels: ") + SDL_GetError());
    std::vector<std::uint8_t> bytes;
    VectorSink sink{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return Error("out of memory");
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    // The 1 closes `rw` through SinkClose, so `sink` and `bytes` must outlive this call and `rw`
    // must not be used after it.
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) return Error(std::string("PNG encoding failed: ") + IMG_GetError());
    return bytes;
}

}  // namespace engine
