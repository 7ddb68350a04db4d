// AudioSpectrum and the microphone's spectrum: the FFT agrees with a direct DFT, a tone's peak bin lands
// on its frequency whatever the window and bin count, and a bad bin count is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/AudioSpectrum.h"
#include "platform/engine/Debug.h"
#include "tests/audio/MicrophoneFixture.h"

namespace audiotest {
namespace {

class MicrophoneSpectrumTest : public MicrophoneFixture {
protected:
    // Index of the largest value. Of equal values max_element gives the first, so a flat or empty
    // spectrum reads as bin 0.
    static int PeakBin(const std::vector<float>& spectrum) {
        return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    }
};

TEST_F(MicrophoneSpectrumTest, FftMatchesADirectTransform) {
    // All powers of two, down to the single point, whose transform is the point itself.
    for (int size : {1, 2, 8, 64, 256}) {
        SCOPED_TRACE(testing::Message() << size << " points");
        std::vector<std::complex<float>> data(size);
        // The imaginary part is filled with a signal of its own, so a mix-up of the two parts
        // shows in the comparison.
        for (int i = 0; i < size; ++i)
            data[i] = {static_cast<float>(std::sin(i * 1.3) + 0.25 * std::cos(i * 0.7)),
                       static_cast<float>(std::fmod(0.1 * i, 0.9))};
        std::vector<std::complex<double>> direct(size);
        // The definition itself, summed in double: X[k] = sum of x[n] * e^(-2*pi*i*k*n/size). This
        // fixes both conventions Fft must keep, the minus sign in the exponent and no division by
        // size.
        for (int k = 0; k < size; ++k)
            for (int n = 0; n < size; ++n)
                direct[k] += std::complex<double>(data[n]) * std::polar(1.0, -2.0 * std::numbers::pi * k * n / size);
        ASSERT_TRUE(AudioSpectrum::Fft(data));
        for (int k = 0; k < size; ++k) {
            // Sums and their float rounding grow with the point count, so the allowance does too:
            // 0.008 for 8 points, 0.256 for 256.
            EXPECT_NEAR(data[k].real(), direct[k].real(), 1e-3 * size) << "bin " << k;
            EXPECT_NEAR(data[k].imag(), direct[k].imag(), 1e-3 * size) << "bin " << k;
        }
    }
    // 12 is not a power of two. The caller's data must come back unchanged, because Fft works in
    // place.
    std::vector<std::complex<float>> odd(12, 1.0f);
    EXPECT_FALSE(AudioSpectrum::Fft(odd));
    EXPECT_EQ(odd[3], std::complex<float>(1.0f)) << "a refused transform must leave the data alone";
}

TEST_F(MicrophoneSpectrumTest, ToneLandsOnItsBin) {
    struct Case {
        int rate;
        int bins;
        FftWindow window;
        bool onBin;  // 1 kHz is exactly a bin's frequency, so its amplitude reads back
    };
    const std::vector<Case> cases = {
        {16000, 512, FftWindow::Rectangular, true}, {16000, 512, FftWindow::Hann, true},
        {16000, 256, FftWindow::Hamming, true},     {16000, 1024, FftWindow::Blackman, true},
        {44100, 256, FftWindow::Hann, false},       {44100, 1024, FftWindow::Rectangular, false},
        {48000, 512, FftWindow::Blackman, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bins << " bins, window "
                                        << static_cast<int>(c.window));
        const std::vector<float> tone = Sound(c.rate, {{0.2, 1000, 0.8f}});
        std::vector<float> spectrum(c.bins);
        ASSERT_TRUE(AudioSpectrum::GetSpectrumData(tone, spectrum, c.window));
        const int peak = PeakBin(spectrum);
        const float binWidth = AudioSpectrum::BinFrequency(1, c.bins, c.rate);
        // A tone lies at most half a bin from the nearest bin's frequency. The extra 1e-3 covers
        // float rounding.
        EXPECT_NEAR(AudioSpectrum::BinFrequency(peak, c.bins, c.rate), 1000.0f, binWidth / 2 + 1e-3f);
        // Between two bins the tone's energy is shared by its neighbours and the peak reads low,
        // so the amplitude is checked just for the exact cases.
        if (c.onBin) {
            EXPECT_NEAR(spectrum[peak], 0.8f, 0.01f);
        }
        // Far from the tone there is next to nothing.
        EXPECT_LT(spectrum[c.bins - 1], 0.05f * spectrum[peak]);
    }
}

TEST_F(MicrophoneSpectrumTest, MicrophoneSpectrumFollowsTheInput) {
    constexpr int kMicRate = 16000;
    Microphone::UseFakeDevice(WriteWav("beep", kMicRate, Sound(kMicRate, {{0.5, 0, 0}, {0.5, 1000, 0.5f}})));
    ASSERT_NE(Microphone::Start("", true, 2, kMicRate), nullptr);

    std::vector<float> spectrum(512);
    // The file opens with 0.5 s of silence, so at 24 / 60 = 0.4 s no tone sample has arrived yet.
    Frames(24);  // 0.4 s: still silence
    ASSERT_TRUE(Microphone::GetSpectrumData("", spectrum, FftWindow::Hann));
    EXPECT_LT(*std::max_element(spectrum.begin(), spectrum.end()), 1e-4f);

    // 54 frames in all. The tone began at 0.5 s, so its newest 0.4 s, 6400 samples, are in the
    // clip.
    Frames(30);  // 0.9 s: well into the tone
    ASSERT_TRUE(Microphone::GetSpectrumData("", spectrum, FftWindow::Hann));
    const int peak = PeakBin(spectrum);
    EXPECT_FLOAT_EQ(AudioSpectrum::BinFrequency(peak, 512, kMicRate), 1000.0f);
    EXPECT_NEAR(spectrum[peak], 0.5f, 0.01f);

    // The vector still holds the tone's values here, so the zeros below show that a refused call
    // clears the caller's buffer.
    Microphone::End("");
    EXPECT_FALSE(Microphone::GetSpectrumData("", spectrum, FftWindow::Hann));
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
}

TEST_F(MicrophoneSpectrumTest, BadBinCountsAreRefused) {
    const std::vector<float> tone = Sound(8000, {{0.1, 1000, 0.5f}});
    // 32 and 16384 are powers of two and are refused for their size alone; 100 is refused though
    // it lies between them.
    for (std::size_t bins : {std::size_t{0}, std::size_t{32}, std::size_t{100}, std::size_t{16384}}) {
        // Filled with 7 so that zeros can come just from the call. With 0 bins the all_of check
        // holds trivially, leaving the result and the warning to tell.
        std::vector<float> spectrum(bins, 7.0f);
        Debug::ScopedCapture capture;
        EXPECT_FALSE(AudioSpectrum::GetSpectrumData(tone, spectrum, FftWindow::Hann)) << bins;
        EXPECT_EQ(capture.Count(LogType::Warning), 1u) << bins;
        EXPECT_TRUE(std::all_of(spectrum.begin(), spectrum.end(), [](float v) { return v == 0.0f; })) << bins;
    }
}

}  // namespace
}  // namespace audiotest
