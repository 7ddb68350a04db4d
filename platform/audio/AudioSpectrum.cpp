/*
 * Turns a run of samples into loudness figures or an amplitude per frequency bin. GetSpectrumData
 * aligns the newest samples to the end of a zeroed complex buffer, shapes them with WindowWeight,
 * transforms them in place with Fft and divides the magnitudes by the summed weights. Fft works on
 * twice as many points as there are bins, because the upper half of a real signal's transform only
 * mirrors the lower. No state is kept between calls.
 */
#include "platform/audio/AudioSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

// Clearing the lowest set bit leaves nothing only for a power of two: 64 & 63 is 0, while 96 & 95
// is 64. Zero would pass that test, so it is ruled out first.
bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

float AudioSpectrum::Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    // Summed in double so that small squares still count late in a long run.
    double sum = 0.0;
    for (float s : samples) sum += double(s) * double(s);
    return static_cast<float>(std::sqrt(sum / double(samples.size())));
}

float AudioSpectrum::Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double AudioSpectrum::WindowWeight(FftWindow window, int i, int n) {
    // Periodic windows (over n, not n - 1): the form that suits an FFT of n points.
    const double phase = 2.0 * std::numbers::pi * i / n;
    // The phase stops one step short of a full turn, so with n = 4 the Hann weights are 0, 0.5, 1,
    // 0.5.
    switch (window) {
        case FftWindow::Rectangular: return 1.0;
        case FftWindow::Hann: return 0.5 - 0.5 * std::cos(phase);
        case FftWindow::Hamming: return 0.54 - 0.46 * std::cos(phase);
        case FftWindow::Blackman: return 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    }
    return 1.0;
}

bool AudioSpectrum::Fft(std::span<std::complex<float>> data) {
    const std::size_t n = data.size();
    if (!IsPowerOfTwo(n)) return false;
    // Bit-reversed order first, so the butterflies below can work in place.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // j is i with its bits reversed, kept by adding one from the top bit down: set bits are
        // cleared until a clear one is found and set. For n = 8, i = 1, 2, 3, 4 give j = 4, 2, 6,
        // 1.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j exchanges each pair once; a second swap would put both back.
        if (i < j) std::swap(data[i], data[j]);
    }
    // Each pass joins neighbouring transforms of half points into one of length points. A single
    // point is its own transform, so n = 1 skips the loop.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2;
        // Twiddles in double: computing them by repeated float multiplication drifts over 8192 points.
        const double step = -2.0 * std::numbers::pi / double(length);
        // With k outside the block loop, each twiddle is computed once per pass and shared by
        // every block.
        for (std::size_t k = 0; k < half; ++k) {
            const std::complex<float> w(static_cast<float>(std::cos(step * double(k))),
                                        static_cast<float>(std::sin(step * double(k))));
            for (std::size_t start = 0; start < n; start += length) {
                // Both inputs are copied before either slot is overwritten.
                const std::complex<float> even = data[start + k];
                const std::complex<float> odd = data[start + k + half] * w;
                data[start + k] = even + odd;
                data[start + k + half] = even - odd;
            }
        }
    }
    return true;
}

bool AudioSpectrum::GetSpectrumData(std::span<const float> samples, std::span<float> spectrum, FftWindow window) {
    const std::size_t bins = spectrum.size();
    if (!IsPowerOfTwo(bins) || bins < std::size_t(kMinBins) || bins > std::size_t(kMaxBins)) {
        Debug::LogWarningFormat("AudioSpectrum: {} bins asked for; a power of two from {} to {} is needed", bins,
                                kMinBins, kMaxBins);
        std::fill(spectrum.begin(), spectrum.end(), 0.0f);
        return false;
    }
    const std::size_t size = bins * 2;
    const std::size_t present = std::min(size, samples.size());
    const std::size_t missing = size - present;  // silence in front of a short run
    std::vector<std::complex<float>> buffer(size);
    double gain = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        const double weight = WindowWeight(window, static_cast<int>(i), static_cast<int>(size));
        // The weights over the silent front count too, so a short run reads lower: with the
        // rectangular window, a tone filling half the points reads about half its amplitude.
        gain += weight;
        // With 64 bins and 100 samples, 28 slots stay zero and buffer[28] takes samples[0]; with
        // 200 samples, buffer[0] takes samples[72].
        if (i >= missing) buffer[i] = static_cast<float>(weight * samples[samples.size() - present + (i - missing)]);
    }
    // size is twice a checked power of two, so Fft can't refuse it. Below, bin 0 stays undoubled
    // because it has no mirror bin.
    Fft(buffer);
    // A sine of amplitude A on bin k puts A/2 × gain into bins k and size - k; one side, doubled, gives A.
    for (std::size_t k = 0; k < bins; ++k)
        spectrum[k] = static_cast<float>(std::abs(buffer[k]) * (k == 0 ? 1.0 : 2.0) / gain);
    return true;
}

float AudioSpectrum::BinFrequency(int bin, int bins, int sampleRate) {
    if (bins <= 0) return 0.0f;
    // Bin 10 of 512 at 48000 Hz is 10 × 48000 / 1024 = 468.75 Hz.
    return static_cast<float>(double(bin) * double(sampleRate) / (2.0 * double(bins)));
}

}  // namespace engine
