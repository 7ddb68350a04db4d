// AudioClip data and files: run-time clips, SetData/GetData wrapping, the WAV writer and reader, decoding
// through SDL_mixer, and bad files that give one log line and no clip.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/audio/WavFile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "tests/audio/AudioFixture.h"

namespace audiotest {
namespace {

// Exercises AudioClip from creation through sample access to files, with WavFile as the writer and
// reader and the mixer as a second decoder. Ramp builds the known signal that the round trips
// compare against, and WriteBytes puts broken files on disk. Samples are interleaved floats, and
// sizes and offsets count frames, so a stereo clip holds two values per sample. Failures are
// judged by a null clip or an error result, together with the number of lines a ScopedCapture saw.
class AudioClipTest : public AudioFixture {
protected:
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the next statement
        // can load it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A stereo ramp at 8000 Hz: left rises, right falls.
    static AudioClip* Ramp(int samples) {
        AudioClip* clip = AudioClip::Create("ramp", samples, 2, 8000);
        std::vector<float> data(static_cast<std::size_t>(samples) * 2);
        for (int i = 0; i < samples; ++i) {
            // Needs at least 2 samples, since it divides by samples - 1. The product is a float
            // before the division, so nothing is cut to whole numbers: in Ramp(801), i = 0 gives
            // -1, i = 400 gives 0 and i = 800 gives 1.
            data[2 * i] = -1.0f + 2.0f * i / (samples - 1);
            data[2 * i + 1] = -data[2 * i];
        }
        // ASSERT macros return without a value and so cannot be used in a function that returns a
        // clip.
        EXPECT_TRUE(clip->SetData(data, 0));
        return clip;
    }
};

TEST_F(AudioClipTest, CreateGivesSilenceOfTheAskedSize) {
    AudioClip* clip = AudioClip::Create("mic", 48000, 1, 16000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 48000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 16000);
    // 48000 frames at 16000 per second are 3 seconds.
    EXPECT_FLOAT_EQ(clip->length(), 3.0f);
    EXPECT_TRUE(Assets::Owns(clip));
    // ASSERT stops at the first value that is not silent, instead of reporting up to 48000
    // failures.
    for (float s : clip->data()) ASSERT_EQ(s, 0.0f);
}

TEST_F(AudioClipTest, CreateRefusesImpossibleFormats) {
    struct Case {
        int samples, channels, frequency;
    };
    // The last case has positive numbers but is too large: 2^30 frames of 2 channels are 2^31
    // values, one more than a 32-bit int can hold.
    for (Case c :
         {Case{0, 1, 8000}, Case{100, 0, 8000}, Case{100, 1, 0}, Case{-5, 2, 44100}, Case{1 << 30, 2, 44100}}) {
        // A new capture for each case, so the count of one error belongs to that case alone.
        Debug::ScopedCapture log;
        EXPECT_EQ(AudioClip::Create("bad", c.samples, c.channels, c.frequency), nullptr)
            << c.samples << " " << c.channels << " " << c.frequency;
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
}

TEST_F(AudioClipTest, SetDataAndGetDataWrapAroundTheEnd) {
    AudioClip* clip = AudioClip::Create("ring", 4, 2, 1000);  // 8 values
    const std::vector<float> block = {1, 2, 3, 4, 5, 6};
    // Frame 2 begins at value 4, so 1 to 4 fill values 4..7, and 5 and 6 wrap round to values 0
    // and 1.
    ASSERT_TRUE(clip->SetData(block, 2));  // frames 2, 3, then 0
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()),
              (std::vector<float>{5, 6, 0, 0, 1, 2, 3, 4}));
    std::vector<float> out(6);
    // Reading from frame 3 takes 3, 4, wraps to frame 0 for 5, 6, and ends with the untouched
    // zeros of frame 1.
    ASSERT_TRUE(clip->GetData(out, 3));  // frames 3, 0, 1
    EXPECT_EQ(out, (std::vector<float>{3, 4, 5, 6, 0, 0}));

    const auto version = clip->dataVersion();
    Debug::ScopedCapture log;
    EXPECT_FALSE(clip->SetData(std::vector<float>(10), 0));  // longer than the clip
    EXPECT_FALSE(clip->SetData(std::vector<float>(3), 0));   // not whole frames
    EXPECT_FALSE(clip->SetData(std::vector<float>(2), -1));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    // A refused write leaves the version as it was, so whoever compares versions sees no change.
    EXPECT_EQ(clip->dataVersion(), version);
}

TEST_F(AudioClipTest, WavRoundTripKeepsFormatAndSamples) {
    AudioClip* original = Ramp(801);
    const auto file = Temp() / "recordings" / "word.wav";
    ASSERT_TRUE(WavFile::Write(file, *original).ok());
    // A 44-byte header, then 801 frames of 2 channels at 2 bytes a value: 3248 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 44u + 801u * 2u * 2u);

    auto read = WavFile::Read(file);
    ASSERT_TRUE(read.ok()) << read.error();
    AudioClip* clip = *read;
    EXPECT_EQ(clip->name(), "word");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    ASSERT_EQ(clip->samples(), 801);
    // Samples are stored as 16-bit integers, so a value may come back off by up to one step of
    // 1/32767.
    for (std::size_t i = 0; i < clip->data().size(); ++i)
        ASSERT_NEAR(clip->data()[i], original->data()[i], 1.0 / 32767) << "value " << i;
}

TEST_F(AudioClipTest, WavReaderRefusesWhatItCannotRead) {
    AudioClip* clip = Ramp(10);
    std::vector<std::uint8_t> good = WavFile::Encode(*clip);
    auto withBits = [&](int bits) {
        auto bytes = good;
        // Byte 34 of a plain 44-byte WAV header is the low byte of the bits per sample.
        bytes[34] = static_cast<std::uint8_t>(bits);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The "no data" case stops after 36 bytes: 12 of RIFF header and 24 of format chunk, just
    // before the data chunk would begin.
    const std::vector<Case> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"8-bit", withBits(8)},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        auto read = WavFile::Decode(c.bytes, "bad");
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_FALSE(read.error().empty()) << c.what;
    }
    // A data chunk cut short keeps the whole frames that are there.
    auto cut = std::vector<std::uint8_t>(good.begin(), good.end() - 6);
    auto read = WavFile::Decode(cut, "cut");
    ASSERT_TRUE(read.ok()) << read.error();
    // Ramp(10) has 40 bytes of samples; 34 are left after the cut, which makes 8 frames of 4 bytes
    // and 2 bytes that are dropped.
    EXPECT_EQ((*read)->samples(), 8);
}

TEST_F(AudioClipTest, MixerDecodesAWavFileToItsOutputFormat) {
    AudioClip* original = Ramp(8000);  // one second
    const auto file = Temp() / "ramp.wav";
    ASSERT_TRUE(WavFile::Write(file, *original).ok());

    AudioClip* decoded = AudioClip::LoadFromFile(file);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "ramp");
    const AudioDevice& device = AudioDevice::Instance();
    // The decoder converts to the device's format, so rate and channel count are compared with the
    // device and not with the 8000 Hz stereo source; only the length must stay the same.
    EXPECT_EQ(decoded->frequency(), device.decoderFrequency());
    EXPECT_EQ(decoded->channels(), device.decoderChannels());
    EXPECT_NEAR(decoded->length(), 1.0, 0.01);
    // The sound survived: the left channel still rises from about -1 to about +1.
    const auto data = decoded->data();
    const std::size_t ch = static_cast<std::size_t>(decoded->channels());
    // Multiplying by the channel count lands on the left value of a frame: the tenth after the
    // first here, the tenth from the end below. Both stay a little inside the clip, so the limits
    // are 0.9 and not 1.
    EXPECT_LT(data[ch * 10], -0.9f);
    EXPECT_GT(data[data.size() - ch * 10], 0.9f);
}

TEST_F(AudioClipTest, CorruptFileGivesOneErrorAndNoClip) {
    const auto file = Temp() / "broken.wav";
    WriteBytes(file, "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk");
    {
        Debug::ScopedCapture log;
        EXPECT_EQ(AudioClip::LoadFromFile(file), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
        EXPECT_TRUE(log.Contains("broken.wav")) << log.Text();
    }
    {
        Debug::ScopedCapture log;
        const std::string text = "this is not a sound at all";
        // The span only points into text, which stays alive to the end of this block.
        EXPECT_EQ(AudioClip::LoadFromMemory(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                            "words"),
                  nullptr);
        EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    }
    {
        Debug::ScopedCapture log;
        // A file that does not exist is reported like one that cannot be decoded: one error and a
        // null clip.
        EXPECT_EQ(AudioClip::LoadFromFile(Temp() / "missing.ogg"), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    }
}

TEST_F(AudioClipTest, ResourcesLoadsSoundsAndLogsABadOneOnce) {
    // Resources are looked up in the "resources" folder below this path, by name without
    // extension, so the .wav and the .ogg are asked for in the same way.
    Application::SetStreamingAssetsPath(Temp());
    ASSERT_TRUE(WavFile::Write(Temp() / "resources/Sounds/Beep.wav", *Ramp(800)).ok());
    WriteBytes(Temp() / "resources/Sounds/Broken.ogg", "OggS but not really");

    AudioClip* beep = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->length(), 0.1, 0.01);
    // The second load gives the very same clip, not another decoded copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), beep);
    EXPECT_EQ(Resources::PathOf(beep), "Sounds/Beep");

    Debug::ScopedCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
    // Two failed loads share one error: the second still returns null but adds no line to the log.
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
}

}  // namespace
}  // namespace audiotest
