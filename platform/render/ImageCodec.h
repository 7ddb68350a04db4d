#pragma once
// ImageCodec: PNG/JPEG bytes to RGBA pixels and back, through SDL2_image. Used by Texture and Renderer2D;
// nothing here logs (errors are values, the caller words the log line).
//
// Pixel buffers here are RGBA bytes, TOP row first, tightly packed (width * 4 per row), as image files
// hold them; Texture flips to its bottom-row-first order.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/store/Result.h"

struct SDL_Surface;

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

class ImageCodec {
public:
    static Result<DecodedImage> Decode(std::span<const std::uint8_t> bytes);
    // Any SDL surface, converted to RGBA.
    static Result<DecodedImage> FromSurface(SDL_Surface* surface);
    static Result<std::vector<std::uint8_t>> EncodePNG(int width, int height, const std::uint8_t* rgbaTopRowFirst);
};

}  // namespace engine
