#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define ZORLA_BLITTER_AVX2 1
#endif

namespace engine {

namespace {

// Where the channels sit in a target pixel.
struct Layout {
    int r, g, b, a;
    bool hasAlpha;
    bool operator==(const Layout&) const = default;
};

Layout LayoutOf(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    // Without alpha the spare byte is the one no colour uses (the top one in RGB888).
    const int spare = f->Amask ? f->Ashift : 48 - f->Rshift - f->Gshift - f->Bshift;
    return Layout{f->Rshift, f->Gshift, f->Bshift, spare, f->Amask != 0};
}

BlitRect Intersect(BlitRect a, BlitRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return BlitRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

std::uint32_t* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

struct Tint {
    std::uint16_t r, g, b, a;
    bool colour, alpha;  // whether each modulation does anything
    bool operator==(const Tint&) const = default;
};

// The vector helpers below are internal to this file, so the ABI note GCC gives for passing 32-byte vectors
// without AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

// Eight pixels at a time, one 16-bit lane per pixel and channel: a byte times a byte fits, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 exactly for every such product.
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using Lanes32 = std::uint32_t __attribute__((vector_size(32)));
constexpr int kLanes = 8;

inline Lanes16 Div255(Lanes16 x) { return (x + 1 + (x >> 8)) >> 8; }
inline Lanes16 Channel(Lanes32 pixels, int shift) { return __builtin_convertvector((pixels >> shift) & 0xFF, Lanes16); }
inline Lanes32 Widen(Lanes16 x) { return __builtin_convertvector(x, Lanes32); }

// Texels (Color32 bytes: r, g, b, a) tinted and written over (Blend) or into (Opaque) eight target pixels,
// with the arithmetic of SDL's blitters: modulate, premultiply, then source + (255 - alpha) * below / 255.
// below is what lies under the texels: the target itself, or pixels known to be there (never read back).
template <SoftwareBlitter::Mode kMode>
inline void PutEight(std::uint32_t* target, const std::uint32_t* below, const std::uint32_t* texels,
                     const Layout& layout, const Tint& tint) {
    Lanes32 s, d;
    std::memcpy(&s, texels, sizeof s);
    Lanes16 r = Channel(s, 0), g = Channel(s, 8), b = Channel(s, 16), a = Channel(s, 24);
    if (tint.colour) {
        r = Div255(r * tint.r);
        g = Div255(g * tint.g);
        b = Div255(b * tint.b);
    }
    if (tint.alpha) a = Div255(a * tint.a);
    if constexpr (kMode == SoftwareBlitter::Mode::Blend) {
        std::memcpy(&d, below, sizeof d);
        const Lanes16 inverse = 255 - a;
        r = Div255(r * a) + Div255(inverse * Channel(d, layout.r));
        g = Div255(g * a) + Div255(inverse * Channel(d, layout.g));
        b = Div255(b * a) + Div255(inverse * Channel(d, layout.b));
        if (layout.hasAlpha) a = a + Div255(inverse * Channel(d, layout.a));
    }
    Lanes32 out = (Widen(r) << layout.r) | (Widen(g) << layout.g) | (Widen(b) << layout.b);
    if (layout.hasAlpha) out |= Widen(a) << layout.a;
    std::memcpy(target, &out, sizeof out);
}

#if defined(__SSE2__)
// The common layouts with SSE2, four pixels a step: the bytes widen to 16-bit lanes (two pixels a register,
// channels in the target's byte order), so all channels are worked on at once.
// x / 255 for a byte times a byte, as (x * 0x8081) >> 23: exact for every 16-bit x, two steps.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-0x7F7F)), 7); }

template <SoftwareBlitter::Mode kMode, bool kSwapRedBlue, bool kTargetAlpha>
inline void PutFour(std::uint32_t* target, const std::uint32_t* below, const std::uint32_t* texels, __m128i tint,
                    bool tinted) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    __m128i low = _mm_unpacklo_epi8(s, zero), high = _mm_unpackhi_epi8(s, zero);
    if constexpr (kSwapRedBlue) {  // texels are r, g, b, a; the target b, g, r, (a)
        constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
        low = _mm_shufflehi_epi16(_mm_shufflelo_epi16(low, kSwap), kSwap);
        high = _mm_shufflehi_epi16(_mm_shufflelo_epi16(high, kSwap), kSwap);
    }
    if (tinted) {
        low = Div255(_mm_mullo_epi16(low, tint));
        high = Div255(_mm_mullo_epi16(high, tint));
    }
    if constexpr (kMode == SoftwareBlitter::Mode::Blend) {
        // Four clear texels leave what is below as it is (a soft glow's rim and corners are mostly that).
        const __m128i alphas = _mm_packus_epi16(_mm_srli_epi64(low, 48), _mm_srli_epi64(high, 48));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)) == 0xFFFF) {
            if (below != target) _mm_storeu_si128(reinterpret_cast<__m128i*>(target), d);
            return;
        }
        const __m128i colourOnly = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i alphaOne = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        auto over = [&](__m128i source, __m128i below) {
            constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, kAlpha), kAlpha);
            // Colour times alpha (alpha itself times one), plus what shows through.
            const __m128i premultiplied =
                Div255(_mm_mullo_epi16(source, _mm_or_si128(_mm_and_si128(a, colourOnly), alphaOne)));
            return _mm_add_epi16(premultiplied, Div255(_mm_mullo_epi16(below, _mm_sub_epi16(_mm_set1_epi16(255), a))));
        };
        low = over(low, _mm_unpacklo_epi8(d, zero));
        high = over(high, _mm_unpackhi_epi8(d, zero));
    }
    __m128i out = _mm_packus_epi16(low, high);
    if constexpr (!kTargetAlpha) out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), out);
}

#if defined(ZORLA_BLITTER_AVX2)
// PutFour's arithmetic eight pixels a step, where the processor has AVX2 (checked once at run time): the
// same operations on twice the lanes, so the same bytes. The 256-bit unpacks and packs work within each
// 128-bit half, and undo each other the same way.
template <SoftwareBlitter::Mode kMode, bool kSwapRedBlue, bool kTargetAlpha>
__attribute__((target("avx2"))) int PutRowEightAvx2(std::uint32_t* target, const std::uint32_t* below,
                                                    const std::uint32_t* texels, int count, const Tint& tint) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i lanes = kSwapRedBlue
                              ? _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a,
                                                 tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b)
                              : _mm256_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a,
                                                 tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    const bool tinted = tint.colour || tint.alpha;
    const __m256i colourOnly = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i alphaOne = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    auto div255 = [&](__m256i x) __attribute__((target("avx2"))) {
        return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(-0x7F7F)), 7);  // as Div255
    };
    auto over = [&](__m256i source, __m256i below) __attribute__((target("avx2"))) {
        constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, kAlpha), kAlpha);
        const __m256i premultiplied =
            div255(_mm256_mullo_epi16(source, _mm256_or_si256(_mm256_and_si256(a, colourOnly), alphaOne)));
        return _mm256_add_epi16(premultiplied, div255(_mm256_mullo_epi16(below, _mm256_sub_epi16(full, a))));
    };
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
        __m256i low = _mm256_unpacklo_epi8(s, zero), high = _mm256_unpackhi_epi8(s, zero);
        if constexpr (kSwapRedBlue) {
            constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
            low = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(low, kSwap), kSwap);
            high = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(high, kSwap), kSwap);
        }
        if (tinted) {
            low = div255(_mm256_mullo_epi16(low, lanes));
            high = div255(_mm256_mullo_epi16(high, lanes));
        }
        if constexpr (kMode == SoftwareBlitter::Mode::Blend) {
            const __m256i alphas = _mm256_packus_epi16(_mm256_srli_epi64(low, 48), _mm256_srli_epi64(high, 48));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + i));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, zero)) == -1) {
                if (below != target) _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), d);
                continue;
            }
            low = over(low, _mm256_unpacklo_epi8(d, zero));
            high = over(high, _mm256_unpackhi_epi8(d, zero));
        }
        __m256i out = _mm256_packus_epi16(low, high);
        if constexpr (!kTargetAlpha) out = _mm256_and_si256(out, _mm256_set1_epi32(0x00FFFFFF));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), out);
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <SoftwareBlitter::Mode kMode, bool kSwapRedBlue, bool kTargetAlpha>
void PutRowFour(std::uint32_t* target, const std::uint32_t* below, const std::uint32_t* texels, int count,
                const Tint& tint) {
#if defined(ZORLA_BLITTER_AVX2)
    if (count >= 8 && HasAvx2()) {
        const int done = PutRowEightAvx2<kMode, kSwapRedBlue, kTargetAlpha>(target, below, texels, count, tint);
        target += done, below += done, texels += done, count -= done;
    }
#endif
    const __m128i lanes = kSwapRedBlue ? _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b)
                                       : _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    const bool tinted = tint.colour || tint.alpha;
    int i = 0;
    for (; i + 4 <= count; i += 4)
        PutFour<kMode, kSwapRedBlue, kTargetAlpha>(target + i, below + i, texels + i, lanes, tinted);
    if (i == count) return;
    std::uint32_t in[4] = {}, out[4] = {};
    const int rest = count - i;
    std::memcpy(in, texels + i, static_cast<size_t>(rest) * 4);
    std::memcpy(out, below + i, static_cast<size_t>(rest) * 4);
    PutFour<kMode, kSwapRedBlue, kTargetAlpha>(out, out, in, lanes, tinted);
    std::memcpy(target + i, out, static_cast<size_t>(rest) * 4);
}
#endif

template <SoftwareBlitter::Mode kMode>
void PutRow(std::uint32_t* target, const std::uint32_t* below, const std::uint32_t* texels, int count,
            const Layout& layout, const Tint& tint) {
#if defined(__SSE2__)
    // r, g, b, a bytes (RGBA32) or b, g, r, a/unused (ARGB8888, RGB888): the four-pixel path.
    if (layout.g == 8 && layout.a == 24 && ((layout.r == 0 && layout.b == 16) || (layout.r == 16 && layout.b == 0))) {
        const bool swap = layout.r == 16;
        if (swap && layout.hasAlpha) return PutRowFour<kMode, true, true>(target, below, texels, count, tint);
        if (swap) return PutRowFour<kMode, true, false>(target, below, texels, count, tint);
        if (layout.hasAlpha) return PutRowFour<kMode, false, true>(target, below, texels, count, tint);
        return PutRowFour<kMode, false, false>(target, below, texels, count, tint);
    }
#endif
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) PutEight<kMode>(target + i, below + i, texels + i, layout, tint);
    if (i == count) return;
    std::uint32_t in[kLanes] = {}, out[kLanes] = {};
    const int rest = count - i;
    std::memcpy(in, texels + i, static_cast<size_t>(rest) * 4);
    std::memcpy(out, below + i, static_cast<size_t>(rest) * 4);
    PutEight<kMode>(out, out, in, layout, tint);
    std::memcpy(target + i, out, static_cast<size_t>(rest) * 4);
}

// below defaults to the target itself.
void PutRow(SoftwareBlitter::Mode mode, std::uint32_t* target, const std::uint32_t* texels, int count,
            const Layout& layout, const Tint& tint, const std::uint32_t* below = nullptr) {
    if (!below) below = target;
    if (mode == SoftwareBlitter::Mode::Blend)
        PutRow<SoftwareBlitter::Mode::Blend>(target, below, texels, count, layout, tint);
    else
        PutRow<SoftwareBlitter::Mode::Opaque>(target, below, texels, count, layout, tint);
}

// count pixels of one value.
void FillRow(std::uint32_t* out, int count, std::uint32_t value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
    for (; i < count; ++i) out[i] = value;
}

// Per destination column (or row) of the visible part: the source index, top-first within the source
// rectangle, as SDL's nearest scaler steps it (16.16 fixed point from the middle of the first step).
void NearestIndices(int sourceLength, int destinationLength, int first, int count, bool flip, std::vector<int>& out) {
    out.resize(static_cast<size_t>(count));
    const std::int64_t step = (static_cast<std::int64_t>(sourceLength) << 16) / destinationLength;
    for (int i = 0; i < count; ++i) {
        int s = static_cast<int>((step / 2 + step * (first + i)) >> 16);
        s = std::clamp(s, 0, sourceLength - 1);
        out[static_cast<size_t>(i)] = flip ? sourceLength - 1 - s : s;
    }
}

// Per destination column (or row): the two source indices around the pixel centre and the weight of the
// second one (0..256).
struct LinearTap {
    int i0, i1, weight;
};

void LinearTaps(int sourceLength, int destinationLength, int first, int count, bool flip, std::vector<LinearTap>& out) {
    out.resize(static_cast<size_t>(count));
    const double scale = static_cast<double>(sourceLength) / destinationLength;
    for (int i = 0; i < count; ++i) {
        const double f = (first + i + 0.5) * scale - 0.5;
        const double base = std::floor(f);
        int weight = static_cast<int>((f - base) * 256.0 + 0.5);  // f - base is in [0, 1)
        int i0 = static_cast<int>(base), i1 = i0 + 1;
        if (weight == 256) i0 = i1, weight = 0;
        i0 = std::clamp(i0, 0, sourceLength - 1);
        i1 = std::clamp(i1, 0, sourceLength - 1);
        if (flip) {
            i0 = sourceLength - 1 - i0;
            i1 = sourceLength - 1 - i1;
        }
        out[static_cast<size_t>(i)] = LinearTap{i0, i1, weight};
    }
}

struct CopyJob {
    SDL_Surface* target;
    Layout layout;
    Tint tint;
    const Color32* pixels;
    int width;
    BlitRect source;       // bottom-left origin
    BlitRect destination;  // target pixels
    BlitRect visible;      // destination ∩ clip
    bool flipX, flipY;
    SoftwareBlitter::Mode mode;
    // Set when the target under visible is known to hold underValue: a row of that value as wide as
    // visible (padded), read in place of the target, so the target is written, never read.
    const std::uint32_t* under = nullptr;
    std::uint32_t underValue = 0;
};

// Row j of the visible rectangle in the target.
inline std::uint32_t* TargetRow(const CopyJob& job, int j) {
    return Row(job.target, job.visible.y + j) + job.visible.x;
}

// The texels of a top-first row index within the source, from its left edge.
inline const std::uint32_t* SourceRow(const CopyJob& job, int topFirst) {
    const int row = job.source.y + job.source.h - 1 - topFirst;
    return reinterpret_cast<const std::uint32_t*>(job.pixels + static_cast<size_t>(row) * job.width + job.source.x);
}

void CopyNearest(const CopyJob& job) {
    std::vector<int> columns, rows;
    NearestIndices(job.source.w, job.destination.w, job.visible.x - job.destination.x, job.visible.w, job.flipX,
                   columns);
    NearestIndices(job.source.h, job.destination.h, job.visible.y - job.destination.y, job.visible.h, job.flipY, rows);
    // Unscaled and unmirrored, a row of texels is used where it lies.
    const bool straight = job.source.w == job.destination.w && !job.flipX;
    std::vector<std::uint32_t> texels(static_cast<size_t>(job.visible.w));
    for (int j = 0; j < job.visible.h; ++j) {
        const std::uint32_t* source = SourceRow(job, rows[static_cast<size_t>(j)]);
        const std::uint32_t* in = texels.data();
        if (straight) {
            in = source + columns[0];
        } else {
            for (int i = 0; i < job.visible.w; ++i)
                texels[static_cast<size_t>(i)] = source[columns[static_cast<size_t>(i)]];
        }
        PutRow(job.mode, TargetRow(job, j), in, job.visible.w, job.layout, job.tint, job.under);
    }
}

#if defined(ZORLA_BLITTER_AVX2)
// MixRows eight pixels a step: the same arithmetic, so the same bytes. Returns how many it mixed.
__attribute__((target("avx2"))) size_t MixRowsAvx2(const std::uint32_t* upper, const std::uint32_t* lower, int weight,
                                                   size_t count, std::uint32_t* out) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight)),
                  v = _mm256_set1_epi16(static_cast<short>(256 - weight));
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        auto mix = [&](__m256i a, __m256i b) __attribute__((target("avx2"))) {
            return _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, v), _mm256_mullo_epi16(b, w)), half), 8);
        };
        const __m256i low = mix(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero));
        const __m256i high = mix(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    return i;
}
#endif

// out = upper and lower mixed, lower weighing weight / 256, over count pixels (rows padded to eight more).
void MixRows(const std::uint32_t* upper, const std::uint32_t* lower, int weight, size_t count, std::uint32_t* out) {
#if defined(ZORLA_BLITTER_AVX2)
    if (HasAvx2()) {
        const size_t done = MixRowsAvx2(upper, lower, weight, count, out);
        upper += done, lower += done, out += done, count -= done;
    }
#endif
#if defined(__SSE2__)
    // A byte times at most 256, plus the rounding, fits a 16-bit lane.
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight)), v = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (size_t i = 0; i < count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        auto mix = [&](__m128i a, __m128i b) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, v), _mm_mullo_epi16(b, w)), half), 8);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#else
    const auto w = static_cast<std::uint16_t>(weight), v = static_cast<std::uint16_t>(256 - weight);
    for (size_t i = 0; i < count; i += kLanes) {
        Lanes32 p, q;
        std::memcpy(&p, upper + i, sizeof p);
        std::memcpy(&q, lower + i, sizeof q);
        Lanes32 mixed = {};
        for (int shift = 0; shift < 32; shift += 8)
            mixed |= Widen((Channel(p, shift) * v + Channel(q, shift) * w + 128) >> 8) << shift;
        std::memcpy(out + i, &mixed, sizeof mixed);
    }
#endif
}

// What StretchRow needs of the destination columns' taps: per pair of columns their weights in all four
// channel lanes (SSE2), and the two texel indices of each column in arrays of their own (for gathers).
struct ColumnWeights {
#if defined(__SSE2__)
    __m128i lanes;
#else
    int unused;
#endif
};
struct ColumnTaps {
    std::vector<ColumnWeights> weights;
    std::vector<int> first, second;
};

void TapsOf(const std::vector<LinearTap>& columns, ColumnTaps& out) {
    const size_t width = columns.size();
    out.weights.resize((width + 1) / 2);
#if defined(__SSE2__)
    for (size_t i = 0; i < width; i += 2) {
        const short first = static_cast<short>(columns[i].weight);
        const short second = static_cast<short>(i + 1 < width ? columns[i + 1].weight : 0);
        out.weights[i / 2].lanes = _mm_set_epi16(second, second, second, second, first, first, first, first);
    }
#endif
    out.first.resize(width);
    out.second.resize(width);
    for (size_t i = 0; i < width; ++i) out.first[i] = columns[i].i0, out.second[i] = columns[i].i1;
}

#if defined(ZORLA_BLITTER_AVX2)
// StretchRow's arithmetic eight columns a step, the texels gathered: the same bytes. Returns where it stopped
// (from plus a multiple of eight).
// Where eight columns' texels lie within nine texels in a row (an enlargement), they are loaded and
// shuffled into place instead of gathered one by one.
__attribute__((target("avx2"))) size_t StretchRowAvx2(const std::uint32_t* texels, int rowWidth, const ColumnTaps& taps,
                                                      size_t from, size_t to, std::uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128), full = _mm256_set1_epi16(256);
    const int* base = reinterpret_cast<const int*>(texels);
    auto pair = [&](size_t column) __attribute__((target("avx2"))) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&taps.weights[column / 2]));
    };
    size_t i = from;
    for (; i + 8 <= to; i += 8) {
        const __m256i firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.first.data() + i));
        const __m256i seconds = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.second.data() + i));
        const int start = taps.first[i];
        const __m256i near0 = _mm256_sub_epi32(firsts, _mm256_set1_epi32(start));
        const __m256i near1 = _mm256_sub_epi32(seconds, _mm256_set1_epi32(start + 1));
        __m256i p, q;
        if (start + 9 <= rowWidth && _mm256_testz_si256(_mm256_or_si256(near0, near1), _mm256_set1_epi32(~7))) {
            p = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + start)),
                                            near0);
            q = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + start + 1)),
                                            near1);
        } else {
            p = _mm256_i32gather_epi32(base, firsts, 4);
            q = _mm256_i32gather_epi32(base, seconds, 4);
        }
        // Unpacking works within each 128-bit half: columns 0, 1 | 4, 5 low, 2, 3 | 6, 7 high.
        const __m256i low = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i)), pair(i + 4), 1);
        const __m256i high = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(i + 2)), pair(i + 6), 1);
        auto mix = [&](__m256i a, __m256i b, __m256i weight) __attribute__((target("avx2"))) {
            const __m256i other = _mm256_sub_epi16(full, weight);
            return _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, other), _mm256_mullo_epi16(b, weight)), half),
                8);
        };
        const __m256i l = mix(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), low);
        const __m256i h = mix(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(l, h));
    }
    return i;
}
#endif

// One source row (texels from the source rectangle's left edge) stretched across the destination columns
// [from, to), from even, into out (indexed by destination column).
void StretchRow(const std::uint32_t* texels, int rowWidth, const std::vector<LinearTap>& columns,
                const ColumnTaps& taps, size_t from, size_t to, std::uint32_t* out) {
    const std::vector<ColumnWeights>& weights = taps.weights;
    const Color32* source = reinterpret_cast<const Color32*>(texels);
    size_t i = from;
#if defined(ZORLA_BLITTER_AVX2)
    if (HasAvx2()) i = StretchRowAvx2(texels, rowWidth, taps, from, to, out);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (; i + 4 <= to; i += 4) {
        const LinearTap* t = &columns[i];
        const __m128i p = _mm_set_epi32(static_cast<int>(texels[t[3].i0]), static_cast<int>(texels[t[2].i0]),
                                        static_cast<int>(texels[t[1].i0]), static_cast<int>(texels[t[0].i0]));
        const __m128i q = _mm_set_epi32(static_cast<int>(texels[t[3].i1]), static_cast<int>(texels[t[2].i1]),
                                        static_cast<int>(texels[t[1].i1]), static_cast<int>(texels[t[0].i1]));
        const __m128i w[2] = {weights[i / 2].lanes, weights[i / 2 + 1].lanes};
        auto mix = [&](__m128i a, __m128i b, __m128i weight) {
            const __m128i other = _mm_sub_epi16(_mm_set1_epi16(256), weight);
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, other), _mm_mullo_epi16(b, weight)), half), 8);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), w[0]);
        const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), w[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#else
    (void)weights;
#endif
    for (; i < to; ++i) {
        const LinearTap& tap = columns[i];
        const Color32 p = source[tap.i0], q = source[tap.i1];
        const int w = tap.weight, v = 256 - w;
        out[i] = static_cast<std::uint32_t>((p.r * v + q.r * w + 128) >> 8) |
                 static_cast<std::uint32_t>((p.g * v + q.g * w + 128) >> 8) << 8 |
                 static_cast<std::uint32_t>((p.b * v + q.b * w + 128) >> 8) << 16 |
                 static_cast<std::uint32_t>((p.a * v + q.a * w + 128) >> 8) << 24;
    }
}

// The first texel of a row with some alpha (count when none), four texels a step where SSE2 is there.
int FirstWithAlpha(const std::uint32_t* texels, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)), alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, zero)) != 0xFFFF) break;
    }
#endif
    while (i < count && (texels[i] >> 24) == 0) ++i;
    return i;
}

// The last texel at or after first with some alpha (first - 1 when none).
int LastWithAlpha(const std::uint32_t* texels, int first, int count) {
    int i = count;  // texels [i, count) are clear
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
    for (; i - 4 >= first; i -= 4) {
        const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i - 4)), alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, zero)) != 0xFFFF) break;
    }
#endif
    while (i > first && (texels[i - 1] >> 24) == 0) --i;
    return i - 1;
}

}  // namespace

// What the cache keeps anything of: a picture's id and version, pixels and source rectangle.
struct KeptPictureOrigin {
    PictureId picture;
    const Color32* pixels = nullptr;
    int width = 0;
    BlitRect source;
};

// Per picture, each source row's first and last texel with some alpha, -2 until a copy needs the row: kept
// between copies, as a moving picture is copied every frame and its rows stay as they are.
struct ScaledPictureCache::RowExtents : KeptPictureOrigin {
    std::vector<int> first, last;
};

namespace {

// Whether kept (scaled texels or row extents) was made from the job's picture.
bool OfPicture(const KeptPictureOrigin& kept, const CopyJob& job, PictureId id) {
    return kept.picture.id == id.id && kept.picture.version == id.version && kept.pixels == job.pixels &&
           kept.width == job.width && kept.source == job.source;
}

constexpr size_t kMostRowExtents = 16;

// The cache's extents of the job's picture, made (every row unknown) when missing.
ScaledPictureCache::RowExtents& RowExtentsFor(std::vector<std::unique_ptr<ScaledPictureCache::RowExtents>>& kept,
                                              const CopyJob& job, PictureId picture) {
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!OfPicture(*kept[i], job, picture)) continue;
        std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                    kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return *kept.front();
    }
    if (kept.size() >= kMostRowExtents) kept.pop_back();
    kept.insert(kept.begin(), std::make_unique<ScaledPictureCache::RowExtents>(ScaledPictureCache::RowExtents{
                                  {picture, job.pixels, job.width, job.source}, {}, {}}));
    kept.front()->first.assign(static_cast<size_t>(job.source.h), -2);
    kept.front()->last.assign(static_cast<size_t>(job.source.h), -2);
    return *kept.front();
}

// CopyLinear's working lists, kept from one copy to the next (a frame makes several small copies, and
// each would otherwise allocate a dozen lists).
struct LinearScratch {
    std::vector<LinearTap> columns, rows;
    ColumnTaps taps;
    std::vector<std::uint32_t> stretched[2], mixed;
    std::vector<int> clearFrom, clearTo, startAt, endAt;
};

// Bilinear in two passes: each source row needed is stretched across once (kept while the next destination
// rows use it), then each destination row mixes its two stretched rows. With kept (a cache's extents) and
// a picture id, the rows' clear ends are looked up there.
void CopyLinear(const CopyJob& job, std::vector<std::unique_ptr<ScaledPictureCache::RowExtents>>* kept,
                PictureId picture) {
    thread_local LinearScratch scratch;
    std::vector<LinearTap>& columns = scratch.columns;
    std::vector<LinearTap>& rows = scratch.rows;
    LinearTaps(job.source.w, job.destination.w, job.visible.x - job.destination.x, job.visible.w, job.flipX, columns);
    LinearTaps(job.source.h, job.destination.h, job.visible.y - job.destination.y, job.visible.h, job.flipY, rows);
    const size_t width = static_cast<size_t>(job.visible.w);
    ColumnTaps& taps = scratch.taps;
    TapsOf(columns, taps);
    // Padded so the eight-lane reads below may run past the visible width.
    std::vector<std::uint32_t>* stretched = scratch.stretched;
    stretched[0].resize(width + kLanes);
    stretched[1].resize(width + kLanes);
    int stretchedRow[2] = {-1, -1};
    // Each slot's stretched columns, [from, to): a row is stretched only where the rows drawn need it.
    size_t stretchedFrom[2] = {0, 0}, stretchedTo[2] = {0, 0};
    // The slot holding sourceRow stretched over at least [from, to), made in the slot other than keep when
    // missing (or widened in place).
    auto fetch = [&](int sourceRow, int keep, size_t from, size_t to) -> int {
        from &= ~static_cast<size_t>(1);  // the column weights come in pairs
        int k = -1;
        for (int slot = 0; slot < 2; ++slot)
            if (stretchedRow[slot] == sourceRow) k = slot;
        if (k >= 0 && stretchedFrom[k] <= from && to <= stretchedTo[k]) return k;
        if (k >= 0) {
            from = std::min(from, stretchedFrom[k]), to = std::max(to, stretchedTo[k]);
        } else {
            k = keep == 0 ? 1 : 0;
        }
        StretchRow(SourceRow(job, sourceRow), job.source.w, columns, taps, from, to, stretched[k].data());
        stretchedRow[k] = sourceRow;
        stretchedFrom[k] = from, stretchedTo[k] = to;
        return k;
    };
    // Blending, a pixel whose four texels are all clear leaves the target as it is: each row is drawn only
    // between the first and the last column that reaches a texel with some alpha (a soft glow's corners
    // and rim are clear). Per source row, its first and last such texel; per source column, the first
    // destination column reaching it from the left and the last from the right (the taps only grow).
    const bool skipClear = job.mode == SoftwareBlitter::Mode::Blend && !job.flipX;
    std::vector<int>* clearFrom = &scratch.clearFrom;
    std::vector<int>* clearTo = &scratch.clearTo;
    std::vector<int>& startAt = scratch.startAt;
    std::vector<int>& endAt = scratch.endAt;
    if (skipClear) {
        if (kept && picture.id != 0) {
            ScaledPictureCache::RowExtents& extents = RowExtentsFor(*kept, job, picture);
            clearFrom = &extents.first, clearTo = &extents.last;
        } else {
            clearFrom->assign(static_cast<size_t>(job.source.h), -2);
            clearTo->assign(static_cast<size_t>(job.source.h), -2);
        }
        const int sourceWidth = job.source.w;
        startAt.assign(static_cast<size_t>(sourceWidth), static_cast<int>(width));
        endAt.assign(static_cast<size_t>(sourceWidth), -1);
        for (size_t i = width; i-- > 0;) startAt[static_cast<size_t>(columns[i].i1)] = static_cast<int>(i);
        for (int k = sourceWidth - 2; k >= 0; --k)
            startAt[static_cast<size_t>(k)] =
                std::min(startAt[static_cast<size_t>(k)], startAt[static_cast<size_t>(k) + 1]);
        for (size_t i = 0; i < width; ++i) endAt[static_cast<size_t>(columns[i].i0)] = static_cast<int>(i);
        for (int k = 1; k < sourceWidth; ++k)
            endAt[static_cast<size_t>(k)] = std::max(endAt[static_cast<size_t>(k)], endAt[static_cast<size_t>(k) - 1]);
    }
    // The source row's texels with some alpha, [from, to] within the source rectangle; from > to when none.
    auto extent = [&](int sourceRow, int& from, int& to) {
        int& first = (*clearFrom)[static_cast<size_t>(sourceRow)];
        int& last = (*clearTo)[static_cast<size_t>(sourceRow)];
        if (first == -2) {
            const std::uint32_t* texels = SourceRow(job, sourceRow);
            first = FirstWithAlpha(texels, job.source.w);
            last = LastWithAlpha(texels, first, job.source.w);
        }
        from = first, to = last;
    };
    std::vector<std::uint32_t>& mixed = scratch.mixed;
    mixed.resize(width + kLanes);
    // Draws row j between the columns it returns, [begin, end); an empty range when nothing shows there.
    auto drawRow = [&](int j, std::uint32_t* rowStart) -> std::pair<int, int> {
        const LinearTap& row = rows[static_cast<size_t>(j)];
        int begin = 0, end = job.visible.w;  // destination columns, visible-relative, [begin, end)
        if (skipClear) {
            int from = 0, to = -1;
            extent(row.i0, from, to);
            if (row.weight != 0) {
                int lowerFrom = 0, lowerTo = -1;
                extent(row.i1, lowerFrom, lowerTo);
                if (lowerFrom <= lowerTo) {
                    if (from > to) from = lowerFrom, to = lowerTo;
                    from = std::min(from, lowerFrom), to = std::max(to, lowerTo);
                }
            }
            if (from > to) return {0, 0};
            begin = startAt[static_cast<size_t>(from)];
            end = endAt[static_cast<size_t>(to)] + 1;
            if (begin >= end) return {0, 0};
        }
        // Keep the slot the lower row may already be in while fetching the upper one.
        const size_t from = static_cast<size_t>(begin), to = static_cast<size_t>(end);
        const int upperSlot =
            fetch(row.i0, stretchedRow[0] == row.i1 ? 0 : (stretchedRow[1] == row.i1 ? 1 : -1), from, to);
        const std::uint32_t* upper = stretched[upperSlot].data();
        const std::uint32_t* lower = row.weight == 0 ? upper : stretched[fetch(row.i1, upperSlot, from, to)].data();
        std::uint32_t* out = rowStart + begin;
        const std::uint32_t* below = job.under ? job.under + begin : nullptr;
        if (row.weight == 0) {
            PutRow(job.mode, out, upper + begin, end - begin, job.layout, job.tint, below);
            return {begin, end};
        }
        MixRows(upper + begin, lower + begin, row.weight, static_cast<size_t>(end - begin), mixed.data() + begin);
        PutRow(job.mode, out, mixed.data() + begin, end - begin, job.layout, job.tint, below);
        return {begin, end};
    };
    for (int j = 0; j < job.visible.h; ++j) {
        std::uint32_t* rowStart = TargetRow(job, j);
        const auto [begin, end] = drawRow(j, rowStart);
        if (!job.under) continue;
        // Over a known colour, the columns the picture left clear hold that colour.
        if (begin >= end) {
            FillRow(rowStart, job.visible.w, job.underValue);
            continue;
        }
        FillRow(rowStart, begin, job.underValue);
        FillRow(rowStart + end, job.visible.w - end, job.underValue);
    }
}

}  // namespace

// One picture kept at one size: the scaled texels of region (relative to the destination), row by row.
struct ScaledPictureCache::Entry : KeptPictureOrigin {
    int destinationWidth = 0, destinationHeight = 0;
    bool flipX = false, flipY = false;
    BlitRect region;
    size_t stride = 0;  // padded, so eight-lane mixing may run past the region's width
    std::vector<std::uint32_t> texels;
    // Per row, the columns [from, to) holding texels with some alpha (from == to when none).
    std::vector<int> from, to;
    // A glow or a shadow: texels of one colour (r, g, b as in a texel) and many alphas. Blended over a known
    // colour, each such texel's result depends on its alpha alone, so a copy looks the results up in a
    // table of 256 made once (see KeyedRow). oneColour is false when the picture has no such colour.
    bool oneColour = false;
    std::uint32_t colour = 0;
    // Then, so that a copy reads a quarter of the bytes there: each texel's alpha (stride a row), and per row
    // the runs of columns, [from, to) from the region's left edge, where every texel is of that colour or
    // clear, as pairs in keyedRuns from keyedRunsStart[row] to keyedRunsStart[row + 1].
    std::vector<std::uint8_t> alphas;
    std::vector<int> keyedRuns;
    std::vector<size_t> keyedRunsStart;
    // The last such table and what it was made for: a frame draws a pulsing glow in several pieces, each
    // with the same tint over the same colour.
    bool tableMade = false;
    SoftwareBlitter::Mode tableMode = SoftwareBlitter::Mode::Blend;
    Layout tableLayout{};
    Tint tableTint{};
    std::uint32_t tableUnder = 0;
    std::array<std::uint32_t, 256> table{};
};

namespace {

// Whether the entry keeps the job's picture at the job's size.
bool Matches(const ScaledPictureCache::Entry& e, const CopyJob& job, PictureId id) {
    return OfPicture(e, job, id) && e.destinationWidth == job.destination.w &&
           e.destinationHeight == job.destination.h && e.flipX == job.flipX && e.flipY == job.flipY;
}

// Whether the entry's kept region holds the job's visible part.
bool Holds(const ScaledPictureCache::Entry& e, const CopyJob& job) {
    const int x = job.visible.x - job.destination.x, y = job.visible.y - job.destination.y;
    return x >= e.region.x && y >= e.region.y && x + job.visible.w <= e.region.x + e.region.w &&
           y + job.visible.h <= e.region.y + e.region.h;
}

void ScaleInto(const CopyJob& job, ScaledPictureCache::Entry& entry);
constexpr size_t kMostKeptPictures = 2;

}  // namespace

ScaledPictureCache::ScaledPictureCache() = default;
ScaledPictureCache::~ScaledPictureCache() = default;

void ScaledPictureCache::Forget(int pictureId) {
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& entry) { return entry->picture.id == pictureId; });
    std::erase_if(rowExtents_,
                  [&](const std::unique_ptr<RowExtents>& extents) { return extents->picture.id == pictureId; });
}

void ScaledPictureCache::Clear() {
    entries_.clear();
    rowExtents_.clear();
}

namespace {

// The entry holding the job's picture at its size over its visible part, scaled now if need be; nullptr
// when the copy is too small to keep. entries is the cache's list, the most recently used first.
ScaledPictureCache::Entry* Keep(std::vector<std::unique_ptr<ScaledPictureCache::Entry>>& entries, std::uint64_t& hits,
                                std::uint64_t& misses, const CopyJob& job, PictureId picture) {
    using Entry = ScaledPictureCache::Entry;
    // Large copies only: a small picture scales cheaply, and keeping it could push a large one out.
    const BlitRect shown = Intersect(job.destination, BlitRect{0, 0, job.target->w, job.target->h});
    const std::int64_t area = static_cast<std::int64_t>(shown.w) * shown.h;
    if (area * 16 < static_cast<std::int64_t>(job.target->w) * job.target->h) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (!Matches(entry, job, picture)) continue;
        std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                    entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (Holds(entry, job)) {
            ++hits;
            return &entry;
        }
        // The same size, moved: scaled again over what the target shows of it now.
        entry.region = BlitRect{shown.x - job.destination.x, shown.y - job.destination.y, shown.w, shown.h};
        ScaleInto(job, entry);
        ++misses;
        return &entry;
    }
    // A new picture or size: the least recently used entry's memory is taken for it when all are in use.
    std::unique_ptr<Entry> entry;
    if (entries.size() >= kMostKeptPictures) {
        entry = std::move(entries.back());
        entries.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    static_cast<KeptPictureOrigin&>(*entry) = KeptPictureOrigin{picture, job.pixels, job.width, job.source};
    entry->destinationWidth = job.destination.w;
    entry->destinationHeight = job.destination.h;
    entry->flipX = job.flipX;
    entry->flipY = job.flipY;
    entry->region = BlitRect{shown.x - job.destination.x, shown.y - job.destination.y, shown.w, shown.h};
    ScaleInto(job, *entry);
    ++misses;
    entries.insert(entries.begin(), std::move(entry));
    return entries.front().get();
}

}  // namespace

bool ScaledPictureCache::AlphaBands(PictureId picture, const Color32* pixels, int width, BlitRect source,
                                    BlitRect destination, bool flipX, bool flipY, BlitRect visible,
                                    std::vector<BlitRect>& bands) const {
    constexpr int kBandRows = 48;  // a few bands: each of them is one more area to draw
    // The copy as the blitter would make it, for what it matches and holds (nothing is drawn).
    CopyJob job{};
    job.pixels = pixels, job.width = width, job.source = source, job.destination = destination;
    job.visible = visible, job.flipX = flipX, job.flipY = flipY;
    for (const auto& held : entries_) {
        const Entry& e = *held;
        if (!Matches(e, job, picture)) continue;
        if (visible.w <= 0 || visible.h <= 0 || !Holds(e, job)) return false;
        const int y = visible.y - destination.y;
        for (int top = 0; top < visible.h; top += kBandRows) {
            const int rows = std::min(kBandRows, visible.h - top);
            int from = e.region.w, to = 0;  // region columns
            for (int j = 0; j < rows; ++j) {
                const size_t row = static_cast<size_t>(y - e.region.y + top + j);
                if (e.from[row] >= e.to[row]) continue;
                from = std::min(from, e.from[row]);
                to = std::max(to, e.to[row]);
            }
            const int left = std::max(destination.x + e.region.x + from, visible.x);
            const int right = std::min(destination.x + e.region.x + to, visible.x + visible.w);
            if (from < to && left < right) bands.push_back(BlitRect{left, visible.y + top, right - left, rows});
        }
        return true;
    }
    return false;
}

std::size_t ScaledPictureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& entry : entries_)
        total += entry->texels.capacity() * sizeof(std::uint32_t) +
                 (entry->from.capacity() + entry->to.capacity()) * sizeof(int);
    return total;
}

namespace {

// Whether the one-colour table (see ScaledPictureCache::Entry) is used here (else kept texels blend as usual).
bool KeyedRowsWork() {
#if defined(ZORLA_BLITTER_AVX2)
    return HasAvx2();
#else
    return false;
#endif
}

#if defined(ZORLA_BLITTER_AVX2)
// Texels the table made for colour stands for: that colour at any alpha, or any colour with no alpha (which
// leaves what is below whatever its colour).
__attribute__((target("avx2"))) inline bool AllKeyedAvx2(const std::uint32_t* texels, __m256i colour) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    const __m256i rgb = _mm256_and_si256(t, _mm256_set1_epi32(0x00FFFFFF));
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(t, 24), _mm256_setzero_si256());
    return _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(rgb, colour), clear)) == -1;
}

// One scaled row's alphas, and its runs of eights the table stands for all of, appended to runs (the row is
// padded past width, so the last eight may read past it; the run is cut at width).
__attribute__((target("avx2"))) void MarkKeyedAvx2(const std::uint32_t* texels, int width, std::uint32_t colour,
                                                   std::uint8_t* alphas, std::vector<int>& runs) {
    const __m256i want = _mm256_set1_epi32(static_cast<int>(colour));
    int runFrom = -1;
    for (int i = 0; i < width; i += 8) {
        const bool keyed = AllKeyedAvx2(texels + i, want);
        if (keyed && runFrom < 0) runFrom = i;
        if (!keyed && runFrom >= 0) runs.push_back(runFrom), runs.push_back(i), runFrom = -1;
        const __m256i a = _mm256_srli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), 24);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(a, a), _mm256_setzero_si256());
        const std::uint32_t low = static_cast<std::uint32_t>(_mm256_extract_epi32(bytes, 0));
        const std::uint32_t high = static_cast<std::uint32_t>(_mm256_extract_epi32(bytes, 4));
        std::memcpy(alphas + i, &low, 4);
        std::memcpy(alphas + i + 4, &high, 4);
    }
    if (runFrom >= 0) runs.push_back(runFrom), runs.push_back(width);
}

// count results looked up by alpha, eight stored at once.
__attribute__((target("avx2"))) void LookUpAvx2(std::uint32_t* out, const std::uint8_t* alphas, int count,
                                                const std::uint32_t* table) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const std::uint8_t* a = alphas + i;
        const __m256i found = _mm256_setr_epi32(static_cast<int>(table[a[0]]), static_cast<int>(table[a[1]]),
                                                static_cast<int>(table[a[2]]), static_cast<int>(table[a[3]]),
                                                static_cast<int>(table[a[4]]), static_cast<int>(table[a[5]]),
                                                static_cast<int>(table[a[6]]), static_cast<int>(table[a[7]]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), found);
    }
    for (; i < count; ++i) out[i] = table[alphas[i]];
}
#endif

// A kept row blended over the job's known colour, columns [begin, end) of the visible part, which starts
// at region column x: its runs the table stands for looked up by alpha, the rest blended as usual. The same
// bytes as PutRow.
void KeyedRow(const CopyJob& job, const ScaledPictureCache::Entry& entry, size_t row, int x, int begin, int end,
              std::uint32_t* out, const std::uint32_t* table) {
    const std::uint32_t* texels = entry.texels.data() + row * entry.stride + x;
    const std::uint32_t* below = job.under;
    int done = begin;  // columns before it are drawn
#if defined(ZORLA_BLITTER_AVX2)
    const std::uint8_t* alphas = entry.alphas.data() + row * entry.stride + x;
    for (size_t r = entry.keyedRunsStart[row]; r < entry.keyedRunsStart[row + 1]; r += 2) {
        const int from = std::max(entry.keyedRuns[r] - x, done), to = std::min(entry.keyedRuns[r + 1] - x, end);
        if (from >= to) continue;
        if (done < from) PutRow(job.mode, out + done, texels + done, from - done, job.layout, job.tint, below + done);
        LookUpAvx2(out + from, alphas + from, to - from, table);
        done = to;
    }
#else
    (void)entry, (void)row, (void)table;
#endif
    if (done < end) PutRow(job.mode, out + done, texels + done, end - done, job.layout, job.tint, below + done);
}

// Scales the job's picture over entry.region (relative to the destination) into the entry, the same
// bytes CopyLinear mixes for those pixels: each source row needed stretched once, then the rows mixed.
void ScaleInto(const CopyJob& job, ScaledPictureCache::Entry& entry) {
    const BlitRect& region = entry.region;
    std::vector<LinearTap> columns, rows;
    LinearTaps(job.source.w, job.destination.w, region.x, region.w, job.flipX, columns);
    LinearTaps(job.source.h, job.destination.h, region.y, region.h, job.flipY, rows);
    ColumnTaps taps;
    TapsOf(columns, taps);
    const size_t width = static_cast<size_t>(region.w);
    entry.stride = width + kLanes;
    entry.texels.resize(entry.stride * static_cast<size_t>(region.h) + kLanes);
    entry.from.resize(static_cast<size_t>(region.h));
    entry.to.resize(static_cast<size_t>(region.h));
    std::vector<std::uint32_t> stretched[2] = {std::vector<std::uint32_t>(width + kLanes),
                                               std::vector<std::uint32_t>(width + kLanes)};
    int stretchedRow[2] = {-1, -1};
    // The slot holding sourceRow stretched, made in the slot other than keep when missing.
    auto fetch = [&](int sourceRow, int keep) -> const std::uint32_t* {
        for (int slot = 0; slot < 2; ++slot)
            if (stretchedRow[slot] == sourceRow) return stretched[slot].data();
        const int slot = keep == 0 ? 1 : 0;
        StretchRow(SourceRow(job, sourceRow), job.source.w, columns, taps, 0, width, stretched[slot].data());
        stretchedRow[slot] = sourceRow;
        return stretched[slot].data();
    };
    auto slotOf = [&](int sourceRow) {
        return stretchedRow[0] == sourceRow ? 0 : (stretchedRow[1] == sourceRow ? 1 : -1);
    };
    // The candidate colour: that of the most opaque texel across the source's middle row (the body of a
    // glow). Texels of other colours (a glow's rim, where bilinear mixing with clear texels darkens it) are
    // drawn as usual.
    entry.oneColour = false;
    entry.tableMade = false;
    if (KeyedRowsWork()) {
        const std::uint32_t* middle = SourceRow(job, job.source.h / 2);
        std::uint32_t best = 0;
        for (int i = 0; i < job.source.w; ++i)
            if ((middle[i] >> 24) > (best >> 24)) best = middle[i];
        entry.oneColour = (best >> 24) != 0;
        entry.colour = best & 0x00FFFFFFu;
    }
    entry.keyedRuns.clear();
    entry.keyedRunsStart.assign(1, 0);
    if (entry.oneColour) entry.alphas.resize(entry.stride * static_cast<size_t>(region.h));
    for (size_t j = 0; j < static_cast<size_t>(region.h); ++j) {
        const LinearTap& row = rows[j];
        std::uint32_t* out = entry.texels.data() + j * entry.stride;
        const std::uint32_t* upper = fetch(row.i0, slotOf(row.i1));
        if (row.weight == 0) {
            std::memcpy(out, upper, width * sizeof(std::uint32_t));
        } else {
            const std::uint32_t* lower = fetch(row.i1, slotOf(row.i0));
            MixRows(upper, lower, row.weight, width, out);
        }
        const int first = FirstWithAlpha(out, region.w);
        entry.from[j] = first;
        entry.to[j] = LastWithAlpha(out, first, region.w) + 1;
#if defined(ZORLA_BLITTER_AVX2)
        if (entry.oneColour)
            MarkKeyedAvx2(out, region.w, entry.colour, entry.alphas.data() + j * entry.stride, entry.keyedRuns);
#endif
        entry.keyedRunsStart.push_back(entry.keyedRuns.size());
    }
}

// Draws the job's visible part from kept texels: tinted and blended (or stored) as CopyLinear does, where
// blending skipping the columns whose texels are all clear (they leave the target as it is).
void CopyKept(const CopyJob& job, ScaledPictureCache::Entry& entry) {
    const int x = job.visible.x - job.destination.x - entry.region.x;
    const int y = job.visible.y - job.destination.y - entry.region.y;
    const int width = job.visible.w;
    const bool skipClear = job.mode == SoftwareBlitter::Mode::Blend;
    // Blended over a known colour, a picture of one colour: its results per alpha, worked out by the same
    // arithmetic every other texel goes through.
    const bool keyed = skipClear && job.under && entry.oneColour;
    const bool tableHolds = entry.tableMade && entry.tableMode == job.mode && entry.tableLayout == job.layout &&
                            entry.tableTint == job.tint && entry.tableUnder == job.underValue;
    if (keyed && !tableHolds) {
        std::array<std::uint32_t, 256> texels, below;
        for (std::uint32_t a = 0; a < 256; ++a) texels[a] = entry.colour | a << 24;
        below.fill(job.underValue);
        PutRow(job.mode, entry.table.data(), texels.data(), 256, job.layout, job.tint, below.data());
        entry.tableMade = true;
        entry.tableMode = job.mode, entry.tableLayout = job.layout, entry.tableTint = job.tint;
        entry.tableUnder = job.underValue;
    }
    const std::array<std::uint32_t, 256>& table = entry.table;
    for (int j = 0; j < job.visible.h; ++j) {
        const size_t row = static_cast<size_t>(y + j);
        const std::uint32_t* texels = entry.texels.data() + row * entry.stride + x;
        std::uint32_t* out = TargetRow(job, j);
        int begin = 0, end = width;
        if (skipClear) {
            begin = std::clamp(entry.from[row] - x, 0, width);
            end = std::clamp(entry.to[row] - x, begin, width);
        }
        if (begin < end && keyed)
            KeyedRow(job, entry, row, x, begin, end, out, table.data());
        else if (begin < end)
            PutRow(job.mode, out + begin, texels + begin, end - begin, job.layout, job.tint,
                   job.under ? job.under + begin : nullptr);
        if (!job.under) continue;
        FillRow(out, begin, job.underValue);
        FillRow(out + end, width - end, job.underValue);
    }
}

}  // namespace

bool SoftwareBlitter::Supports(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || !surface->format) return false;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->palette) return false;
    auto eightBits = [](std::uint32_t mask, int shift) { return mask == (0xFFu << shift); };
    return eightBits(f->Rmask, f->Rshift) && eightBits(f->Gmask, f->Gshift) && eightBits(f->Bmask, f->Bshift) &&
           (f->Amask == 0 || eightBits(f->Amask, f->Ashift));
}

void SoftwareBlitter::Copy(SDL_Surface* target, BlitRect clip, const Color32* pixels, int width, int height,
                           BlitRect source, BlitRect destination, bool flipX, bool flipY, Color32 tint, Mode mode,
                           bool linear, const Color32* under, ScaledPictureCache* cache, PictureId picture) {
    const BlitRect area = Intersect(clip, BlitRect{0, 0, target->w, target->h});
    // Over a known colour every pixel of the clip is written: the colour where the picture does not reach.
    auto fillAround = [&](BlitRect drawn) {
        if (!under) return;
        const int top = drawn.y - area.y, bottom = area.y + area.h - (drawn.y + drawn.h);
        const int left = drawn.x - area.x, right = area.x + area.w - (drawn.x + drawn.w);
        Fill(target, area, BlitRect{area.x, area.y, area.w, top}, *under, Mode::Opaque);
        Fill(target, area, BlitRect{area.x, drawn.y + drawn.h, area.w, bottom}, *under, Mode::Opaque);
        Fill(target, area, BlitRect{area.x, drawn.y, left, drawn.h}, *under, Mode::Opaque);
        Fill(target, area, BlitRect{drawn.x + drawn.w, drawn.y, right, drawn.h}, *under, Mode::Opaque);
    };
    const BlitRect nothing{area.x, area.y, 0, 0};
    if (!pixels || source.w <= 0 || source.h <= 0 || destination.w <= 0 || destination.h <= 0)
        return fillAround(nothing);
    if (source.x < 0 || source.y < 0 || source.x + source.w > width || source.y + source.h > height)
        return fillAround(nothing);
    const BlitRect visible = Intersect(destination, area);
    if (visible.w <= 0 || visible.h <= 0) return fillAround(nothing);
    if (mode == Mode::Blend && tint.a == 0) return fillAround(nothing);
    fillAround(visible);
    if (under && mode == Mode::Opaque) under = nullptr;  // an opaque copy does not read what lies below
    thread_local std::vector<std::uint32_t> underRow;    // kept between copies, as a frame makes many
    CopyJob job{target,
                LayoutOf(target),
                Tint{tint.r, tint.g, tint.b, tint.a, tint.r != 255 || tint.g != 255 || tint.b != 255, tint.a != 255},
                pixels,
                width,
                source,
                destination,
                visible,
                flipX,
                flipY,
                mode};
    if (under) {
        job.underValue = SDL_MapRGBA(target->format, under->r, under->g, under->b, under->a);
        underRow.assign(static_cast<size_t>(visible.w) + kLanes, job.underValue);
        job.under = underRow.data();
    }
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // Unscaled, linear sampling lands on texel centres: the nearest walk picks the same texels, cheaper.
    if (linear && (source.w != destination.w || source.h != destination.h)) {
        ScaledPictureCache::Entry* kept =
            cache && picture.id != 0 ? Keep(cache->entries_, cache->hits_, cache->misses_, job, picture) : nullptr;
        if (kept)
            CopyKept(job, *kept);
        else
            CopyLinear(job, cache ? &cache->rowExtents_ : nullptr, picture);
    } else {
        CopyNearest(job);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

// ---------------------------------------------------------------- triangles

// Corners in 1/256 of a pixel; a pixel's centre lies half a pixel past its top-left corner.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixel = std::int64_t{1} << kSubpixelBits;
constexpr std::int64_t kHalfPixel = kSubpixel / 2;
// Corners further off than this are pulled in (far outside any target); the edge products then fit 64 bits.
constexpr float kFarthest = 1 << 20;
// Texture coordinates beyond this many texels are pulled in as well (they are clamped to the window anyway).
constexpr float kFarthestTexel = 1 << 24;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) == (b < 0))) ++q;
    return q;
}

// An edge from one corner to the next: its function dx * (Y - y0) - dy * (X - x0) is positive inside.
// A pixel centre on the edge is inside only on a top or left edge (bias 0; others need at least 1).
struct TriangleEdge {
    std::int64_t dx = 0, dy = 0, x0 = 0, y0 = 0, bias = 0;
    std::int64_t At(std::int64_t x, std::int64_t y) const { return dx * (y - y0) - dy * (x - x0); }
};

// A value that changes linearly across the target (a texture coordinate, a colour channel) in 32.32 fixed
// point: at pixel (x, y) it is at + dx * (x - x0) + dy * (y - y0), worked out in wrapping 64-bit
// arithmetic. Where the true value fits (inside the triangle it belongs to) that is exact, and a pixel's
// value is the same whether a row is begun there or stepped to from anywhere else.
constexpr int kFractionBits = 32;
constexpr double kOne = 4294967296.0;  // 1 << kFractionBits

struct Plane {
    std::uint64_t at = 0, dx = 0, dy = 0;
    std::int64_t ValueAt(std::int64_t x, std::int64_t y, std::int64_t x0, std::int64_t y0) const {
        return static_cast<std::int64_t>(at + dx * static_cast<std::uint64_t>(x - x0) +
                                         dy * static_cast<std::uint64_t>(y - y0));
    }
};

// One triangle, from its corners alone: its edges, the rows it may cover, and its values as planes about
// corner 0's pixel.
struct TriangleSetup {
    TriangleEdge edges[3];             // 1 to 2, 2 to 0, 0 to 1: the one opposite each corner
    std::int64_t top = 0, bottom = 0;  // the first and last pixel row whose centre lies within its height
    std::int64_t x0 = 0, y0 = 0;       // the pixel the planes are measured from
    // Texel columns from the window's left edge and rows from its top, at texel centres' scale.
    Plane s, t;
    Plane colour[4];
    Color32 flat;  // the one colour when the corners share it
    bool shaded = false;
};

std::int64_t Snap(float v) {
    return static_cast<std::int64_t>(std::lround(std::clamp(v, -kFarthest, kFarthest) * static_cast<float>(kSubpixel)));
}

std::uint64_t Fixed(double v) {
    // Steeper than this (a sliver's texture or colour across a fraction of a pixel) is held at this.
    constexpr double kSteepest = static_cast<double>(std::int64_t{1} << 61);
    return static_cast<std::uint64_t>(
        static_cast<std::int64_t>(std::llround(std::clamp(v * kOne, -kSteepest, kSteepest))));
}

// False when the triangle draws nothing: a corner not a number, or no area once snapped. window is where
// texels are sampled (bottom-left origin).
bool SetUpTriangle(const BlitVertex* a, const BlitVertex* b, const BlitVertex* c, const BlitRect& window,
                   TriangleSetup& out) {
    for (const BlitVertex* v : {a, b, c})
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->s) || !std::isfinite(v->t)) return false;
    std::int64_t x[3] = {Snap(a->x), Snap(b->x), Snap(c->x)}, y[3] = {Snap(a->y), Snap(b->y), Snap(c->y)};
    std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return false;
    if (area < 0) {  // the corners turned the other way: taken as 0, 2, 1
        std::swap(b, c), std::swap(x[1], x[2]), std::swap(y[1], y[2]);
        area = -area;
    }
    for (int k = 0; k < 3; ++k) {
        const int from = (k + 1) % 3, to = (k + 2) % 3;
        TriangleEdge& e = out.edges[k];
        e.dx = x[to] - x[from], e.dy = y[to] - y[from], e.x0 = x[from], e.y0 = y[from];
        // Inside lies towards larger Y across a level edge going right (a top edge), towards larger X
        // across one going up the screen (a left edge).
        const bool topLeft = (e.dy == 0 && e.dx > 0) || e.dy < 0;
        e.bias = topLeft ? 0 : 1;
    }
    const std::int64_t yMin = std::min({y[0], y[1], y[2]}), yMax = std::max({y[0], y[1], y[2]});
    out.top = CeilDiv(yMin - kHalfPixel, kSubpixel);
    out.bottom = FloorDiv(yMax - kHalfPixel, kSubpixel);
    // Each value as corner 0's plus the differences to corners 1 and 2 times their barycentric weights,
    // E(2 to 0) / area and E(0 to 1) / area, sampled at the reference pixel's centre and stepped per pixel.
    out.x0 = FloorDiv(x[0], kSubpixel), out.y0 = FloorDiv(y[0], kSubpixel);
    const TriangleEdge& e1 = out.edges[1];
    const TriangleEdge& e2 = out.edges[2];
    const double inverse = 1.0 / static_cast<double>(area);
    const std::int64_t centreX = out.x0 * kSubpixel + kHalfPixel, centreY = out.y0 * kSubpixel + kHalfPixel;
    const double w1 = static_cast<double>(e1.At(centreX, centreY)) * inverse;
    const double w2 = static_cast<double>(e2.At(centreX, centreY)) * inverse;
    const double w1x = -static_cast<double>(e1.dy * kSubpixel) * inverse,
                 w1y = static_cast<double>(e1.dx * kSubpixel) * inverse;
    const double w2x = -static_cast<double>(e2.dy * kSubpixel) * inverse,
                 w2y = static_cast<double>(e2.dx * kSubpixel) * inverse;
    auto plane = [&](double v0, double v1, double v2) {
        const double d1 = v1 - v0, d2 = v2 - v0;
        return Plane{Fixed(v0 + d1 * w1 + d2 * w2), Fixed(d1 * w1x + d2 * w2x), Fixed(d1 * w1y + d2 * w2y)};
    };
    auto column = [&](const BlitVertex* v) {
        return static_cast<double>(std::clamp(v->s, -kFarthestTexel, kFarthestTexel)) - window.x;
    };
    auto row = [&](const BlitVertex* v) {  // from the window's top
        return static_cast<double>(window.y + window.h) - std::clamp(v->t, -kFarthestTexel, kFarthestTexel);
    };
    out.s = plane(column(a), column(b), column(c));
    out.t = plane(row(a), row(b), row(c));
    out.shaded = !(a->color == b->color && a->color == c->color);
    out.flat = a->color;
    if (out.shaded) {
        const std::uint8_t* ca = &a->color.r;
        const std::uint8_t* cb = &b->color.r;
        const std::uint8_t* cc = &c->color.r;
        for (int k = 0; k < 4; ++k) out.colour[k] = plane(ca[k], cb[k], cc[k]);
    }
    return true;
}

// The covered pixels of row py, [first, last]; first > last when none.
void SpanOf(const TriangleSetup& tri, std::int64_t py, std::int64_t& first, std::int64_t& last) {
    const std::int64_t centreY = py * kSubpixel + kHalfPixel;
    for (const TriangleEdge& e : tri.edges) {
        // Inside this edge: dy * X <= bound, X the pixel centre's.
        const std::int64_t bound = e.dx * (centreY - e.y0) + e.dy * e.x0 - e.bias;
        if (e.dy > 0) {
            last = std::min(last, FloorDiv(FloorDiv(bound, e.dy) - kHalfPixel, kSubpixel));
        } else if (e.dy < 0) {
            first = std::max(first, CeilDiv(CeilDiv(bound, e.dy) - kHalfPixel, kSubpixel));
        } else if (bound < 0) {
            first = last + 1;
            return;
        }
    }
}

// p and q mixed, q weighing weight / 256, per channel as (p * (256 - w) + q * w + 128) >> 8; two channels a
// step (each product and its rounding fit 16 bits).
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    if (weight == 0) return p;
    const std::uint32_t v = 256 - weight;
    const std::uint32_t even = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t odd =
        ((((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    return even | (odd << 8);
}

// A fixed-point coordinate (texels from the window's edge) as the linear taps take it: from the first
// texel's centre, with the weight's rounding added, so that its whole part is the first texel and the
// 8 bits below the weight of the second (0..255: a weight rounding up to a whole texel moves on to it).
constexpr std::int64_t kTapBias = (std::int64_t{1} << (kFractionBits - 9)) - (std::int64_t{1} << (kFractionBits - 1));

// The two texel indices around a biased coordinate and the weight of the second (0..255), clamped to the
// window as the linear copy's taps are.
inline void Taps(std::int64_t biased, int length, int& i0, int& i1, std::uint32_t& weight) {
    const std::int64_t base = biased >> kFractionBits;
    weight = static_cast<std::uint32_t>(biased >> (kFractionBits - 8)) & 0xFF;
    i0 = static_cast<int>(std::clamp<std::int64_t>(base, 0, length - 1));
    i1 = static_cast<int>(std::clamp<std::int64_t>(base + 1, 0, length - 1));
}

// Narrows [from, to) to the steps i where lo <= v + i * d < hi.
void Within(std::int64_t v, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& from, std::int64_t& to) {
    if (d == 0) {
        if (v < lo || v >= hi) to = from;
        return;
    }
    if (d > 0) {
        from = std::max(from, CeilDiv(lo - v, d));
        to = std::min(to, CeilDiv(hi - v, d));
    } else {
        from = std::max(from, FloorDiv(v - hi, -d) + 1);
        to = std::min(to, FloorDiv(v - lo, -d) + 1);
    }
}

#if defined(ZORLA_BLITTER_AVX2)
// The linear texels of count pixels (a multiple of eight) whose four texels all lie inside the window, eight
// a step: the taps from the biased coordinates s and t (stepped by ds, dt), the texels gathered, then the
// arithmetic of Mix across and down in 16-bit lanes, so the same bytes as one pixel at a time.
__attribute__((target("avx2"))) void SampleLinearAvx2(const std::uint32_t* topRow, int width, std::uint64_t s,
                                                      std::uint64_t ds, std::uint64_t t, std::uint64_t dt, int count,
                                                      std::uint32_t* out) {
    auto lanes64 = [](std::uint64_t v, std::uint64_t d, std::uint64_t first) __attribute__((target("avx2"))) {
        return _mm256_set_epi64x(static_cast<long long>(v + d * (first + 3)),
                                 static_cast<long long>(v + d * (first + 2)),
                                 static_cast<long long>(v + d * (first + 1)), static_cast<long long>(v + d * first));
    };
    __m256i s0 = lanes64(s, ds, 0), s1 = lanes64(s, ds, 4), t0 = lanes64(t, dt, 0), t1 = lanes64(t, dt, 4);
    const __m256i sStep = _mm256_set1_epi64x(static_cast<long long>(ds * 8));
    const __m256i tStep = _mm256_set1_epi64x(static_cast<long long>(dt * 8));
    const __m256i halves = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256), half = _mm256_set1_epi16(128);
    const __m256i rowStep = _mm256_set1_epi32(width);
    // Eight 64-bit values in two registers: their whole parts and their weights, one 32-bit lane a pixel.
    auto split = [&](__m256i a, __m256i b, __m256i & whole, __m256i & weight) __attribute__((target("avx2"))) {
        const __m256i pa = _mm256_permutevar8x32_epi32(a, halves), pb = _mm256_permutevar8x32_epi32(b, halves);
        whole = _mm256_permute2x128_si256(pa, pb, 0x31);
        weight = _mm256_srli_epi32(_mm256_permute2x128_si256(pa, pb, 0x20), 24);
    };
    // A pixel's weight in the four 16-bit lanes of its channels, for the pixels unpacking puts low and high.
    auto spread = [](__m256i weight, __m256i & low, __m256i & high) __attribute__((target("avx2"))) {
        const __m256i pair = _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16));
        low = _mm256_unpacklo_epi32(pair, pair);
        high = _mm256_unpackhi_epi32(pair, pair);
    };
    auto mix = [&](__m256i a, __m256i b, __m256i weight) __attribute__((target("avx2"))) {
        const __m256i other = _mm256_sub_epi16(full, weight);
        return _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, other), _mm256_mullo_epi16(b, weight)), half), 8);
    };
    const int* base = reinterpret_cast<const int*>(topRow);
    for (int i = 0; i < count; i += 8) {
        __m256i column, columnWeight, row, rowWeight;
        split(s0, s1, column, columnWeight);
        split(t0, t1, row, rowWeight);
        const __m256i index = _mm256_sub_epi32(column, _mm256_mullo_epi32(row, rowStep));
        const __m256i below = _mm256_sub_epi32(index, rowStep);
        const __m256i p00 = _mm256_i32gather_epi32(base, index, 4);
        const __m256i p01 = _mm256_i32gather_epi32(base + 1, index, 4);
        const __m256i p10 = _mm256_i32gather_epi32(base, below, 4);
        const __m256i p11 = _mm256_i32gather_epi32(base + 1, below, 4);
        __m256i cLow, cHigh, rLow, rHigh;
        spread(columnWeight, cLow, cHigh);
        spread(rowWeight, rLow, rHigh);
        const __m256i upperLow = mix(_mm256_unpacklo_epi8(p00, zero), _mm256_unpacklo_epi8(p01, zero), cLow);
        const __m256i upperHigh = mix(_mm256_unpackhi_epi8(p00, zero), _mm256_unpackhi_epi8(p01, zero), cHigh);
        const __m256i lowerLow = mix(_mm256_unpacklo_epi8(p10, zero), _mm256_unpacklo_epi8(p11, zero), cLow);
        const __m256i lowerHigh = mix(_mm256_unpackhi_epi8(p10, zero), _mm256_unpackhi_epi8(p11, zero), cHigh);
        const __m256i texels = _mm256_packus_epi16(mix(upperLow, lowerLow, rLow), mix(upperHigh, lowerHigh, rHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), texels);
        s0 = _mm256_add_epi64(s0, sStep), s1 = _mm256_add_epi64(s1, sStep);
        t0 = _mm256_add_epi64(t0, tStep), t1 = _mm256_add_epi64(t1, tStep);
    }
}
#endif

inline int NearestIndex(std::int64_t f, int length) {
    return static_cast<int>(std::clamp<std::int64_t>(f >> kFractionBits, 0, length - 1));
}

inline std::uint32_t DivideBy255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

struct TriangleSource {
    const std::uint32_t* pixels;  // nullptr: plain colour
    int width;
    BlitRect window;  // bottom-left origin, inside the image
};

// The texels (tinted by the corners' colours when they differ) of pixels [from, to) of a span whose first
// pixel has coordinates s, t and colour (each pixel's value is its own: the start plus i steps).
template <bool kTextured, bool kLinear, bool kShaded>
void SampleRun(const TriangleSetup& tri, const TriangleSource& source, std::uint64_t s, std::uint64_t t,
               const std::uint64_t* colour, int from, int to, std::uint32_t* out) {
    const BlitRect& w = source.window;
    // The window's top row, from its left edge; rows below it lie a negative stride further.
    const std::uint32_t* topRow =
        source.pixels ? source.pixels + static_cast<std::ptrdiff_t>(w.y + w.h - 1) * source.width + w.x : nullptr;
    const std::ptrdiff_t stride = -static_cast<std::ptrdiff_t>(source.width);
    for (int i = from; i < to; ++i) {
        const std::uint64_t step = static_cast<std::uint64_t>(i);
        const auto sAt = static_cast<std::int64_t>(s + tri.s.dx * step);
        const auto tAt = static_cast<std::int64_t>(t + tri.t.dx * step);
        std::uint32_t texel = 0xFFFFFFFFu;
        if constexpr (kTextured) {
            if constexpr (kLinear) {
                int c0, c1, r0, r1;
                std::uint32_t cw, rw;
                Taps(sAt, w.w, c0, c1, cw);
                Taps(tAt, w.h, r0, r1, rw);
                const std::uint32_t* upper = topRow + stride * r0;
                texel = Mix(upper[c0], upper[c1], cw);
                if (rw != 0) {
                    const std::uint32_t* lower = topRow + stride * r1;
                    texel = Mix(texel, Mix(lower[c0], lower[c1], cw), rw);
                }
            } else {
                texel = (topRow + stride * NearestIndex(tAt, w.h))[NearestIndex(sAt, w.w)];
            }
        }
        if constexpr (kShaded) {
            std::uint32_t tinted = 0;
            for (int k = 0; k < 4; ++k) {
                const auto c = static_cast<std::int64_t>(colour[k] + tri.colour[k].dx * step +
                                                         (std::uint64_t{1} << (kFractionBits - 1))) >>
                               kFractionBits;
                const std::uint32_t channel = static_cast<std::uint32_t>(std::clamp<std::int64_t>(c, 0, 255));
                tinted |= DivideBy255(((texel >> (8 * k)) & 0xFF) * channel) << (8 * k);
            }
            texel = tinted;
        }
        out[i] = texel;
    }
}

// The texels of count pixels of row py from column x.
template <bool kTextured, bool kLinear, bool kShaded>
void SampleSpan(const TriangleSetup& tri, const TriangleSource& source, std::int64_t x, std::int64_t py, int count,
                std::uint32_t* out) {
    auto s = static_cast<std::uint64_t>(tri.s.ValueAt(x, py, tri.x0, tri.y0));
    auto t = static_cast<std::uint64_t>(tri.t.ValueAt(x, py, tri.x0, tri.y0));
    std::uint64_t colour[4] = {};
    if constexpr (kShaded)
        for (int k = 0; k < 4; ++k)
            colour[k] = static_cast<std::uint64_t>(tri.colour[k].ValueAt(x, py, tri.x0, tri.y0));
    if constexpr (kLinear) {
        s += static_cast<std::uint64_t>(kTapBias), t += static_cast<std::uint64_t>(kTapBias);
#if defined(ZORLA_BLITTER_AVX2)
        // The pixels whose four texels lie inside the window, clamped nowhere: eight a step.
        const BlitRect& w = source.window;
        // Only where the values are far from wrapping (a sliver's held gradient may wrap them): then each
        // step's value is the true one and the narrowing below cannot overflow.
        auto tame = [](std::uint64_t v, std::uint64_t d) {
            const auto value = static_cast<std::int64_t>(v), step = static_cast<std::int64_t>(d);
            return value > -(std::int64_t{1} << 60) && value < (std::int64_t{1} << 60) &&
                   step > -(std::int64_t{1} << 40) && step < (std::int64_t{1} << 40);
        };
        if (!kShaded && count >= 16 && count < (1 << 16) && w.w >= 2 && w.h >= 2 && tame(s, tri.s.dx) &&
            tame(t, tri.t.dx) && HasAvx2()) {
            std::int64_t from = 0, to = count;
            const std::int64_t columns = static_cast<std::int64_t>(w.w - 1) << kFractionBits;
            const std::int64_t rows = static_cast<std::int64_t>(w.h - 1) << kFractionBits;
            Within(static_cast<std::int64_t>(s), static_cast<std::int64_t>(tri.s.dx), 0, columns, from, to);
            Within(static_cast<std::int64_t>(t), static_cast<std::int64_t>(tri.t.dx), 0, rows, from, to);
            const std::int64_t eights = to > from ? (to - from) / 8 * 8 : 0;
            if (eights > 0) {
                const int begin = static_cast<int>(from), end = static_cast<int>(from + eights);
                SampleRun<kTextured, true, false>(tri, source, s, t, colour, 0, begin, out);
                const std::uint64_t step = static_cast<std::uint64_t>(begin);
                const std::uint32_t* topRow =
                    source.pixels + static_cast<std::ptrdiff_t>(w.y + w.h - 1) * source.width + w.x;
                SampleLinearAvx2(topRow, source.width, s + tri.s.dx * step, tri.s.dx, t + tri.t.dx * step, tri.t.dx,
                                 end - begin, out + begin);
                SampleRun<kTextured, true, false>(tri, source, s, t, colour, end, count, out);
                return;
            }
        }
#endif
    }
    SampleRun<kTextured, kLinear, kShaded>(tri, source, s, t, colour, 0, count, out);
}

}  // namespace

void SoftwareBlitter::Triangles(SDL_Surface* target, BlitRect clip, const Color32* pixels, int width, int height,
                                BlitRect window, std::span<const BlitVertex> vertices, std::span<const int> indices,
                                Mode mode, bool linear) {
    const BlitRect area = Intersect(clip, BlitRect{0, 0, target->w, target->h});
    if (area.w <= 0 || area.h <= 0) return;
    TriangleSource source{reinterpret_cast<const std::uint32_t*>(pixels), width, window};
    if (pixels) {
        if (width <= 0 || height <= 0) return;
        if (window.w <= 0 || window.h <= 0) window = BlitRect{0, 0, width, height};
        source.window = Intersect(window, BlitRect{0, 0, width, height});
        if (source.window.w <= 0 || source.window.h <= 0) return;
    }
    const size_t corners = indices.empty() ? vertices.size() : indices.size();
    const Layout layout = LayoutOf(target);
    std::vector<std::uint32_t> row(static_cast<size_t>(area.w) + kLanes);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (size_t k = 0; k + 3 <= corners; k += 3) {
        const BlitVertex* corner[3];
        bool inRange = true;
        for (size_t j = 0; j < 3; ++j) {
            const size_t index = indices.empty() ? k + j : static_cast<size_t>(indices[k + j]);
            inRange = inRange && (indices.empty() || indices[k + j] >= 0) && index < vertices.size();
            corner[j] = inRange ? &vertices[index] : nullptr;
        }
        TriangleSetup tri;
        if (!inRange || !SetUpTriangle(corner[0], corner[1], corner[2], source.window, tri)) continue;
        if (mode == Mode::Blend && !tri.shaded && tri.flat.a == 0) continue;
        const Tint tint = tri.shaded ? Tint{255, 255, 255, 255, false, false}
                                     : Tint{tri.flat.r,
                                            tri.flat.g,
                                            tri.flat.b,
                                            tri.flat.a,
                                            tri.flat.r != 255 || tri.flat.g != 255 || tri.flat.b != 255,
                                            tri.flat.a != 255};
        const std::int64_t rowFrom = std::max<std::int64_t>(tri.top, area.y);
        const std::int64_t rowTo = std::min<std::int64_t>(tri.bottom, area.y + area.h - 1);
        for (std::int64_t py = rowFrom; py <= rowTo; ++py) {
            std::int64_t first = area.x, last = area.x + area.w - 1;
            SpanOf(tri, py, first, last);
            if (first > last) continue;
            const int count = static_cast<int>(last - first + 1);
            std::uint32_t* texels = row.data();
            if (!pixels && !tri.shaded)
                std::fill_n(texels, count, 0xFFFFFFFFu);
            else if (!pixels)
                SampleSpan<false, false, true>(tri, source, first, py, count, texels);
            else if (linear && tri.shaded)
                SampleSpan<true, true, true>(tri, source, first, py, count, texels);
            else if (linear)
                SampleSpan<true, true, false>(tri, source, first, py, count, texels);
            else if (tri.shaded)
                SampleSpan<true, false, true>(tri, source, first, py, count, texels);
            else
                SampleSpan<true, false, false>(tri, source, first, py, count, texels);
            PutRow(mode, Row(target, static_cast<int>(py)) + first, texels, count, layout, tint);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SoftwareBlitter::Fill(SDL_Surface* target, BlitRect clip, BlitRect destination, Color32 color, Mode mode) {
    const BlitRect visible = Intersect(Intersect(destination, clip), BlitRect{0, 0, target->w, target->h});
    if (visible.w <= 0 || visible.h <= 0) return;
    if (mode == Mode::Blend && color.a == 0) return;
    if (mode == Mode::Opaque || color.a == 255) {
        // Plain stores, even for a fill as large as the screen: SDL_FillRect streams such rows past the cache,
        // and what is drawn next over the fill (a frame's background, then its pictures) reads them straight
        // back from memory.
        const std::uint32_t value = SDL_MapRGBA(target->format, color.r, color.g, color.b, color.a);
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        for (int j = 0; j < visible.h; ++j) FillRow(Row(target, visible.y + j) + visible.x, visible.w, value);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return;
    }
    const Layout layout = LayoutOf(target);
    const Tint none{255, 255, 255, 255, false, false};
    std::uint32_t texel = 0;
    std::memcpy(&texel, &color, 4);
    const std::vector<std::uint32_t> texels(static_cast<size_t>(visible.w), texel);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int j = 0; j < visible.h; ++j)
        PutRow(mode, Row(target, visible.y + j) + visible.x, texels.data(), visible.w, layout, none);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
