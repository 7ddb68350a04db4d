// The global sound player (one persistent copy of the shipped template, its music across scene loads, its
// stored volumes, the intro's foreground clips), the story menu's click player and the hold of every
// playing sound while the app is paused or out of focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/AudioManager.h"
#include "framework/BackgroundAudioMuteManager.h"
#include "framework/QXScene.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/SoundsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"

namespace frameworktest {
namespace {

using namespace engine;

// Plays sounds on the virtual clock and reads back the audio sources: whether they play, from
// where, and at what volume and pitch. A scene root built on QXScene, as the empty class here is,
// brings the shared player into being when its scene loads; CheckForExistence and the volume
// setters do the same without a scene. The player's sources appear only at its first frame, so a
// test steps a frame before reading them. The player, its published clips and the stored volumes
// are static state, reached without holding an object.
class SoundRoot : public QXScene {};

class GlobalSoundTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterAudioComponents();
        RegisterFrameworkComponents();
    }

    // Replaces the folder without a template that the base fixture sets, so it has to come before
    // the player is made.
    static void UseShippedAssets() { Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets"); }
    // A shipped-build scene whose root carries a scene root component, as every catalog scene has.
    static void RegisterRootScene(const std::string& name, int buildIndex) {
        SceneSource source;
        source.name = name;
        source.buildIndex = buildIndex;
        // The name is captured by value because the function is kept and runs later, when the
        // scene is loaded.
        source.build = [name](Scene scene) -> Status {
            GameObject::CreateInScene(name + "Root", scene)->AddComponent<SoundRoot>();
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }
    static void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        // After these frames a player made by the scene's root has had its first frame, so its
        // sources can be read.
        Frames(2);
    }
    static AudioClip* Clip(const char* name, float seconds = 2.0f) {
        return AudioClip::Create(name, static_cast<int>(22050 * seconds), 1, 22050);
    }
    // Null when there is no player or it has been destroyed, so fetch it again after a destroy
    // instead of keeping the pointer.
    static SoundsManager* Player() { return SoundsManager::sharedInstance.Get(); }
};

TEST_F(GlobalSoundTest, OnePlayerFromTheShippedTemplateKeepsItsMusicAcrossSceneLoads) {
    UseShippedAssets();
    RegisterRootScene("HomeScene", 1);
    RegisterRootScene("SearchScene", 2);

    {
        Debug::ScopedCapture capture;
        Load("HomeScene");
        EXPECT_FALSE(capture.Contains("Resources:")) << "the shipped template and its clips load\n" << capture.Text();
    }
    SoundsManager* player = Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->backgroundSource(), nullptr) << "sources are made at the player's first frame";
    AudioSource* music = player->backgroundSource();
    ASSERT_NE(music->clip(), nullptr) << "the template's music clip";
    EXPECT_EQ(music->clip()->name(), "BackgroundMusic");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FALSE(player->effectsSource()->loop());
    EXPECT_FALSE(player->foregroundSource()->loop());
    ASSERT_NE(SoundsManager::generalAudioData.Get(), nullptr);
    const GeneralAudioData& clips = *SoundsManager::generalAudioData;
    for (const Ref<AudioClip>* clip : {&clips.error, &clips.item_drop, &clips.SFX_for_success, &clips.SFX_GenericButton,
                                       &clips.SFX_PopUp, &clips.SlidingDrawSFX, &clips.Tap, &clips.ToggleSwitchClick})
        EXPECT_NE(clip->Get(), nullptr);
    // Background, effects and foreground, one source each. The same count after the second load
    // shows that no source was added.
    EXPECT_EQ(player->GetComponents<AudioSource>().size(), 3u);

    Frames(30);
    const float before = music->time();
    EXPECT_GT(before, 0.0f);
    Load("SearchScene");
    EXPECT_EQ(Player(), player) << "the second scene root found the first's player";
    // This search also finds the template, so one live player gives 2 and a second player would
    // give 3.
    EXPECT_EQ(Runtime::Get().FindObjectsOfTypeAll<SoundsManager>().size(), 2u) << "the player and its template";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), before) << "the music went on through the load, it did not restart";
    EXPECT_EQ(player->GetComponents<AudioSource>().size(), 3u);
}

TEST_F(GlobalSoundTest, VolumesDefaultToThreeQuartersAndTheMusicSetterActsAtOnceAndSurvivesARestart) {
    SoundsManager::CheckForExistence();
    Frames(1);
    EXPECT_FLOAT_EQ(Player()->backgroundSource()->volume(), 0.75f);
    EXPECT_FLOAT_EQ(Player()->effectsSource()->volume(), 0.75f);
    EXPECT_FLOAT_EQ(Player()->foregroundSource()->volume(), 0.75f);

    SoundsManager::SetMusicVolume(0.2f);
    SoundsManager::SetEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(Player()->backgroundSource()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(Player()->effectsSource()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(Player()->foregroundSource()->volume(), 0.75f) << "the foreground keeps its start volume";

    // A restart: the preference store is read from disk again and a new player made.
    Object::DestroyImmediate(Player()->gameObject());
    // Gone without a frame in between, because the object was destroyed immediately and not at a
    // later frame step.
    EXPECT_EQ(Player(), nullptr);
    Preferences::ReloadForTests();
    // No player exists here, so the value comes from the store, reread from disk, and not from a
    // source.
    EXPECT_FLOAT_EQ(SoundsManager::GetMusicVolume(), 0.2f) << "the setter saved the store at once";
    SoundsManager::CheckForExistence();
    Frames(1);
    EXPECT_FLOAT_EQ(Player()->backgroundSource()->volume(), 0.2f);
    // The foreground takes the music volume when its source is made and does not follow later
    // changes: 0.75 before the restart, 0.2 after it.
    EXPECT_FLOAT_EQ(Player()->foregroundSource()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(Player()->effectsSource()->volume(), 0.4f);
}

TEST_F(GlobalSoundTest, VolumeSetterMakesThePlayerWhenThereIsNone) {
    // The new player has no sources yet, so the volume has to last until its first frame makes
    // them.
    SoundsManager::SetEffectsVolume(0.5f);
    ASSERT_NE(Player(), nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Player()->effectsSource()->volume(), 0.5f);
}

TEST_F(GlobalSoundTest, LeavingTheIntroCutsOffForegroundClipsAndOtherScenesDoNot) {
    SceneSource intro;
    intro.name = "IntroAnimationScene";
    intro.buildIndex = 3;
    intro.build = [](Scene scene) -> Status {
        // This scene has no QXScene root, so it makes no player itself; LoginScene, loaded first,
        // does.
        GameObject::CreateInScene("Intro", scene);
        return {};
    };
    SceneManager::RegisterScene(intro);
    RegisterRootScene("HomeScene", 1);
    RegisterRootScene("LoginScene", 4);

    Load("LoginScene");
    // The clip lasts two seconds and a load steps two frames, so it cannot run out by itself
    // during the test: a silent source means it was cut off.
    SoundsManager::SetForegroundAudioFile(Clip("Chime"));
    Load("HomeScene");
    EXPECT_TRUE(Player()->foregroundSource()->isPlaying()) << "unloading another scene leaves the clip";

    Load("IntroAnimationScene");
    // Entering the intro cuts nothing; the stop belongs to unloading it.
    EXPECT_TRUE(Player()->foregroundSource()->isPlaying());
    SoundsManager::SetForegroundAudioFile(Clip("Chime2"));
    Load("HomeScene");
    EXPECT_FALSE(Player()->foregroundSource()->isPlaying());
}

TEST_F(GlobalSoundTest, EffectsOverlapAndTheBackgroundCallsWorkOnTheSharedPlayer) {
    UseShippedAssets();
    SoundsManager::CheckForExistence();
    // Before the player's first frame nothing is published and nothing plays.
    EXPECT_EQ(SoundsManager::generalAudioData.Get(), nullptr);
    // Asked for before the sources exist, this clip is dropped and not saved up: nothing plays
    // after the first frame either.
    SoundsManager::SetEffectsAudioFile(Clip("Early"));
    Frames(1);
    AudioSource* effects = Player()->effectsSource();
    EXPECT_FALSE(effects->isPlaying());

    SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
    SoundsManager::SetEffectsAudioFile(nullptr);  // an absent clip plays nothing and breaks nothing
    // The tap goes on through the call with null. The click player further down differs: there
    // null stops the sound.
    EXPECT_TRUE(effects->isPlaying());

    SoundsManager::StopBackgroundAudioFile();
    EXPECT_FALSE(Player()->backgroundSource()->isPlaying());
    SoundsManager::SetBackgroundAudioFile(Clip("Jingle", 0.5f), false);
    EXPECT_FALSE(Player()->backgroundSource()->loop());
    EXPECT_TRUE(Player()->backgroundSource()->isPlaying());
}

TEST_F(GlobalSoundTest, MissingTemplateGivesASilentPlayerAndAStrayCopyLeavesTheSharedOneAlone) {
    SoundsManager::CheckForExistence();  // the test's assets folder has no template
    ASSERT_NE(Player(), nullptr);
    Frames(1);
    EXPECT_EQ(Player()->backgroundSource()->clip(), nullptr);
    EXPECT_FALSE(Player()->backgroundSource()->isPlaying());

    SoundsManager* shared = Player();
    GameObject* stray = GameObject::Create("Stray");
    // A second player added by hand must not take the shared place when it starts, nor empty it
    // when it is destroyed.
    stray->AddComponent<SoundsManager>();
    Frames(1);
    Object::Destroy(stray);
    Frames(1);
    EXPECT_EQ(Player(), shared);
    Object::Destroy(shared->gameObject());
    Frames(1);
    EXPECT_EQ(Player(), nullptr);
    SoundsManager::CheckForExistence();
    EXPECT_NE(Player(), nullptr) << "a new player replaces a destroyed one";
}

class ClickPlayerTest : public GlobalSoundTest {
protected:
    AudioManager* MakeClickPlayer() {
        GameObject* object = GameObject::Create("AudioManager");
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        AudioManager* manager = object->AddComponent<AudioManager>();
        manager->ClickClip = Ref<AudioClip>(Clip("Click", 1.0f));
        manager->FunClickClip = Ref<AudioClip>(Clip("FunClick", 1.0f));
        return manager;
    }
};

TEST_F(ClickPlayerTest, ASecondClickRestartsTheFirstAndAnAbsentClipClearsTheSource) {
    AudioManager* manager = MakeClickPlayer();
    ASSERT_EQ(AudioManager::Instance(), manager);
    AudioSource* source = manager->sfxSource();
    ASSERT_NE(source, nullptr);

    manager->PlayClickSFX();
    Frames(20);
    // Asserted, because the restart check below proves nothing unless the clip has moved on first.
    // Twenty frames take it past 0.2 of its 1 second.
    ASSERT_GT(source->time(), 0.2f);
    manager->PlayClickSFX();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f) << "restarted from the start, on the one voice";

    manager->PlayFunClickSFX();
    // The new clip replaces the running one on the single source, whereas the shared player's
    // effects overlap.
    EXPECT_EQ(source->clip(), manager->FunClickClip.Get());
    manager->PlayClip(nullptr);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ClickPlayerTest, WithoutASourceTheCallsDoNothing) {
    GameObject* object = GameObject::Create("AudioManager");
    AudioManager* manager = object->AddComponent<AudioManager>();
    // A clip is set so that the missing source is the one thing lacking.
    manager->ClickClip = Ref<AudioClip>(Clip("Click"));
    manager->PlayClickSFX();
    EXPECT_EQ(manager->sfxSource(), nullptr);
}

class MuteTest : public GlobalSoundTest {
protected:
    AudioSource* Playing(const char* name, float pitch = 1.0f) {
        AudioSource* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        // Five seconds, so that no clip ends before a test is done: at pitch 1.5 it still lasts
        // 3.3 seconds.
        source->SetClip(Clip(name, 5.0f));
        source->SetPitch(pitch);
        source->Play();
        return source;
    }
};

TEST_F(MuteTest, PauseHoldsEveryPlayingSoundAndResumeGoesOnFromThereAtPitchOne) {
    BackgroundAudioMuteManager* mute = GameObject::Create("Mute")->AddComponent<BackgroundAudioMuteManager>();
    EXPECT_TRUE(mute->gameObject()->scene().IsPersistent());
    AudioSource* music = Playing("Music");
    AudioSource* fast = Playing("Fast", 1.5f);
    AudioSource* gone = Playing("Gone");
    // Not started and without a clip, so it must stay out of the list and silent on resume.
    AudioSource* idle = GameObject::Create("Idle")->AddComponent<AudioSource>();
    Frames(30);

    Runtime::Get().SendApplicationPause(true);
    EXPECT_EQ(mute->AudioSourceList.size(), 3u) << "only the playing sources";
    const float heldAt = music->time();
    // The clock runs on through these frames, so an unchanged play time shows a hold and not
    // merely stopped time.
    Frames(60);
    EXPECT_FLOAT_EQ(music->time(), heldAt) << "held where it was";
    EXPECT_FALSE(idle->isPlaying());

    // Destroyed while held, so the list has an entry whose source is gone when the resume comes.
    Object::DestroyImmediate(gone->gameObject());
    Runtime::Get().SendApplicationPause(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(fast->isPlaying());
    // Resume sets the pitch to 1 for what it releases; the 1.5 from before the pause is not
    // brought back.
    EXPECT_FLOAT_EQ(fast->pitch(), 1.0f);
    EXPECT_FALSE(idle->isPlaying()) << "a source that was not playing stays silent";
    Frames(6);
    EXPECT_GT(music->time(), heldAt);
    EXPECT_LT(music->time(), heldAt + 0.2f) << "went on from the held position";
}

TEST_F(MuteTest, FocusKeepsItsOwnSnapshot) {
    BackgroundAudioMuteManager* mute = GameObject::Create("Mute")->AddComponent<BackgroundAudioMuteManager>();
    AudioSource* music = Playing("Music");
    Frames(2);
    Runtime::Get().SendApplicationFocus(false);
    // Focus and pause each keep a list of what they stopped, and each releases its own list only.
    ASSERT_EQ(mute->FocusAudioSourceList.size(), 1u);
    EXPECT_FALSE(music->isPlaying());
    // A pause while out of focus finds nothing playing; its resume must not release the focus hold.
    Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(mute->AudioSourceList.empty());
    Runtime::Get().SendApplicationPause(false);
    // The pause list was empty, so this resume released nothing and the focus list still has the
    // music.
    EXPECT_FALSE(music->isPlaying());
    Runtime::Get().SendApplicationFocus(true);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace frameworktest
