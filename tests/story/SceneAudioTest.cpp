// Scene audio and messenger channels: channel receivers and their broadcasts, created receivers, PlayAudio's
// timing table on the virtual clock, random clips and the parent-child notification.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/tasks/Tasks.h"
#include "story/AnimationEventCallback.h"
#include "story/AudioEventCallback.h"
#include "story/AudioMessenger_Receiver.h"
#include "story/EventsManager.h"
#include "story/GlobalMessenger.h"
#include "story/LocalIntegrate_Listener.h"
#include "story/PanelAudioSources.h"
#include "story/PlayAnimationAndAudio.h"
#include "story/PlayAudio.h"
#include "story/PlayRandomAudio.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;
constexpr int kRate = 1000;

// A silent mono clip whose length comes from its sample count: 5.0 s gives 5000 samples at 1000
// per second. The cast drops any fraction of a sample, which costs nothing for the whole-second
// lengths used in these tests.
engine::AudioClip* Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * kRate), 1, kRate);
}

// Scene shared by the audio tests: the base story scene plus a forward button and an
// EventsManager. Tests build players and receivers with the helpers, let virtual time pass with
// Seconds() or Frames(), and then compare the journal. Nothing waits on a real clock, so a check
// can sit 0.05 s to either side of an expected moment.
class SceneAudio : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        forward_ = AddButton(StepNavButton::Direction::Forward, "Forward");
        engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    }

    // Builds a receiver that already has its channel when it wakes. The object is switched off
    // before the component is added and switched on after the fields are set; a receiver woken
    // earlier would start with an empty Channel.
    static AudioMessenger_Receiver* AddReceiver(const std::string& name, const std::string& channel,
                                                bool manuallyStop = false) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* receiver = object->AddComponent<AudioMessenger_Receiver>();
        receiver->Channel = channel;
        receiver->ManuallyStopAudio = manuallyStop;
        object->SetActive(true);
        return receiver;
    }

    // A PlayAudio with its events written to the journal as "<name> start" / "<name> complete".
    PlayAudio* AddPlayer(const std::string& name, engine::AudioClip* clip, bool global = false,
                         const std::string& channel = {}) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* audio = object->AddComponent<PlayAudio>();
        audio->Clip = engine::Ref<engine::AudioClip>(clip);
        audio->GlobalBroadcast = global;
        audio->Channel = channel;
        // The listeners hold a pointer to the fixture's journal and their own copy of the name,
        // because the name parameter is a reference that may be gone by the time the events are
        // raised.
        auto* log = &journal_;
        audio->OnStart.AddListener([log, name] { log->push_back(name + " start"); });
        audio->OnComplete.AddListener([log, name] { log->push_back(name + " complete"); });
        object->SetActive(true);
        // One frame passes before the player is handed out, so a test begins with a component that
        // has already been through its first frame.
        Frames(1);
        return audio;
    }

    StepNavButton* forward_ = nullptr;
    // Start and complete entries in the order in which they were raised. Most checks compare the
    // whole list, so an extra or misplaced event fails them as well as a missing one.
    Journal journal_;
    // Handed to AddMaster so that the master's entries do not mix with those of the players.
    Journal masterJournal_;
};

// ---------------------------------------------------------------- channels

TEST_F(SceneAudio, TwoReceiversOnOneChannelBothPlayButOnlyTheFirstIsRegistered) {
    // Creation order matters: the lookup by channel name returns the source of the receiver that
    // woke first, while a broadcast reaches both.
    AudioMessenger_Receiver* first = AddReceiver("First", "Birds");
    AudioMessenger_Receiver* second = AddReceiver("Second", "Birds");
    EXPECT_EQ(AudioMessenger_Receiver::GetAudioSource("Birds"), first->GetAudioSource());
    EXPECT_TRUE(AudioMessenger_Receiver::Broadcast("Birds", Clip("tweet", 2.0f), 0.0f));
    EXPECT_TRUE(first->GetAudioSource()->isPlaying());
    EXPECT_TRUE(second->GetAudioSource()->isPlaying());
}

// Timeline: A starts at 0 s with a stop due at 2 s, and B replaces it at 1 s. The checks fall at 3
// s and 3.9 s, where B must still play, and at 6 s, where it has run its 5 s. If A's stop were
// left pending, it would silence B at 2 s, since both clips share one source.
TEST_F(SceneAudio, ANewerBroadcastCutsTheOldClipAndItsPendingStop) {
    AudioMessenger_Receiver* receiver = AddReceiver("Receiver", "Rain");
    engine::AudioClip* a = Clip("A", 5.0f);
    engine::AudioClip* b = Clip("B", 5.0f);
    AudioMessenger_Receiver::Broadcast("Rain", a, 2.0f);
    Seconds(1.0);
    // A third argument of 0 sets no timed stop, so B plays for its full length.
    AudioMessenger_Receiver::Broadcast("Rain", b, 0.0f);
    engine::AudioSource* source = receiver->GetAudioSource();
    EXPECT_EQ(source->clip(), b);
    Seconds(2.0);  // past A's 2 s stop
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.9);
    EXPECT_TRUE(source->isPlaying());
    Seconds(2.1);
    EXPECT_FALSE(source->isPlaying());  // B ran to its end, 5 s after it started
}

// A receiver made in code must be as usable as one placed in the scene: it is registered under its
// channel at once, with no frame in between, and the broadcast that follows plays on it.
TEST_F(SceneAudio, CreateMasterMakesANamedReceiverUnderTheStoryBase) {
    auto* receiver = GlobalMessenger::CreateMaster<AudioMessenger_Receiver>("Rain");
    EXPECT_EQ(receiver->gameObject()->name(), "AudioGlobalReceiver(Rain)");
    EXPECT_EQ(receiver->transform()->parent(), StoryBase::Instance()->transform());
    EXPECT_EQ(AudioMessenger_Receiver::GetAudioSource("Rain"), receiver->GetAudioSource());
    AudioMessenger_Receiver::Broadcast("Rain", Clip("drops", 1.0f), 0.0f);
    EXPECT_TRUE(receiver->GetAudioSource()->isPlaying());
}

TEST_F(SceneAudio, ReceiversStopOnTheNextSubsceneEntryUnlessStoppedByHand) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddMaster("A", 1, 4, masterJournal_);
    AudioMessenger_Receiver* stops = AddReceiver("Stops", "One");
    AudioMessenger_Receiver* keeps = AddReceiver("Keeps", "Two", true);
    // Both clips last 9 s and no time passes before the checks, so a silent source can only have
    // been stopped by the step change, not by reaching its end.
    AudioMessenger_Receiver::Broadcast("One", Clip("x", 9.0f), 0.0f);
    AudioMessenger_Receiver::Broadcast("Two", Clip("y", 9.0f), 0.0f);
    // Entering step 1 stops the first receiver within this call. The second was made with
    // ManuallyStopAudio set and plays on.
    sequencer->SetTargetStep(1);
    EXPECT_FALSE(stops->GetAudioSource()->isPlaying());
    EXPECT_TRUE(keeps->GetAudioSource()->isPlaying());
}

TEST_F(SceneAudio, AnUnregisteredChannelGivesNoSourceAndADebugLine) {
    // The capture has to be open before the lookup, because it counts the lines logged during its
    // lifetime. The search text includes the quotation marks around the channel name.
    engine::Debug::ScopedCapture log;
    EXPECT_EQ(AudioMessenger_Receiver::GetAudioSource("Nowhere"), nullptr);
    EXPECT_EQ(log.CountContaining("\"Nowhere\""), 1u);
}

// Four players give one new receiver. Wind and Wind2 share a channel and are served by the same
// object, Local neither broadcasts nor names a channel, and Birds already has the receiver called
// Placed.
TEST_F(SceneAudio, CreateAudioChannelsServesEveryNamedChannelOnceAndALatePlayerFindsItsReceiver) {
    engine::AudioClip* clip = Clip("wind", 2.0f);
    PlayAudio* late = AddPlayer("Wind", clip, true, "Wind");
    AddPlayer("Wind2", clip, true, "Wind");
    AddPlayer("Local", clip, false, "");
    AddReceiver("Placed", "Birds");
    AddPlayer("Birds", clip, true, "Birds");
    // Runs after the players have woken and had their first frame, which is what makes the Wind
    // player older than its receiver.
    StoryMain::Instance()->CreateAudioChannels();
    std::set<std::string> names;
    for (auto* receiver : engine::FindObjectsOfType<AudioMessenger_Receiver>())
        names.insert(receiver->gameObject()->name());
    EXPECT_EQ(names, (std::set<std::string>{"AudioGlobalReceiver(Wind)", "Placed"}));
    // The player started before its receiver existed; it finds the receiver when it plays.
    late->PlayIfNotPlaying(0.0f);
    EXPECT_TRUE(AudioMessenger_Receiver::GetAudioSource("Wind")->isPlaying());
}

TEST_F(SceneAudio, AChannelPlayerWithoutAnyReceiverWarnsOnceAndPlaysNothing) {
    // Opened before the player is created, so a warning given while it wakes would count too. The
    // total must be one although two different play calls follow.
    engine::Debug::ScopedCapture log;
    PlayAudio* audio = AddPlayer("Lonely", Clip("c", 1.0f), true, "Nobody");
    audio->PlayIfNotPlaying(0.0f);
    audio->PlayOverride(0.0f);
    // Twice the clip's length, enough for a completion to show up if either call had scheduled
    // one. The empty journal also means that OnStart is not raised for a play without a receiver.
    Seconds(2.0);
    EXPECT_EQ(journal_, Journal{});
    EXPECT_EQ(log.CountContaining("nothing plays"), 1u);
}

// The listener that triggers is itself among the siblings told. With child 1 triggering, the order
// is change 0, change 1, change 2 and then trigger 1: the shared notification is finished before
// the private event is raised.
TEST_F(SceneAudio, ATriggeredListenerTellsAllItsSiblingsAndRaisesItsOwnTriggerOnly) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->AddComponent<LocalIntegrate_Receiver>();
    std::vector<LocalIntegrate_Listener*> listeners;
    for (int i = 0; i < 3; ++i) {
        auto* child = engine::GameObject::Create("Child" + std::to_string(i));
        child->SetActive(false);
        // The child gets its parent while still inactive, so the listener finds the
        // LocalIntegrate_Receiver above it when it wakes.
        child->transform()->SetParent(parent->transform(), false);
        auto* listener = child->AddComponent<LocalIntegrate_Listener>();
        // A copy made in each pass and captured by value. Capturing the loop variable by reference
        // would leave the listeners with a dangling reference after the loop.
        const std::string name = std::to_string(i);
        listener->OnLocalChange.AddListener([this, name] { journal_.push_back("change " + name); });
        listener->LocalTrigger.AddListener([this, name] { journal_.push_back("trigger " + name); });
        child->SetActive(true);
        listeners.push_back(listener);
    }
    listeners[1]->Trigger();
    EXPECT_EQ(journal_, (Journal{"change 0", "change 1", "change 2", "trigger 1"}));
}

// ---------------------------------------------------------------- PlayAudio on the virtual clock

TEST_F(SceneAudio, PlayIfNotPlayingTwiceInAFramePlaysOnce) {
    // Both calls come before time moves, so the second must be turned away by state that the first
    // one set immediately. After 1.2 s the 1 s clip is over, and a second play would have left a
    // second pair of entries.
    PlayAudio* audio = AddPlayer("P", Clip("c", 1.0f));
    audio->PlayIfNotPlaying(0.0f);
    audio->PlayIfNotPlaying(0.0f);
    Seconds(1.2);
    EXPECT_EQ(journal_, (Journal{"P start", "P complete"}));
}

// The play is due at 2 s. The call at 1 s asks for no delay and would start at once if it were
// accepted; instead it neither starts a play nor moves the pending one. The checks at 1.95 s and
// 2.05 s bracket the start.
TEST_F(SceneAudio, ADelayedPlayIgnoresAnotherCallUntilItStarts) {
    PlayAudio* audio = AddPlayer("P", Clip("c", 1.0f));
    audio->PlayIfNotPlaying(2.0f);
    Seconds(1.0);
    audio->PlayIfNotPlaying(0.0f);
    EXPECT_EQ(journal_, Journal{});
    Seconds(0.95);
    EXPECT_EQ(journal_, Journal{});
    Seconds(0.1);
    EXPECT_EQ(journal_, Journal{"P start"});
    EXPECT_TRUE(audio->audioSource->isPlaying());
}

// The override does not cancel the completion scheduled by the first play. With a 2 s clip started
// at 0 s and again at 1 s, completions arrive at 2 s and 3 s, and the checks at 2.05 s and 3.05 s
// see one and then two. A listener must therefore expect one completion per start, not one per
// uninterrupted run.
TEST_F(SceneAudio, PlayOverrideRestartsAndTheFirstPlaysCompletionStillComes) {
    PlayAudio* audio = AddPlayer("P", Clip("c", 2.0f));
    audio->PlayIfNotPlaying(0.0f);
    Seconds(1.0);
    audio->PlayOverride(0.0f);
    EXPECT_EQ(journal_, (Journal{"P start", "P start"}));
    // A position near zero shows that the clip began again; without the restart it would stand at
    // about 1 s.
    EXPECT_LT(audio->audioSource->time(), 0.1f);
    Seconds(1.05);
    EXPECT_EQ(journal_, (Journal{"P start", "P start", "P complete"}));
    Seconds(1.0);
    EXPECT_EQ(journal_, (Journal{"P start", "P start", "P complete", "P complete"}));
}

TEST_F(SceneAudio, PitchScalesTheReportedLengthAndANonPositivePitchPlaysNothing) {
    struct Case {
        float pitch;
        double silentUntil;  // no completion before this
        double completeBy;   // completion by this (0: never)
    };
    // The 3 s clip at pitch 2 completes after 3 / 2 = 1.5 s, and at pitch 0.5 after 3 / 0.5 = 6 s.
    // The limits lie just around those moments. Zero and negative pitches have no such moment, so
    // they are watched for 10 s.
    const Case cases[] = {{2.0f, 1.45, 1.55}, {0.5f, 5.9, 6.1}, {0.0f, 10.0, 0.0}, {-1.0f, 10.0, 0.0}};
    for (const Case& c : cases) {
        journal_.clear();
        // A new capture for each case, so that the count of one warning below belongs to this
        // pitch alone.
        engine::Debug::ScopedCapture log;
        PlayAudio* audio = AddPlayer("P", Clip("c", 3.0f));
        audio->PlayWithPitch(c.pitch);
        Seconds(c.silentUntil);
        EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "P complete"), 0) << c.pitch;
        if (c.completeBy > 0.0) {
            Seconds(c.completeBy - c.silentUntil);
            EXPECT_EQ(journal_, (Journal{"P start", "P complete"})) << c.pitch;
        } else {
            EXPECT_EQ(journal_, Journal{}) << c.pitch;
            EXPECT_FALSE(audio->audioSource->isPlaying());
            EXPECT_EQ(log.CountContaining("nothing plays"), 1u);
        }
        // Removes the player before the next case builds another one of the same name, whose
        // journal entries would look identical.
        engine::Object::DestroyImmediate(audio->gameObject());
    }
}

TEST_F(SceneAudio, AStepChangeCancelsADelayedPlay) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    sequencer->SetTargetStep(1);
    PlayAudio* audio = AddPlayer("P", Clip("c", 1.0f));
    // Due at 1 s. The step changes at 0.5 s, and the wait then runs to 2.5 s, well past the moment
    // at which a surviving play would have started.
    audio->PlayIfNotPlaying(1.0f);
    Seconds(0.5);
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    Seconds(2.0);
    EXPECT_EQ(journal_, Journal{});
}

// The callback is tied to the player by the channel name alone; neither object refers to the
// other. It also works for a player that does not broadcast globally, and it runs after the
// player's own OnComplete.
TEST_F(SceneAudio, AChannelCallbackFiresAtTheEndOfAPlayOnItsChannel) {
    AddReceiver("Receiver", "A");
    auto* object = engine::GameObject::Create("Callback");
    object->SetActive(false);
    auto* callback = object->AddComponent<AudioEventCallback>();
    callback->Channel = "A";
    callback->Type = AudioCallbackType::OnComplete;
    callback->callback.AddListener([this] { journal_.push_back("channel complete"); });
    object->SetActive(true);
    PlayAudio* audio = AddPlayer("P", Clip("c", 2.0f), false, "A");
    audio->PlayIfNotPlaying(0.0f);
    Seconds(1.9);
    EXPECT_EQ(journal_, Journal{"P start"});
    Seconds(0.2);
    EXPECT_EQ(journal_, (Journal{"P start", "P complete", "channel complete"}));
}

// ---------------------------------------------------------------- random clips and panels

TEST_F(SceneAudio, RandomClipsComeOncePerCycleAndAnEmptyListPlaysNothing) {
    auto* object = engine::GameObject::Create("Random");
    object->AddComponent<engine::AudioSource>();
    auto* random = object->AddComponent<PlayRandomAudio>();
    for (const char* name : {"a", "b", "c"}) random->clips.emplace_back(Clip(name, 1.0f));
    // Three draws that give three different names leave no room for a repeat within a cycle. The
    // order inside a cycle is random and is not checked, and neither is the step from one cycle to
    // the next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> drawn;
        for (int i = 0; i < 3; ++i) drawn.insert(random->GetRandomButNotSameAudio()->name());
        EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    }
    // The list is emptied after nine draws, so PlayRandom has to cope with a list that shrank
    // while the component was in use, not just with one that never had clips.
    random->clips.clear();
    engine::Debug::ScopedCapture log;
    random->PlayRandom();
    EXPECT_FALSE(random->audioSource->isPlaying());
    EXPECT_EQ(log.CountContaining("no clips to play"), 1u);
}

// The middle source is destroyed while the panel still lists it. StopAll must pass over that entry
// and go on: source 2 comes after the gap and would keep playing if the loop ended there.
TEST_F(SceneAudio, StopAllStopsEveryLiveSourceAfterAGoneOne) {
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<PanelAudioSources>();
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
        auto* source = engine::GameObject::Create("S" + std::to_string(i))->AddComponent<engine::AudioSource>();
        source->SetClip(Clip("c", 5.0f));
        source->Play();
        panel->AddAudioSource(source);
        sources.push_back(source);
    }
    engine::Object::DestroyImmediate(sources[1]->gameObject());
    panel->StopAll();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[2]->isPlaying());
}

// ---------------------------------------------------------------- animation with sound

class AnimationWithSound : public SceneAudio {
protected:
    // A character whose animator has "Idle" (1 s) and "Wave" (`seconds`), and a PlayAnimationAndAudio for
    // "Wave" journalling its start, end and sound argument.
    PlayAnimationAndAudio* AddCharacter(float seconds, bool global = false, const std::string& channel = {}) {
        // Builds a controller in code, with both states backed by clips of known length, because
        // the completion time is derived from the clip. The Speed parameter must exist under the
        // same name that SpeedParameter is given below.
        auto* controller = engine::Assets::Create<engine::AnimatorController>("Character");
        auto* idle = engine::Assets::Create<engine::AnimationClip>("Idle");
        idle->SetLength(1.0f);
        auto* wave = engine::Assets::Create<engine::AnimationClip>("Wave");
        wave->SetLength(seconds);
        controller->AddState("Idle", idle);
        controller->AddState("Wave", wave);
        controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
        auto* object = engine::GameObject::Create("Character");
        object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        auto* child = engine::GameObject::Create("Wave");
        child->SetActive(false);
        // The component sits on a child and the Animator on its parent. Nothing here assigns
        // play->anim, so the child has to be attached before it wakes for the animator to be
        // found.
        child->transform()->SetParent(object->transform(), false);
        auto* play = child->AddComponent<PlayAnimationAndAudio>();
        play->AnimationName = "Wave";
        play->SpeedParameter = "Speed";
        play->GlobalBroadcast = global;
        play->Channel = channel;
        play->OnStart.AddListener([this] { journal_.push_back("start"); });
        play->OnComplete.AddListener([this] { journal_.push_back("complete"); });
        play->Audio.AddListener([this](float value) { sounds_.push_back(value); });
        child->SetActive(true);
        Frames(1);
        return play;
    }

    // Arguments received by the Audio event, one per play that raised it. An empty list means the
    // sound was not asked to play.
    std::vector<float> sounds_;
};

// At speed 2 the 3 s clip takes 1.5 s, bracketed by the checks at 1.45 s and 1.55 s. The sound
// receives the speed itself, 2.0, not the shortened length.
TEST_F(AnimationWithSound, ASpeededPlayReportsAfterTheScaledLengthAndSendsTheSpeedToTheSound) {
    PlayAnimationAndAudio* play = AddCharacter(3.0f);
    play->PlayIfNotPlaying(2.0f);
    EXPECT_TRUE(play->anim->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_EQ(sounds_, std::vector<float>{2.0f});
    Seconds(1.45);
    EXPECT_EQ(journal_, Journal{"start"});
    Seconds(0.1);
    EXPECT_EQ(journal_, (Journal{"start", "complete"}));
}

// The 0.25 given to PlayBlendAnim affects neither result: the sound receives 4.0, the clip's
// length, and the completion comes at 4 s, between the checks at 3.95 s and 4.05 s.
TEST_F(AnimationWithSound, ABlendReportsAfterTheClipLengthWhateverTheTransitionTakes) {
    PlayAnimationAndAudio* play = AddCharacter(4.0f);
    play->PlayBlendAnim(0.25f);
    EXPECT_EQ(sounds_, std::vector<float>{4.0f});
    Seconds(3.95);
    EXPECT_EQ(journal_, Journal{"start"});
    Seconds(0.1);
    EXPECT_EQ(journal_, (Journal{"start", "complete"}));
}

// The second call finds Wave already current and raises no start, yet it still cancels the tasks
// tagged with its channel. That takes the unrelated 5 s delay and also the first play's pending
// completion, so after 3 s the 2 s clip has reported nothing.
TEST_F(AnimationWithSound, PlayingTheCurrentStateDoesNothingButStillClearsItsChannel) {
    PlayAnimationAndAudio* play = AddCharacter(2.0f, true, "Hands");
    play->PlayIfNotPlaying();
    // Drops the first play's start entry, so that whatever appears later comes from the second
    // call or from a leftover task.
    journal_.clear();
    const engine::TaskHandle other = engine::Tasks::Delay(5.0f, nullptr, "Hands");
    play->PlayIfNotPlaying();
    EXPECT_FALSE(engine::Tasks::IsRunning(other));
    Seconds(3.0);
    EXPECT_EQ(journal_, Journal{});  // the first play's report was on the channel too
}

TEST_F(AnimationWithSound, AnEmptyChannelKillsNothingAndAZeroSpeedPlaysNothing) {
    PlayAnimationAndAudio* play = AddCharacter(1.0f);
    // Two bystanders, one without a tag and one with another owner's tag. An empty channel must
    // not be treated as a tag that matches untagged tasks.
    const engine::TaskHandle untagged = engine::Tasks::Delay(5.0f, nullptr);
    const engine::TaskHandle camera = engine::Tasks::Delay(5.0f, nullptr, StoryMain::kCameraPickTag);
    play->PlayIfNotPlaying();
    EXPECT_TRUE(engine::Tasks::IsRunning(untagged));
    EXPECT_TRUE(engine::Tasks::IsRunning(camera));

    // A second character, because the first one is already in Wave and could not show that a zero
    // speed leaves the state alone.
    PlayAnimationAndAudio* slow = AddCharacter(1.0f);
    journal_.clear();
    sounds_.clear();
    engine::Debug::ScopedCapture log;
    slow->PlayIfNotPlaying(0.0f);
    EXPECT_FALSE(slow->anim->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(log.CountContaining("nothing plays"), 1u);
}

TEST_F(AnimationWithSound, AChannelCallbackRunsAtTheEndOfABroadcastPlay) {
    PlayAnimationAndAudio* play = AddCharacter(2.0f, true, "Dance");
    auto* object = engine::GameObject::Create("Callback");
    object->SetActive(false);
    auto* callback = object->AddComponent<AnimationEventCallback>();
    callback->Channel = "Dance";
    callback->Type = AnimationCallbackType::OnComplete;
    callback->callback.AddListener([this] { journal_.push_back("channel complete"); });
    object->SetActive(true);
    // Gives the callback a frame after waking, before the play it has to observe begins.
    Frames(1);
    play->PlayIfNotPlaying();
    // Just past the 2 s clip. The component's own completion comes first and the channel's
    // callback second.
    Seconds(2.1);
    EXPECT_EQ(journal_, (Journal{"start", "complete", "channel complete"}));
}

}  // namespace
