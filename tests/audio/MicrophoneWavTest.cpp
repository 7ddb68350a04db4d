// WAV files for recordings: every 16-bit value survives a read and a write unchanged, write → read →
// write gives the same file, out-of-range samples are held, and crop cuts the asked frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/audio/MicrophoneFixture.h"

namespace audiotest {
namespace {

class MicrophoneWavTest : public MicrophoneFixture {
protected:
    // Raw bytes through the stream buffer, so nothing is skipped as whitespace. A file that can't
    // be opened gives an empty vector, which callers must rule out before comparing.
    static std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Samples start after the 44-byte header, two bytes each, low byte first: index 1 is bytes 46
    // and 47, and the bytes 00 80 give -32768. The index counts samples, not frames, and must lie
    // inside the data.
    static std::int16_t SampleAt(const std::vector<std::uint8_t>& wav, std::size_t index) {
        return static_cast<std::int16_t>(wav[44 + 2 * index] | (wav[44 + 2 * index + 1] << 8));
    }
    // A clip holding each of the given values, mono at 8000 Hz.
    static AudioClip* ClipOf(const std::vector<float>& values, int channels = 1) {
        // The clip's length is in frames: 20 values in 2 channels make 10.
        AudioClip* clip = AudioClip::Create("values", static_cast<int>(values.size()) / channels, channels, 8000);
        // ASSERT needs a void function, so a failed Create is reported here and null goes back to
        // the caller.
        EXPECT_NE(clip, nullptr);
        if (clip) {
            EXPECT_TRUE(clip->SetData(values, 0));
        }
        return clip;
    }
};

TEST_F(MicrophoneWavTest, EverySixteenBitValueSurvivesReadAndWrite) {
    // Every value from -32768 to 32767, as a file holds them.
    std::vector<std::uint8_t> file = WavFile::Encode(*AudioClip::Create("all", 65536, 1, 8000));
    // Encoding a silent clip supplied a valid header; the loop replaces just the data. Value v
    // sits at 44 + 2 * (v + 32768), so -32768 is at byte 44 and 0 at byte 65580.
    for (int v = -32768; v <= 32767; ++v) {
        // Going through uint16_t gives the two's complement bits, -1 as 0xFFFF, and makes the
        // shift below unsigned.
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        file[44 + 2 * (v + 32768)] = static_cast<std::uint8_t>(bits & 0xFF);
        file[44 + 2 * (v + 32768) + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    auto read = WavFile::Decode(file, "all");
    ASSERT_TRUE(read.ok()) << read.error();
    // Both ends of the 16-bit range must decode inside -1 to 1, though the range has one more
    // negative value than positive.
    for (float s : (*read)->data()) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    const std::vector<std::uint8_t> again = WavFile::Encode(**read);
    // The sizes must agree before the loop indexes both vectors. The message turns a byte back
    // into its value: byte 65580 is (65580 - 44) / 2 - 32768 = 0.
    ASSERT_EQ(again.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i)
        ASSERT_EQ(again[i], file[i]) << "byte " << i << " (sample " << (static_cast<int>(i) - 44) / 2 - 32768 << ")";
}

TEST_F(MicrophoneWavTest, WriteReadWriteGivesTheSameFile) {
    // These floats mostly fall between 16-bit steps, so the first write rounds them. What is read
    // back already lies on a step and must not move in the second write.
    AudioClip* tone = ClipOf(Sound(8000, {{0.3, 440, 0.9f}, {0.1, 0, 0}, {0.2, 3000, 1.0f}}));
    ASSERT_NE(tone, nullptr);
    const auto first = Temp() / "first.wav";
    const auto second = Temp() / "second.wav";
    ASSERT_TRUE(WavFile::Write(first, *tone).ok());
    auto read = WavFile::Read(first);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(WavFile::Write(second, **read).ok());
    const auto a = FileBytes(first);
    // Two unreadable files would both give empty vectors and compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, FileBytes(second));
    // Against the original floats the file may be off by one 16-bit step, 1 / 32768.
    for (std::size_t i = 0; i < tone->data().size(); ++i)
        ASSERT_NEAR((*read)->data()[i], tone->data()[i], 1.0 / 32768) << "sample " << i;
}

TEST_F(MicrophoneWavTest, SamplesOutOfRangeAreHeld) {
    struct Case {
        float sample;
        std::int16_t stored;
    };
    // The range is lopsided: -1 has its own value, -32768, while 1 is held at 32767. NaN needs a
    // case of its own, since it compares false with both limits and converting it to an integer is
    // undefined.
    const std::vector<Case> cases = {
        {1.0f, 32767},
        {2.5f, 32767},
        {-1.0f, -32768},
        {-7.0f, -32768},
        {0.5f, 16384},
        {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767},
    };
    std::vector<float> values;
    for (const Case& c : cases) values.push_back(c.sample);
    const auto wav = WavFile::Encode(*ClipOf(values));
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(SampleAt(wav, i), cases[i].stored) << cases[i].sample;
}

TEST_F(MicrophoneWavTest, CropCutsTheAskedFrames) {
    // Stereo, 10 frames: left = frame index, right = minus it (in 1/64ths).
    std::vector<float> values;
    // Multiples of 1/64 are exact in float and in 16 bits, so the pieces can be compared with
    // EXPECT_EQ. The opposite signs would show swapped channels.
    for (int f = 0; f < 10; ++f) {
        values.push_back(f / 64.0f);
        values.push_back(-f / 64.0f);
    }
    AudioClip* clip = ClipOf(values, 2);
    ASSERT_NE(clip, nullptr);

    struct Case {
        const char* what;
        int start, end;
        int firstFrame, frames;  // expected; frames 0: an error
        int warnings;
    };
    // The end frame is not included: 2 to 7 gives 5 frames. A range reaching outside is held to
    // the clip with a warning, so 6 to 40 becomes 6 to 10, 4 frames. Empty and backwards ranges
    // are errors without a warning; 12 to 20 gets both, as nothing of it is left.
    const std::vector<Case> cases = {
        {"middle", 2, 7, 2, 5, 0},        {"whole", 0, 10, 0, 10, 0},           {"one", 9, 10, 9, 1, 0},
        {"past the end", 6, 40, 6, 4, 1}, {"before the start", -3, 2, 0, 2, 1}, {"empty", 4, 4, 0, 0, 0},
        {"backwards", 7, 3, 0, 0, 0},     {"outside", 12, 20, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::ScopedCapture capture;
        auto cropped = WavFile::Crop(*clip, c.start, c.end);
        EXPECT_EQ(capture.Count(LogType::Warning), static_cast<std::size_t>(c.warnings)) << capture.Text();
        // An error carries no clip, so the checks below must not reach for one.
        if (c.frames == 0) {
            EXPECT_FALSE(cropped.ok());
            EXPECT_FALSE(cropped.error().empty());
            continue;
        }
        ASSERT_TRUE(cropped.ok()) << cropped.error();
        AudioClip* piece = *cropped;
        EXPECT_TRUE(Assets::Owns(piece));
        EXPECT_EQ(piece->channels(), 2);
        EXPECT_EQ(piece->frequency(), 8000);
        ASSERT_EQ(piece->samples(), c.frames);
        for (int f = 0; f < c.frames; ++f) {
            EXPECT_EQ(piece->data()[2 * f], (c.firstFrame + f) / 64.0f) << "frame " << f;
            EXPECT_EQ(piece->data()[2 * f + 1], -(c.firstFrame + f) / 64.0f) << "frame " << f;
        }
    }

    // Seconds round to the nearest frame: at 8000 Hz, 0.0003 s is frame 2 and 0.00086 s frame 7.
    auto seconds = WavFile::CropSeconds(*clip, 0.0003, 0.00086);
    // 0.0003 * 8000 = 2.4 and 0.00086 * 8000 = 6.88, so frames 2 to 7 are cut, 5 in all. Cutting
    // off the fraction would end at 6 and give 4.
    ASSERT_TRUE(seconds.ok()) << seconds.error();
    EXPECT_EQ((*seconds)->samples(), 5);
    EXPECT_EQ((*seconds)->data()[0], 2 / 64.0f);
    EXPECT_FALSE(WavFile::CropSeconds(*clip, std::nan(""), 1.0).ok());
}

TEST_F(MicrophoneWavTest, CroppedRecordingSavesWhatWasSaid) {
    // The usual use: record, crop at the write head, save.
    Microphone::UseFakeDevice(WriteWav("word", kRate, Sound(kRate, {{0.5, 100, 0.5f}})));
    AudioClip* clip = Microphone::Start("", false, 2, kRate);
    ASSERT_NE(clip, nullptr);
    Frames(30);
    // Must be read before End, after which the position is 0. 30 frames are 0.5 s, so the head
    // stands at the end of the word, well short of the 2 s clip.
    const int said = Microphone::GetPosition("");
    Microphone::End("");
    auto word = WavFile::Crop(*clip, 0, said);
    ASSERT_TRUE(word.ok()) << word.error();
    const auto file = Temp() / "saved.wav";
    ASSERT_TRUE(WavFile::Write(file, **word).ok());
    EXPECT_EQ(ReadBack(file), ReadBack(Temp() / "word.wav"));
}

}  // namespace
}  // namespace audiotest
