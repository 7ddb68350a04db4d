// The mixer: exposed decibel parameters set group volumes, which multiply down the group tree into the
// volume of routed sources; definitions are checked; routing is stored by group name in documents.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/WavFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"
#include "tests/audio/AudioFixture.h"

namespace audiotest {
namespace {

// Reads volumes back from the shared default mixer, and from a small one built on the spot, to
// check how decibels become loudness. A test routes a source to a group, sets a parameter, then
// compares the source's effective volume, or the volumes the device applied to its voices, with a
// product worked out by hand. Decibels add down the group tree, so linear factors multiply: two
// groups at this level give 0.5 * 0.5 = 0.25. The default mixer is state that outlives a single
// call, so the tests also check that a runtime reset returns it to its defaults.
constexpr float kHalfDb = -6.0206f;  // 20 log10(0.5)

class AudioMixerTest : public AudioFixture {
protected:
    static AudioMixer& Mixer() { return AudioMixer::Default(); }
    // A null group leaves the source unrouted, so no mixer parameter should touch it; such a
    // source serves as the control. The null check guards the object name as well, because
    // building a string from a null pointer is undefined.
    static AudioSource* Routed(const char* group) {
        AudioSource* source = Source(Clip(1.0), std::string("To") + (group ? group : "None"));
        source->SetOutputAudioMixerGroup(group ? Mixer().FindGroup(group) : nullptr);
        return source;
    }
};

TEST_F(AudioMixerTest, DefaultMixerHasMasterAboveSfx) {
    AudioMixerGroup* master = Mixer().FindGroup("Master");
    AudioMixerGroup* sfx = Mixer().FindGroup("SFX");
    ASSERT_NE(master, nullptr);
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->parent(), master);
    EXPECT_EQ(Mixer().MasterGroup(), master);
    EXPECT_EQ(sfx->Path(), "Master/SFX");
    // Two groups match because the path Master/SFX contains the word as well, so the search goes
    // by path and not by the group's own name alone.
    EXPECT_EQ(Mixer().FindMatchingGroups("Master").size(), 2u);
    EXPECT_EQ(Mixer().FindMatchingGroups("SFX"), std::vector<AudioMixerGroup*>{sfx});
}

// One row of decibel inputs and the linear volumes expected for a source on Master, on SFX and on
// no group. musicDb acts on Master and so reaches SFX too; captionDb acts on SFX alone.
struct VolumeCase {
    const char* name;
    float musicDb;
    float captionDb;
    float expectMaster;
    float expectSfx;
    float expectNone;
};

class MixerVolumeTest : public AudioMixerTest, public ::testing::WithParamInterface<VolumeCase> {};

// The sources are routed, and two voices started, before the parameters change, so the new level
// has to reach voices that already play. In bothHalf the SFX source comes to 0.25 and its
// one-shot, played at scale 0.5, to 0.125.
TEST_P(MixerVolumeTest, ParametersScaleRoutedSources) {
    const VolumeCase c = GetParam();
    AudioSource* toMaster = Routed("Master");
    AudioSource* toSfx = Routed("SFX");
    AudioSource* toNone = Routed(nullptr);
    toSfx->Play();  // playing voices follow the change too
    toSfx->PlayOneShot(Clip(1.0, "click"), 0.5f);
    ASSERT_TRUE(Mixer().SetFloat("musicVolume", c.musicDb));
    ASSERT_TRUE(Mixer().SetFloat("captionVolume", c.captionDb));
    EXPECT_NEAR(toMaster->effectiveVolume(), c.expectMaster, 1e-4);
    EXPECT_NEAR(toSfx->effectiveVolume(), c.expectSfx, 1e-4);
    EXPECT_NEAR(toNone->effectiveVolume(), c.expectNone, 1e-4);
    // The device lists the main voice first and the one-shot second. In boostClamped the one-shot
    // is still expected at 0.5, so the clamp to 1 comes before the one-shot's own scale; clamping
    // last would give 1.
    const auto applied = AudioDevice::Instance().VoiceVolumes(*toSfx);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_NEAR(applied[0], c.expectSfx, 1e-4);
    EXPECT_NEAR(applied[1], c.expectSfx * 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Decibels, MixerVolumeTest,
                         ::testing::Values(VolumeCase{"unchanged", 0, 0, 1, 1, 1},
                                           VolumeCase{"musicHalf", kHalfDb, 0, 0.5f, 0.5f, 1},
                                           VolumeCase{"captionHalf", 0, kHalfDb, 1, 0.5f, 1},
                                           VolumeCase{"bothHalf", kHalfDb, kHalfDb, 0.5f, 0.25f, 1},
                                           VolumeCase{"musicSilent", -80, 0, 0, 0, 1},
                                           VolumeCase{"belowSilent", -200, -200, 0, 0, 1},
                                           VolumeCase{"boostClamped", 20, 20, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMixerTest, SourceVolumeMuteAndListenerMultiplyIn) {
    AudioSource* source = Routed("SFX");
    Mixer().SetFloat("captionVolume", kHalfDb);
    source->SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    // Source, group and listener each give a factor: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(source->effectiveVolume(), 0.8f * 0.5f * 0.5f, 1e-4);
    source->SetMute(true);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    source->SetMute(false);
    // The clamp applies to the source's own volume before the other factors, hence 1 * 0.5 * 0.5 =
    // 0.25. Multiplying the raw 7 would give 1.75.
    source->SetVolume(7.0f);  // clamped to 1
    EXPECT_NEAR(source->effectiveVolume(), 0.25f, 1e-4);
}

TEST_F(AudioMixerTest, GetClearAndUnknownParameters) {
    // Starts at a value other than the expected 0, so the first check proves that GetFloat wrote
    // to it.
    float db = 1.0f;
    ASSERT_TRUE(Mixer().GetFloat("musicVolume", db));
    EXPECT_EQ(db, 0.0f);
    // Values above 20 dB are cut when stored, so reading back gives 20 and not 55.
    Mixer().SetFloat("musicVolume", 55.0f);
    Mixer().GetFloat("musicVolume", db);
    EXPECT_EQ(db, 20.0f);
    Mixer().SetFloat("musicVolume", -12.0f);
    Mixer().GetFloat("musicVolume", db);
    EXPECT_EQ(db, -12.0f);
    EXPECT_TRUE(Mixer().ClearFloat("musicVolume"));
    Mixer().GetFloat("musicVolume", db);
    EXPECT_EQ(db, 0.0f);

    // Capturing starts only after the valid calls, so the count covers the three refusals: setting
    // an unknown name, reading an unknown name, and setting a known one to NaN.
    Debug::ScopedCapture log;
    EXPECT_FALSE(Mixer().SetFloat("masterVolume", -10.0f));
    EXPECT_FALSE(Mixer().GetFloat("masterVolume", db));
    EXPECT_FALSE(Mixer().SetFloat("musicVolume", std::nanf("")));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
}

// Checks the parameter and the group it drives separately, since resetting only one would leave
// the reported value and the heard volume apart.
TEST_F(AudioMixerTest, ResetPutsParametersBack) {
    Mixer().SetFloat("captionVolume", -30.0f);
    Runtime::Get().Reset();
    float db = 1.0f;
    Mixer().GetFloat("captionVolume", db);
    EXPECT_EQ(db, 0.0f);
    EXPECT_EQ(Mixer().FindGroup("SFX")->volumeDb(), 0.0f);
}

TEST_F(AudioMixerTest, DefinitionsAreChecked) {
    using Definition = AudioMixer::Definition;
    // Builds a mixer from groups given as name, parent and decibels, and parameters given as name,
    // group and decibels. An empty parent marks a top group. Build reports a bad definition
    // through its result, so the cases can simply test ok().
    auto make = [](std::vector<Definition::Group> groups, std::vector<Definition::Parameter> parameters) {
        Definition d;
        d.name = "Test";
        d.groups = std::move(groups);
        d.parameters = std::move(parameters);
        return AudioMixer::Build(d);
    };
    EXPECT_FALSE(make({{"A", "", 0}, {"A", "", 0}}, {}).ok());                // duplicate group
    EXPECT_FALSE(make({{"B", "A", 0}, {"A", "", 0}}, {}).ok());               // parent after child
    EXPECT_FALSE(make({{"A", "", 0}}, {{"p", "Z", 0}}).ok());                 // unknown group
    EXPECT_FALSE(make({{"A", "", 0}}, {{"p", "A", 0}, {"q", "A", 0}}).ok());  // two on one group

    // The parameter's starting value takes effect without any SetFloat. Voice comes to -6 + -20 =
    // -26 dB, about 0.050, while its sibling Fx keeps only the -6 dB of Bus, about 0.501.
    auto good = make({{"Bus", "", -6}, {"Voice", "Bus", 0}, {"Fx", "Bus", 0}}, {{"voice", "Voice", -20}});
    ASSERT_TRUE(good.ok()) << good.error();
    AudioMixer& mixer = **good;
    EXPECT_NEAR(mixer.FindGroup("Voice")->LinearVolume(), std::pow(10.0f, -26.0f / 20.0f), 1e-5);
    EXPECT_NEAR(mixer.FindGroup("Fx")->LinearVolume(), std::pow(10.0f, -6.0f / 20.0f), 1e-5);
}

TEST_F(AudioMixerTest, DocumentsRouteByGroupNameAndPlayOnAwake) {
    // Must come before the document is loaded: the reference @Sounds/Beep is looked up under
    // resources in this folder.
    Application::SetStreamingAssetsPath(Temp());
    AudioClip* beep = AudioClip::Create("beep", 500, 1, 1000);
    ASSERT_TRUE(WavFile::Write(Temp() / "resources/Sounds/Beep.wav", *beep).ok());

    SceneManager::CreateScene("Main");
    auto document = nlohmann::json::parse(R"({ "objects": [
        { "name": "Speaker", "components": [
            { "type": "AudioSource", "clip": "@Sounds/Beep", "outputAudioMixerGroup": "SFX", "volume": 0.5,
              "loop": true } ] },
        { "name": "Ears", "components": [ { "type": "AudioListener" } ] } ] })");
    auto loaded = SceneDocument::LoadIntoScene(document, SceneManager::GetActiveScene(), "test");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* source = (*loaded)[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup(), Mixer().FindGroup("SFX"));
    // Compares pointers: the document and a direct load must share one cached clip.
    EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("Sounds/Beep"));
    EXPECT_TRUE(source->isPlaying());  // playOnAwake by default
    EXPECT_TRUE(source->loop());

    // The copy must keep its route and start by itself, just as the loaded source did.
    GameObject* copy = Instantiate(source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->outputAudioMixerGroup(), Mixer().FindGroup("SFX"));
    EXPECT_FLOAT_EQ(copied->volume(), 0.5f);
    EXPECT_TRUE(copied->isPlaying());

    auto saved = SceneDocument::SaveObject(source->gameObject());
    // dump() without arguments writes no spaces, so the search text has none either.
    EXPECT_NE(saved.dump().find(R"("outputAudioMixerGroup":"SFX")"), std::string::npos) << saved.dump();

    // An unknown group name does not fail the load. The source is still made, unrouted, and one
    // warning tells of it.
    Debug::ScopedCapture log;
    auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "Lost", "components": [
        { "type": "AudioSource", "outputAudioMixerGroup": "Dialogue" } ] } ] })");
    auto lost = SceneDocument::LoadIntoScene(bad, SceneManager::GetActiveScene(), "test");
    ASSERT_TRUE(lost.ok()) << lost.error();
    EXPECT_EQ((*lost)[0]->GetComponent<AudioSource>()->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << log.Text();
}

}  // namespace
}  // namespace audiotest
