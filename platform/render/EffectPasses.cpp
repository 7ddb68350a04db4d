/*
 * Supplies the pixel work behind the passes. Each factory returns a lambda that reads its
 * parameters from the material on every run, so changed values need no new pass. Blur and lens
 * passes first copy the source into the destination, because the first works in place and the
 * second touches only pixels under a lens. Blurring is split into line passes that share one
 * scratch buffer.
 */
#include "platform/render/EffectPasses.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// One box blur along a line of `count` pixels `stride` apart; scratch holds a copy of the line.
void BlurLine(Color32* first, int count, int stride, int radius, std::vector<Color32>& scratch) {
    // The line is overwritten as the window moves, yet the window still needs the old values
    // behind it, so reads go to the copy. The count must be at least 1 for the clamp in `at` to
    // have a valid range.
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = first[static_cast<ptrdiff_t>(i) * stride];
    const int window = 2 * radius + 1;
    int r = 0, g = 0, b = 0, a = 0;
    auto at = [&](int i) -> const Color32& { return scratch[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
    // Sums the window around pixel 0, counting the end pixel again for positions off the line.
    // With radius 1 and values 10, 40, 70 the sum is 10 + 10 + 40 = 60, giving 20.
    for (int i = -radius; i <= radius; ++i) {
        const Color32& p = at(i);
        r += p.r, g += p.g, b += p.b, a += p.a;
    }
    for (int i = 0; i < count; ++i) {
        first[static_cast<ptrdiff_t>(i) * stride] =
            Color32(static_cast<std::uint8_t>(r / window), static_cast<std::uint8_t>(g / window),
                    static_cast<std::uint8_t>(b / window), static_cast<std::uint8_t>(a / window));
        // Slides the window by one pixel, so the cost per pixel doesn't grow with the radius. In
        // the same example 10 leaves and 70 enters: 120 / 3 = 40, then 180 / 3 = 60.
        const Color32& out = at(i - radius);
        const Color32& in = at(i + radius + 1);
        r += in.r - out.r, g += in.g - out.g, b += in.b - out.b, a += in.a - out.a;
    }
}

void LensSlot(const EffectMaterial& m, const EffectImage& src, EffectImage& dst, LensKind kind, int slot) {
    const std::string prefix = kind == LensKind::Simple ? "_Simple" : "_Complicated";
    const std::string centreName = fmt::format("{}CenterRadial{}", prefix, slot);
    // A slot without a centre leaves the destination as it is.
    if (!m.HasProperty(centreName)) return;
    const Vector4 cr = m.GetVector(centreName);
    // The 0.95 cap keeps the scale above zero and limits the enlargement at the centre to 20
    // times.
    const float amount = std::clamp(m.GetFloat(fmt::format("{}Amount{}", prefix, slot)), 0.0f, 0.95f);
    const float inner = m.GetFloat(fmt::format("_ComplicatedRadiusInner{}", slot), 0.3f);
    // Outer is kept above inner because their difference is a divisor below.
    const float outer = std::max(m.GetFloat(fmt::format("_ComplicatedRadiusOuter{}", slot), 1.0f), inner + 0.001f);
    const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
    // Radii of at least one pixel avoid division by zero.
    const float cx = cr.x * w, cy = cr.y * h, rx = std::max(cr.z * w, 1.0f), ry = std::max(cr.w * h, 1.0f);
    // The lens's bounding box, clipped to the image; the exact ellipse test follows per pixel.
    const int x0 = std::max(0, static_cast<int>(cx - rx)), x1 = std::min(src.width - 1, static_cast<int>(cx + rx) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(src.height - 1, static_cast<int>(cy + ry) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float r2 = dx * dx + dy * dy;
            if (r2 >= 1.0f) continue;
            float scale;
            if (kind == LensKind::Simple) {
                // With amount 0.5 the scale is 0.5 at the centre, 0.625 halfway out (r2 = 0.25)
                // and 1 at the rim.
                scale = 1.0f - amount * (1.0f - r2);
            } else {
                const float r = std::sqrt(r2);
                // Smoothstep between the two radii. With 0.3, 1.0 and amount 0.5, r = 0.65 gives t
                // = 0.5, ease 0.5 and scale 0.75. An outer radius above 1 leaves some enlargement
                // at the rim, where the lens then ends abruptly.
                const float t = std::clamp((r - inner) / (outer - inner), 0.0f, 1.0f);
                const float ease = t * t * (3.0f - 2.0f * t);
                scale = 1.0f - amount * (1.0f - ease);
            }
            // Samples nearer the centre, which enlarges: with cx 100 and scale 0.5, x = 119 reads
            // column 109. Reading from src keeps overlapping lenses from compounding.
            const int sx = std::clamp(static_cast<int>(cx + (x + 0.5f - cx) * scale), 0, src.width - 1);
            const int sy = std::clamp(static_cast<int>(cy + (y + 0.5f - cy) * scale), 0, src.height - 1);
            dst.pixels[static_cast<size_t>(y) * dst.width + x] = src.pixels[static_cast<size_t>(sy) * src.width + sx];
        }
    }
}

}  // namespace

void EffectPasses::BoxBlur(EffectImage& image, int radius, int iterations) {
    if (radius <= 0 || iterations <= 0 || image.empty()) return;
    std::vector<Color32> scratch;
    for (int i = 0; i < iterations; ++i) {
        // Averaging rows and then columns equals averaging a square: radius 4 covers 9 x 9 pixels
        // with two sliding sums.
        for (int y = 0; y < image.height; ++y)
            BlurLine(&image.pixels[static_cast<size_t>(y) * image.width], image.width, 1, radius, scratch);
        for (int x = 0; x < image.width; ++x)
            BlurLine(&image.pixels[static_cast<size_t>(x)], image.height, image.width, radius, scratch);
    }
}

EffectMaterial::Pass EffectPasses::Tint() {
    return [](const EffectMaterial& m, const EffectImage& src, EffectImage& dst) {
        const Vector4 c = m.GetVector("_Color", {1, 1, 1, 1});
        for (size_t i = 0; i < src.pixels.size(); ++i) {
            const Color32 p = src.pixels[i];
            // Factors above 1 brighten until ToByte caps them; alpha is scaled as well.
            dst.pixels[i] = Color32(ToByte(p.r * c.x), ToByte(p.g * c.y), ToByte(p.b * c.z), ToByte(p.a * c.w));
        }
    };
}

EffectMaterial::Pass EffectPasses::Vignette() {
    return [](const EffectMaterial& m, const EffectImage& src, EffectImage& dst) {
        const float strength = std::clamp(m.GetFloat("_Vignette", 0.5f), 0.0f, 1.0f);
        const Vector4 edge = m.GetVector("_VignetteColor", {0, 0, 0, 1});
        const float hw = src.width * 0.5f, hh = src.height * 0.5f;
        for (int y = 0; y < src.height; ++y) {
            const float dy = (y + 0.5f - hh) / hh;
            for (int x = 0; x < src.width; ++x) {
                const float dx = (x + 0.5f - hw) / hw;
                // d is 0 at the centre, 0.5 at the middle of an edge and nearly 1 in the corners.
                // Squaring it keeps the middle clear: at strength 0.5 an edge midpoint gets k =
                // 0.125, so 200 fades to 175 towards black.
                const float d = std::clamp((dx * dx + dy * dy) * 0.5f, 0.0f, 1.0f);
                const float k = strength * d * d;
                const size_t i = static_cast<size_t>(y) * src.width + x;
                const Color32 p = src.pixels[i];
                dst.pixels[i] =
                    Color32(ToByte(p.r + (edge.x * 255.0f - p.r) * k), ToByte(p.g + (edge.y * 255.0f - p.g) * k),
                            ToByte(p.b + (edge.z * 255.0f - p.b) * k), p.a);
            }
        }
    };
}

EffectMaterial::Pass EffectPasses::Blur() {
    return [](const EffectMaterial& m, const EffectImage& src, EffectImage& dst) {
        dst.pixels = src.pixels;
        // Fractions are cut off, so a radius of 4.9 blurs as 4 and one below 1 leaves the copy
        // unblurred.
        BoxBlur(dst, static_cast<int>(m.GetFloat("_BlurRadius", 4.0f)),
                static_cast<int>(m.GetFloat("_BlurIterations", 2.0f)));
    };
}

EffectMaterial::Pass EffectPasses::Lens(LensKind kind, LensSlots slots) {
    // Captured by value, because the lambda outlives this call.
    return [kind, slots](const EffectMaterial& m, const EffectImage& src, EffectImage& dst) {
        dst.pixels = src.pixels;
        if (slots == LensSlots::One) {
            LensSlot(m, src, dst, kind, std::clamp(static_cast<int>(m.GetFloat("_ActiveSlot", 1.0f)), 1, 8));
            return;
        }
        // Where lenses overlap, the higher slot wins, as it is written last.
        for (int slot = 1; slot <= 8; ++slot) LensSlot(m, src, dst, kind, slot);
    };
}

EffectMaterial* EffectPasses::MakeLensMaterial(std::string name) {
    // Callers pick a lens by its index in this list, so the order must not change.
    return EffectMaterial::Create(std::move(name),
                                  {Lens(LensKind::Simple, LensSlots::One), Lens(LensKind::Simple, LensSlots::All),
                                   Lens(LensKind::Complex, LensSlots::One), Lens(LensKind::Complex, LensSlots::All)});
}

}  // namespace engine
