#pragma once
// AudioSpectrum: loudness and frequency content of a run of mono samples (a microphone's latest
// samples, a piece of a clip).
//
// - Rms and Peak are over every sample given; an empty run is silence (0).
// - GetSpectrumData fills spectrum.size() bins, which must be a power of two from 64 to 8192, from an
//   FFT of the last 2 × bins samples (missing ones in front count as silence) shaped by the window.
//   Bin k covers k × rate / (2 × bins) Hz (BinFrequency). A bin holds the amplitude a sine at that
//   frequency would have: a full-scale tone landing on a bin reads about 1 there (the window's gain is
//   divided out), whatever the window. A bad bin count logs a warning, zeroes spectrum and returns false.
// - Fft is an in-place radix-2 transform (no scaling); a size that is not a power of two is refused.
// Pure functions; any thread.
#include <complex>
#include <span>

namespace engine {

enum class FftWindow { Rectangular, Hann, Hamming, Blackman };

class AudioSpectrum {
public:
    static constexpr int kMinBins = 64;
    static constexpr int kMaxBins = 8192;

    static float Rms(std::span<const float> samples);
    static float Peak(std::span<const float> samples);

    static bool GetSpectrumData(std::span<const float> samples, std::span<float> spectrum, FftWindow window);
    static float BinFrequency(int bin, int bins, int sampleRate);

    static bool Fft(std::span<std::complex<float>> data);
    // The window's weight of sample i of n (n > 0).
    static double WindowWeight(FftWindow window, int i, int n);
};

}  // namespace engine
