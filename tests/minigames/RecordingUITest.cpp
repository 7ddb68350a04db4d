/*
 * Drives a RecordingUI panel and a MicrophoneController with generated sound and checks what the
 * panel keeps, shows and reports. A test first picks the sound or device, then starts a recording,
 * steps virtual time, and compares the panel's capture indices with the WAV file saved for "cat".
 * The outcome arrives by two routes: the completion callback, which gives true or false, and the
 * OnRecordedClip event, which collects words in recorded_. The panel begins each test inactive, so
 * its being active later is the panel's own doing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backend/TitleDataManager.h"
#include "minigames/MicrophoneController.h"
#include "minigames/RecordingUI.h"
#include "minigames/RecordingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {
namespace {

using QX::WordFun::RecordingsStore;
using QX::WordFun::RecordingUI;

// The loudness figure grows with the tone's amplitude: about 48 per unit of amplitude.
constexpr float kLoud = 0.5f;
// The inverse of the figure above: level 1 needs an amplitude of about 0.021 and level 6 about
// 0.125, while kLoud comes out near level 24.
constexpr float AmplitudeFor(float level) { return level / 47.9f; }

class RecordingUITest : public MinigamesFixture {
protected:
    // Wires by hand the references the panel needs, with one profile selected, and hides the panel
    // last.
    void SetUp() override {
        MinigamesFixture::SetUp();
        Profiles({"Kid1"}, 0);
        engine::GameObject* micObject = engine::GameObject::Create("Microphone");
        micObject->AddComponent<engine::AudioSource>();
        mic_ = micObject->AddComponent<MicrophoneController>();
        engine::GameObject* panel = engine::GameObject::Create("RecordingPanel");
        fill_ = engine::GameObject::Create("Fill")->transform();
        hint_ = engine::GameObject::Create("LowVolume");
        panel_ = panel->AddComponent<RecordingUI>();
        panel_->fillImage = engine::Ref<engine::Transform>(fill_);
        panel_->lowVolumeMessage = engine::Ref<engine::GameObject>(hint_);
        noMicHint_ = engine::GameObject::Create("NoMicrophone");
        // Starts hidden so that a test can see the panel turn it on.
        noMicHint_->SetActive(false);
        panel_->noMicMessage = engine::Ref<engine::GameObject>(noMicHint_);
        ring_ = engine::GameObject::Create("Ring")->AddComponent<engine::Image>();
        icon_ = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
        panel_->thresholdImage = engine::Ref<engine::Image>(ring_);
        panel_->iconImage = engine::Ref<engine::Image>(icon_);
        // Each state gets sprites of its own, so comparing pointers tells which state is being
        // shown.
        for (RecordingUI::RecordingUIData* data :
             {&panel_->noMicData, &panel_->lowVolumeData, &panel_->highVolumeData}) {
            engine::Texture* texture = engine::Texture::Create(4, 4);
            data->ring = engine::Ref<engine::Sprite>(
                engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f, engine::Vector4()));
            data->icon = engine::Ref<engine::Sprite>(
                engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100.0f, engine::Vector4()));
        }
        panel->SetActive(false);
        RecordingUI::OnRecordedClip.Add([this](const std::string& word) { recorded_.push_back(word); });
    }

    // Records "cat" and waits until the panel reports; the start index seen when it was found.
    std::optional<bool> Record() {
        // Without the reset, a second call in the same test would find the old result and return
        // before the new recording had run.
        completed_.reset();
        panel_->StartRecording("cat", [this](bool valid) { completed_ = valid; });
        firstLoudIndex_ = -1;
        EXPECT_TRUE(StepUntil([this] {
            // Takes the microphone position on the first frame where the panel has a start index.
            // The value -1 means not found yet and keeps later frames from overwriting it.
            if (firstLoudIndex_ < 0 && panel_->HasRecordedStartIndex())
                firstLoudIndex_ = MicrophoneController::CurrentMicIndex();
            return completed_.has_value();
        }));
        // Still empty if the wait ran out, which equals neither true nor false, so the callers'
        // ASSERT_EQ fails then too.
        return completed_;
    }

    // A file that cannot be opened gives an empty vector, so check the size before reading fields.
    std::vector<std::uint8_t> FileBytes() const {
        std::ifstream in(RecordingsStore::FilePath("cat"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives -1 for a file that is missing or unreadable, which keeps it apart from a recording of
    // zero samples.
    int SavedSamples() const {
        auto read = engine::WavFile::Read(RecordingsStore::FilePath("cat"));
        return read.ok() ? read.value()->samples() : -1;
    }

    MicrophoneController* mic_ = nullptr;
    RecordingUI* panel_ = nullptr;
    engine::Transform* fill_ = nullptr;
    engine::GameObject* hint_ = nullptr;
    engine::GameObject* noMicHint_ = nullptr;
    engine::Image* ring_ = nullptr;
    engine::Image* icon_ = nullptr;
    // Empty while the panel has not reported, then the value it reported.
    std::optional<bool> completed_;
    std::vector<std::string> recorded_;
    int firstLoudIndex_ = -1;
};

template <class T>
T Little(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Copying the bytes avoids a misaligned read. They are taken in the host's byte order, which
    // matches WAV on little-endian machines; the caller makes sure that at plus the size of T
    // stays inside the vector.
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST_F(RecordingUITest, AWordSpokenThenSilenceIsSavedFromItsFirstLoudFrame) {
    Hear({{0.5, kLoud}, {3.0, 0.0f}});
    ASSERT_EQ(Record(), std::optional<bool>(true));
    EXPECT_EQ(recorded_, (std::vector<std::string>{"cat"}));
    EXPECT_FALSE(panel_->gameObject()->activeSelf()) << "the panel hides when done";
    EXPECT_FALSE(mic_->IsWorking());

    EXPECT_EQ(panel_->ClipStartIndex(), firstLoudIndex_) << "the capture position of the first loud frame";
    EXPECT_GE(panel_->ClipEndIndex() - panel_->ClipStartIndex(), RecordingUI::kMinimumSamples);
    // The plain difference holds because this word ends before the capture buffer wraps; the wrap
    // test below needs a longer sum.
    EXPECT_EQ(SavedSamples(), panel_->ClipEndIndex() - panel_->ClipStartIndex());
    EXPECT_LT(SavedSamples(), kRate) << "the end was found when the level fell, not a second later";

    const std::vector<std::uint8_t> bytes = FileBytes();
    // The fields read below end at byte 35, so a full 44-byte header covers them all.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(Little<std::uint16_t>(bytes, 20), 1) << "PCM";
    EXPECT_EQ(Little<std::uint16_t>(bytes, 22), 1) << "mono";
    EXPECT_EQ(Little<std::uint32_t>(bytes, 24), 44100u);
    EXPECT_EQ(Little<std::uint16_t>(bytes, 34), 16);
}

TEST_F(RecordingUITest, ASecondRecordingReplacesTheFirst) {
    Hear({{1.0, kLoud}, {3.0, 0.0f}});
    ASSERT_EQ(Record(), std::optional<bool>(true));
    // Read now, because the second recording goes to the same path.
    const int first = SavedSamples();
    Hear({{0.3, kLoud}, {3.0, 0.0f}});
    ASSERT_EQ(Record(), std::optional<bool>(true));
    // The words differ by 0.7 s, so a drop of more than half a second (22050 samples) shows that
    // the old sound was neither kept nor added to.
    EXPECT_LT(SavedSamples(), first - kRate / 2);
    EXPECT_EQ(recorded_.size(), 2u);
}

TEST_F(RecordingUITest, SpeechWithoutAPauseEndsWhereTheMicrophoneHeardASecondOfSilence) {
    // After the word the room stays above the end limit (0.3) but below speech (2).
    Hear({{0.5, kLoud}, {4.0, AmplitudeFor(1.0f)}});
    ASSERT_EQ(Record(), std::optional<bool>(true));
    // No frame falls under the end limit, so the panel has to take its end from the position the
    // microphone noted.
    EXPECT_EQ(panel_->ClipEndIndex(), mic_->BeforeStoppingMicIndex());
    // Analysis starts 0.1 s in, so the file holds 0.4 s of the word and about 1 s of near silence.
    EXPECT_GT(SavedSamples(), kRate * 13 / 10) << "the word and about 1 s of near silence";
    // With the bound above this allows 57330 to 70560 samples around the expected 1.4 s, which is
    // 61740.
    EXPECT_LT(SavedSamples(), kRate * 16 / 10);
}

// The word runs from 9.7 s to 10.5 s, placed so that the circular capture buffer starts over in
// the middle of it.
TEST_F(RecordingUITest, SpeechAcrossTheCaptureWrapIsKeptWhole) {
    Hear({{9.7, 0.0f}, {0.8, kLoud}, {3.0, 0.0f}});
    ASSERT_EQ(Record(), std::optional<bool>(true));
    EXPECT_GT(panel_->ClipStartIndex(), panel_->ClipEndIndex()) << "the capture wrapped during the word";
    const int clip = MicrophoneController::kClipSeconds * MicrophoneController::kFrequency;
    // The saved sound is two pieces joined: from the start index to the end of the buffer, then
    // from zero to the end index. In a buffer of 1000 samples, start 900 and end 50 would give 100
    // + 50 = 150.
    EXPECT_EQ(SavedSamples(), clip - panel_->ClipStartIndex() + panel_->ClipEndIndex());
    // The word alone is 0.8 s, or 35280 samples, so a lost piece on either side of the wrap falls
    // below this bound.
    EXPECT_GT(SavedSamples(), kRate * 8 / 10);
    EXPECT_LT(SavedSamples(), kRate);
}

// The callback must still come, with false, so that whoever waits for it is not left waiting;
// there is no file and no event.
TEST_F(RecordingUITest, AMicrophoneThatGivesNothingEndsWithoutARecording) {
    engine::Microphone::UseFakeDevice({});
    ASSERT_EQ(Record(), std::optional<bool>(false));
    EXPECT_FALSE(RecordingsStore::Exists("cat"));
    EXPECT_TRUE(recorded_.empty());
    EXPECT_FALSE(panel_->gameObject()->activeSelf());
}

TEST_F(RecordingUITest, HidingThePanelWhileRecordingSavesNothing) {
    // Five seconds without a pause, so the recording is still running when the panel is hidden
    // after one.
    Hear({{5.0, kLoud}});
    completed_.reset();
    panel_->StartRecording("cat", [this](bool valid) { completed_ = valid; });
    Seconds(1.0);
    // Makes sure speech had been found, so the false below comes from hiding the panel and not
    // from having heard nothing.
    ASSERT_TRUE(panel_->HasRecordedStartIndex());
    panel_->gameObject()->SetActive(false);
    // No frame is stepped after the hide, so the callback has to run during the deactivation
    // itself.
    EXPECT_EQ(completed_, std::optional<bool>(false));
    EXPECT_FALSE(mic_->IsWorking());
    EXPECT_FALSE(RecordingsStore::Exists("cat"));
}

TEST_F(RecordingUITest, WithAMicMultiplierOfFourTheDiscFillsFromFourWhileTheLimitsStay) {
    TitleDataManager* titleData = engine::GameObject::Create("TitleData")->AddComponent<TitleDataManager>();
    // The panel is never handed this object, so the multiplier can reach it only through the
    // shared manager.
    ASSERT_EQ(TitleDataManager::SharedManager(), titleData);
    titleData->SetMicMult(4.0f);

    struct Case {
        float level;
        bool startFound;
        bool discFull;
    };
    // The levels lie on either side of two limits, 2 for speech and 4 for a full disc. 0.8 passes
    // neither, 2.5 passes only the first and 6 passes both; if the multiplier also moved the
    // speech limit to 4, the 2.5 case would find no start.
    for (const Case c : {Case{0.8f, false, false}, Case{2.5f, true, false}, Case{6.0f, true, true}}) {
        // The tone lasts longer than the two seconds stepped below, so no silence ends the
        // recording before the checks.
        Hear({{4.0, AmplitudeFor(c.level)}});
        // Clears the fill target left by the previous case.
        panel_->targetValue = 0.0f;
        completed_.reset();
        panel_->StartRecording("cat", [this](bool valid) { completed_ = valid; });
        Seconds(2.0);
        EXPECT_EQ(panel_->HasRecordedStartIndex(), c.startFound) << c.level;
        EXPECT_EQ(panel_->ShownValue() >= 1.0f, c.discFull) << c.level;
        // Exact equality is meant: the disc's scale is the shown value itself, not a rounded or
        // separately smoothed copy.
        EXPECT_EQ(fill_->localScale().x, panel_->ShownValue()) << c.level;
        EXPECT_EQ(hint_->activeSelf(), !c.discFull) << c.level;
        const RecordingUI::RecordingUIData& shown = c.discFull ? panel_->highVolumeData : panel_->lowVolumeData;
        EXPECT_EQ(ring_->sprite(), shown.ring.Get()) << c.level;
        EXPECT_EQ(icon_->sprite(), shown.icon.Get()) << c.level;
        // Ends the recording at once and reports false even where speech was found, which leaves
        // the panel free for the next case.
        panel_->StopRecordingForced();
        EXPECT_EQ(completed_, std::optional<bool>(false)) << c.level;
    }
}

TEST_F(RecordingUITest, WithoutAMicrophoneThePanelWaitsAndGoesOnOnceOneIsListed) {
    engine::Microphone::UseRealDevices();
    // The rest of the test means nothing if a real input is listed, so it stops here in that case.
    ASSERT_FALSE(RecordingUI::IsMicAvailable()) << "the headless audio driver lists no input device";
    // A counter rather than a flag, so that a second call would show.
    int found = 0;
    panel_->ShowNoMicUI([&found] { ++found; });
    EXPECT_TRUE(panel_->gameObject()->activeSelf());
    EXPECT_TRUE(noMicHint_->activeSelf());
    EXPECT_EQ(ring_->sprite(), panel_->noMicData.ring.Get());
    EXPECT_EQ(icon_->sprite(), panel_->noMicData.icon.Get());
    Seconds(3.5);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(panel_->IsWaitingForMic());

    Hear({{1.0, 0.0f}});  // a device is plugged in
    const double plugged = engine::Time::time();
    ASSERT_TRUE(StepUntil([&found] { return found > 0; }));
    // The device may appear just after a poll, so nearly a whole interval can pass before the next
    // one; the 0.05 s leaves room for frame steps.
    EXPECT_LE(engine::Time::time() - plugged, RecordingUI::kMicPollSeconds + 0.05);
    EXPECT_FALSE(noMicHint_->activeSelf());
    EXPECT_FALSE(panel_->IsWaitingForMic());
    Seconds(3.0);
    EXPECT_EQ(found, 1) << "the callback runs once";
}

TEST_F(RecordingUITest, HidingThePanelDropsTheMicrophoneWait) {
    engine::Microphone::UseRealDevices();
    int found = 0;
    panel_->ShowNoMicUI([&found] { ++found; });
    // Lets the wait get under way first, so that Hide has something to cancel.
    Seconds(1.5);
    panel_->Hide();
    EXPECT_FALSE(panel_->IsWaitingForMic());
    // The device must appear only after Hide: a wait still running would find it within the next
    // three seconds and raise the count.
    Hear({{1.0, 0.0f}});
    Seconds(3.0);
    EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace minigamestest
