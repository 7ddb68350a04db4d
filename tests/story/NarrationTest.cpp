// Caption data and narration: the captions document, clip keys, timed completion, automatic stepping, the
// Full-mode chain and one caption panel at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "story/EventsManager.h"
#include "story/SceneEventsAuto.h"
#include "story/SceneLayerOrder.h"
#include "story/StoryCaption.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryHintUI.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;
constexpr int kRate = 1000;

// The length is given in samples, cut to a whole number: 4.5 s at 1000 samples a second makes
// 4500. The name matters as much as the length, since narration finds its clip by name.
engine::AudioClip* Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * kRate), 1, kRate);
}

// Members may come in any order and unknown ones are passed over, keys are case-sensitive, and a
// document without captions or one cut off in the middle gives an empty list instead of an
// exception.
TEST(CaptionCollection, ReadsRecordsByMemberNameFirstDuplicateWins) {
    struct Case {
        const char* document;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"captions":[{"key":"a","text":"one"},{"key":"a","text":"two"}]})", "a", "one"},
        {R"({"version":3,"captions":[{"id":7,"text":"x","key":"b"}]})", "b", "x"},
        {R"({"captions":[{"key":"A","text":"upper"}]})", "a", ""},
        {R"({"other":[]})", "a", ""},
        {R"({"captions":[{"key":"a","text":)", "a", ""},
    };
    for (const Case& c : cases) {
        const CaptionCollectionData data = CaptionCollectionData::Parse(c.document);
        std::string found;
        // The search stops at the first match, so "one" is found only if Parse puts that record
        // ahead of its duplicate. A key that is not there leaves the text empty, which is what the
        // last three rows expect.
        for (const auto& record : data.captions)
            if (record.key == c.key) {
                found = record.text;
                break;
            }
        EXPECT_EQ(found, c.expected) << c.document;
    }
}

// The base of the caption event and hint tests as well. AddCaptions supplies texts and voice
// clips, AddNarratedScene the master and the driver that reads them; the tests then move the
// sequencer and let time pass.
class Narration : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        forward_ = AddButton(StepNavButton::Direction::Forward, "Forward");
        engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    }

    // A CaptionManager with these clips and the captions document, made inactive so its fields are set
    // before it wakes.
    CaptionManager* AddCaptions(std::vector<engine::AudioClip*> clips, const std::string& document = {},
                                const std::string& bookName = {}) {
        auto* object = engine::GameObject::Create("Captions");
        object->SetActive(false);
        auto* manager = object->AddComponent<CaptionManager>();
        manager->BookName = bookName;
        manager->captions = document;
        for (engine::AudioClip* clip : clips) manager->captionVoiceoverClips.emplace_back(clip);
        object->SetActive(true);
        return manager;
    }

    // A master over steps 1..4 (scene 1, four captions, every subscene narrated) with a driver under it.
    StoryCaptionSmarts* AddNarratedScene(CaptionReadType type, bool autoNext, float autoNextDelay = 1.5f) {
        master_ = AddMaster("A", 1, 4, masterJournal_);
        master_->Scene = 1;
        master_->TotalCaption = 4;
        // Each subscene gets the same narration settings, before the driver wakes. A test that
        // needs one subscene to differ changes it afterwards through master_.
        for (auto& data : master_->Subscene) {
            data.IsNarration = true;
            data.AutoNextOnComplete = autoNext;
            data.AutoNextDelay = autoNextDelay;
        }
        auto* object = engine::GameObject::Create("Caption");
        object->SetActive(false);
        object->transform()->SetParent(master_->transform(), false);
        auto* driver = object->AddComponent<StoryCaptionSmarts>();
        driver->captionType = type;
        object->SetActive(true);
        // The listeners hold a pointer to the fixture's journal, which outlives the call. All four
        // events write to one list, so comparing it checks their order too: caption 1 played from
        // the start reads "play 1", "begin 0>1", "end 0>1".
        auto* log = &journal_;
        driver->OnCaptionPlay.Add([log](int n) { log->push_back("play " + std::to_string(n)); });
        driver->OnCaptionBegin.Add(
            [log](int p, int n) { log->push_back("begin " + std::to_string(p) + ">" + std::to_string(n)); });
        driver->OnCaptionEnd.Add(
            [log](int p, int n) { log->push_back("end " + std::to_string(p) + ">" + std::to_string(n)); });
        driver->OnCaptionComplete.Add([log] { log->push_back("complete"); });
        return driver;
    }

    // The forward button exists from SetUp on, while the master stays null until a scene is added.
    // The master's own journal is kept apart so that its entries do not mix with the driver's.
    StepNavButton* forward_ = nullptr;
    StoryStepMaster* master_ = nullptr;
    Journal journal_;
    Journal masterJournal_;
};

TEST_F(Narration, CaptionTextsComeFromTheDocumentAndAMissingDocumentGivesEmptyTexts) {
    CaptionManager* manager = AddCaptions({}, R"({"captions":[{"key":"scene_1_caption_1","text":"مرحبا"}]})");
    EXPECT_EQ(manager->GetCaption("scene_1_caption_1"), "مرحبا");
    EXPECT_EQ(manager->GetCaption("scene_1_caption_2"), "");
    // The first manager is switched off before the second wakes, so the two are not active side by
    // side.
    manager->gameObject()->SetActive(false);
    CaptionManager* empty = AddCaptions({});
    EXPECT_EQ(empty->GetCaption("scene_1_caption_1"), "");
}

TEST_F(Narration, AMalformedDocumentLogsOneWarningAndHoldsNoCaptions) {
    // The capture opens before the manager is made, so the count of one covers both its waking and
    // the lookup after it.
    engine::Debug::ScopedCapture log;
    CaptionManager* manager = AddCaptions({}, R"({"captions": [)");
    EXPECT_EQ(manager->GetCaption("scene_1_caption_1"), "");
    EXPECT_EQ(log.CountContaining("captions document is unusable"), 1u);
}

// The prefix goes into the key that picks the voice clip, not into the static key for the text.
// BookName is read at each call, so setting it after the manager woke still takes effect.
TEST_F(Narration, NarrationKeysCarryTheBookPrefixOnlyWhenSet) {
    CaptionManager* manager = AddCaptions({});
    EXPECT_EQ(manager->NarrationKey(2, 3), "scene_2_caption_3");
    manager->BookName = "Tale";
    EXPECT_EQ(manager->NarrationKey(2, 3), "Tale_scene_2_caption_3");
    EXPECT_EQ(CaptionManager::CaptionKey(2, 3), "scene_2_caption_3");
}

// For a 4.5 s clip the callback is still out at 4.4 s, has come at 4.6 s, and has not come again
// at 9.6 s.
TEST_F(Narration, ACallbackComesOnceAtTheClipLengthAndNeverAfterTheTagIsKilled) {
    CaptionManager* manager = AddCaptions({Clip("long", 4.5f)});
    int calls = 0;
    EXPECT_NE(manager->PlaySoundWithCallback("long", [&calls] { ++calls; }), nullptr);
    EXPECT_TRUE(manager->voiceover->isPlaying());
    Seconds(4.4);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    Seconds(5.0);
    EXPECT_EQ(calls, 1);

    manager->PlaySoundWithCallback("long", [&calls] { ++calls; });
    Seconds(2.0);
    // The wait for the clip's end is a task under this tag. Killed 2 s into the second play, it
    // leaves the count at 1 although 7 s pass in all.
    engine::Tasks::KillByTag(CaptionManager::kNarrationTag);
    Seconds(5.0);
    EXPECT_EQ(calls, 1);

    // A name without a clip gives null and a silent voice, and its callback is never scheduled:
    // the caller gets no completion to wait for.
    EXPECT_EQ(manager->PlaySoundWithCallback("missing", [&calls] { ++calls; }), nullptr);
    EXPECT_FALSE(manager->voiceover->isPlaying());
    Seconds(5.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Narration, PartsModeStepsForwardAfterTheClipAndAForwardTapBeforeThatCancelsIt) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddCaptions({Clip("Tale_scene_1_caption_1", 2.0f), Clip("Tale_scene_1_caption_2", 2.0f)}, {}, "Tale");
    AddNarratedScene(CaptionReadType::Parts, true, 1.5f);
    sequencer->SetTargetStep(1);
    // The driver's events come within the SetTargetStep call itself; no frame has run since.
    EXPECT_EQ(journal_, (Journal{"play 1", "begin 0>1"}));
    Seconds(2.05);
    EXPECT_EQ(journal_, (Journal{"play 1", "begin 0>1", "end 0>1"}));
    // The clip ends at 2 s and the 1.5 s delay puts the step at 3.5 s. The checks stand on either
    // side of it: still step 1 at 3.45 s, step 2 at 3.6 s.
    Seconds(1.4);
    EXPECT_EQ(sequencer->targetStep(), 1);
    Seconds(0.15);
    EXPECT_EQ(sequencer->targetStep(), 2);

    // Caption 2: a forward tap after the clip but inside the delay steps once, by hand only.
    Seconds(2.05);
    // Caption 2's clip is over here but its delay is not. Were the pending step not cancelled, it
    // would fall within the next 3 s and move the sequencer to 4; caption 3 has no clip, so
    // nothing else steps on from there.
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    EXPECT_EQ(sequencer->targetStep(), 3);
    Seconds(3.0);
    EXPECT_EQ(sequencer->targetStep(), 3);
}

// Caption 4 is the scene's last, so its natural end would raise the end, the completion and an
// automatic step. The tap comes 1 s into the 3 s clip, and the 5 s after it are long enough for
// each of the three to show up if it were still pending.
TEST_F(Narration, ForwardDuringNarrationStopsTheClipWithNoEndCompletionOrStep) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    CaptionManager* manager = AddCaptions({Clip("scene_1_caption_4", 3.0f)});
    AddNarratedScene(CaptionReadType::Parts, true, 0.5f);
    sequencer->SetTargetStep(4);
    Seconds(1.0);
    EXPECT_TRUE(manager->voiceover->isPlaying());
    journal_.clear();
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    EXPECT_FALSE(manager->voiceover->isPlaying());
    Seconds(5.0);
    EXPECT_EQ(journal_, Journal{});
    EXPECT_EQ(sequencer->targetStep(), 5);
}

// One "play" starts the chain, and the captions after it add only "begin" and "end". The clips of
// 2 s and 1 s are over after 3 s of the 10. Caption 4 has no clip, so it begins but neither ends
// nor completes.
TEST_F(Narration, FullModeFromCaptionTwoPlaysTwoAndThreeBackToBackAndStopsAtTheClipLessFour) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddCaptions({Clip("scene_1_caption_1", 1.0f), Clip("scene_1_caption_2", 2.0f), Clip("scene_1_caption_3", 1.0f)});
    AddNarratedScene(CaptionReadType::Full, false);
    sequencer->SetTargetStep(1);
    journal_.clear();
    engine::Tasks::KillByTag(CaptionManager::kNarrationTag);  // start over at caption 2, as a reader who stepped
    sequencer->SetTargetStep(2);
    Seconds(10.0);
    EXPECT_EQ(journal_, (Journal{"play 2", "begin 1>2", "end 1>2", "begin 2>3", "end 2>3", "begin 3>4"}));
}

TEST_F(Narration, PartsModeWithoutSubsceneDataWarnsAndDoesNotStep) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddCaptions({Clip("scene_1_caption_2", 1.0f)});
    AddNarratedScene(CaptionReadType::Parts, true, 0.0f);
    // This takes out caption 2's entry and leaves three, so the second place in the list is still
    // filled, by the entry that followed. The warning is expected all the same: a place in the
    // list is not enough to find a caption's data.
    master_->Subscene.erase(master_->Subscene.begin() + 1);
    engine::Debug::ScopedCapture log;
    // PlayCaption is called directly, which leaves the sequencer at 0. With a 1 s clip and no
    // delay, an automatic step would show within the 3 s.
    master_->GetComponentInChildren<StoryCaptionSmarts>()->PlayCaption(1, 2);
    Seconds(3.0);
    EXPECT_EQ(log.CountContaining("caption 2 has no subscene data"), 1u);
    EXPECT_EQ(sequencer->targetStep(), 0);
}

TEST_F(Narration, OnePanelShowsAtATimeAndAPanelDestroyedWithItsSceneIsNeverHidden) {
    auto makePanel = [](const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        auto* panel = object->AddComponent<StoryCaptionUI>();
        panel->rectTransform = engine::Ref<engine::RectTransform>(object->GetComponent<engine::RectTransform>());
        return panel;
    };
    StoryCaptionUI* first = makePanel("First");
    first->ShowCaption();
    EXPECT_EQ(StoryCaptionUI::currentCaptionUI.Get(), first);
    // The current panel is static, so it is shared by all panels and outlives a scene. It reads as
    // null once its panel is destroyed, which leaves the next ShowCaption nothing to hide.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(StoryCaptionUI::currentCaptionUI.Get(), nullptr);
    StoryCaptionUI* second = makePanel("Second");
    second->ShowCaption();
    EXPECT_EQ(StoryCaptionUI::currentCaptionUI.Get(), second);
}

TEST_F(Narration, WithoutAutomaticSteppingTheEndAndCompletionStillCome) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddCaptions({Clip("scene_1_caption_4", 1.0f)});
    AddNarratedScene(CaptionReadType::Parts, false);
    sequencer->SetTargetStep(4);
    // The clip takes 1 s and the default delay 1.5 s, so an automatic step would have come at 2.5
    // s, before this wait is over.
    Seconds(3.0);
    EXPECT_EQ(journal_, (Journal{"play 4", "begin 0>4", "end 0>4", "complete"}));
    EXPECT_EQ(sequencer->targetStep(), 4);
}

TEST_F(Narration, ThePanelShowsItsCaptionTextAndStaysPutWhileTheReaderHasTappedItAway) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddCaptions({Clip("scene_1_caption_1", 1.0f)}, R"({"captions":[{"key":"scene_1_caption_1","text":"One"},
        {"key":"scene_1_caption_2","text":"Two"},{"key":"scene_1_caption_3","text":"Three"}]})");
    StoryCaptionSmarts* driver = AddNarratedScene(CaptionReadType::Parts, false);
    auto* object = engine::GameObject::Create("Panel");
    object->SetActive(false);
    object->transform()->SetParent(driver->transform(), false);
    auto* rectangle = object->AddComponent<engine::RectTransform>();
    auto* label = engine::GameObject::Create("Text")->AddComponent<engine::RichTextLabel>();
    label->transform()->SetParent(object->transform(), false);
    auto* panel = object->AddComponent<StoryCaptionUI>();
    panel->textMeshPro = engine::Ref<engine::RichTextLabel>(label);
    panel->rectTransform = engine::Ref<engine::RectTransform>(rectangle);
    // The panel wakes only now, with its label and rectangle already in place.
    object->SetActive(true);
    sequencer->SetTargetStep(1);
    Seconds(1.0);
    EXPECT_EQ(label->text(), "One");
    const float shown = rectangle->anchoredPosition().y;

    engine::PointerEventData tap;
    panel->OnPointerDown(tap);
    EXPECT_FALSE(StoryCaptionUI::captionEnabled);
    // After the tap has turned captions off, hiding must not move the panel either. The 1 s wait
    // gives a slide time to show, and the position is compared with the one taken before the tap.
    panel->HideCaption();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(rectangle->anchoredPosition().y, shown);

    // A non-narrated subscene enables captions again; Full mode shows every caption of the scene joined.
    master_->Subscene[1].IsNarration = false;
    sequencer->SetTargetStep(2);
    EXPECT_TRUE(StoryCaptionUI::captionEnabled);
    // PlayCaption(2, 3) in Full mode gives the text of the whole scene, not just of caption 3. The
    // texts are joined with nothing between them, and caption 4, which has no record, adds
    // nothing.
    driver->captionType = CaptionReadType::Full;
    driver->PlayCaption(2, 3);
    EXPECT_EQ(label->text(), "OneTwoThree");
}

// The box picks its key by the step less firstStep: step 1 gives key "a", and step 3 would be the
// third key of two, so it shows an empty text and plays no voice. The voice clip is named
// "alphabet_" and the key.
TEST_F(Narration, TheCaptionBoxShowsTheStepsKeyWithItsLetterVoiceAndStopsAtTheEnds) {
    engine::StepSequencer* sequencer = AddSequencer(4);
    CaptionManager* manager =
        AddCaptions({Clip("alphabet_a", 1.0f), Clip("alphabet_b", 1.0f)},
                    R"({"captions":[{"key":"a","text":"A is for apple"},{"key":"b","text":"B is for bee"}]})");
    auto* object = engine::GameObject::Create("Box");
    object->AddComponent<engine::RectTransform>();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* box = object->AddComponent<StoryCaption>();
    box->captionText = engine::Ref<engine::TextGraphic>(label);
    box->captionKeys = {"a", "b"};
    box->firstStep = 1;
    Frames(1);
    sequencer->SetTargetStep(1);
    box->Show();
    EXPECT_EQ(label->text(), "A is for apple");
    EXPECT_EQ(manager->voiceover->clip()->name(), "alphabet_a");
    // Two calls each way where one would do: the second has to stay at the end, index 1 going on
    // and index 0 going back, without wrapping round.
    box->NextCaption();
    box->NextCaption();
    EXPECT_EQ(label->text(), "B is for bee");
    EXPECT_EQ(box->captionKeyIndex, 1);
    box->PreviousCaption();
    box->PreviousCaption();
    EXPECT_EQ(box->captionKeyIndex, 0);
    box->Hide();
    EXPECT_FALSE(manager->voiceover->isPlaying());
    sequencer->SetTargetStep(3);  // no key for this step
    box->Show();
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(manager->voiceover->isPlaying());
}

// ---------------------------------------------------------------- caption-timed scene events

class CaptionEvents : public Narration {
protected:
    // Captions [false, true] with caption 2's timeline {Begin, Delay 2, End}; 3 s clips for captions 1-3.
    SceneEventsAuto* AddEvents(SceneEventsAuto::StepDirection direction = SceneEventsAuto::StepDirection::Any,
                               bool callExitOnStart = false, std::size_t timelineEntries = 2) {
        AddCaptions(
            {Clip("scene_1_caption_1", 3.0f), Clip("scene_1_caption_2", 3.0f), Clip("scene_1_caption_3", 3.0f)});
        AddNarratedScene(CaptionReadType::Parts, false);
        auto* object = engine::GameObject::Create("Wobble");
        object->SetActive(false);
        object->transform()->SetParent(master_->transform(), false);
        auto* events = object->AddComponent<SceneEventsAuto>();
        events->Captions = {false, true};
        events->firstStep = 1;
        events->callbackTimeline = {{false, 0.0f, false}, {true, 2.0f, true}};
        // With one entry left, caption 2 is switched on in Captions but has no timing of its own.
        events->callbackTimeline.resize(timelineEntries);
        events->stepEventDirection = direction;
        events->callExitOnStart = callExitOnStart;
        auto* log = &fired_;
        events->OnBegin.AddListener([log] { log->push_back("OnBegin"); });
        events->OnEnd.AddListener([log] { log->push_back("OnEnd"); });
        // The listeners and settings are in place before the object wakes, and the one frame after
        // it lets the component start. An OnEnd raised on that first frame is therefore recorded.
        object->SetActive(true);
        Frames(1);
        return events;
    }

    Journal fired_;
};

// Counted from the start of caption 2, a 3 s clip with a 2 s delay: nothing at 1.9 s, OnBegin by
// 2.1 s, still alone at 2.9 s, and OnEnd by 3.1 s.
TEST_F(CaptionEvents, TheBeginActionComesItsDelayAfterTheCaptionBeginsAndTheEndActionAtItsEnd) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddEvents();
    sequencer->SetTargetStep(1);
    Seconds(3.5);
    EXPECT_EQ(fired_, Journal{});  // caption 1 is off
    sequencer->SetTargetStep(2);
    Seconds(1.9);
    EXPECT_EQ(fired_, Journal{});
    Seconds(0.2);
    EXPECT_EQ(fired_, Journal{"OnBegin"});
    Seconds(0.8);
    EXPECT_EQ(fired_, (Journal{"OnBegin"}));
    Seconds(0.2);
    EXPECT_EQ(fired_, (Journal{"OnBegin", "OnEnd"}));
}

TEST_F(CaptionEvents, SteppingAwayInsideTheDelayCancelsTheBeginAction) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddEvents();
    sequencer->SetTargetStep(2);
    Seconds(1.0);
    // One second into the 2 s delay. The 5 s that follow pass both the begin at 2 s and the clip's
    // end at 3 s, so OnEnd is shown to stay away as well.
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    Seconds(5.0);
    EXPECT_EQ(fired_, Journal{});
}

// No step is ever set, so no caption can be the source of the OnEnd. The further frames show that
// it is not raised again.
TEST_F(CaptionEvents, CallExitOnStartRaisesOnEndOnceOnTheFirstFrame) {
    AddSequencer(6);
    AddEvents(SceneEventsAuto::StepDirection::Any, true);
    Frames(5);
    EXPECT_EQ(fired_, Journal{"OnEnd"});
}

TEST_F(CaptionEvents, AForwardOnlyEventSkipsTheBeginWhenTheReaderStepsBackButStillEnds) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddEvents(SceneEventsAuto::StepDirection::Forward);
    sequencer->SetTargetStep(3);
    // Stops caption 3's narration before stepping back, so that the move from 3 to 2 starts with
    // none of its timers pending. The rule sees a previous caption of 3 and a caption of 2, which
    // Forward refuses for the begin; the end at 3 s is not subject to it.
    engine::Tasks::KillByTag(CaptionManager::kNarrationTag);
    sequencer->SetTargetStep(2);  // caption 3 to caption 2
    Seconds(3.2);
    EXPECT_EQ(fired_, Journal{"OnEnd"});
}

// Forward needs a higher caption than the previous one and Backward a lower one. The same caption
// again, 2 to 2, is refused even under Any.
TEST_F(CaptionEvents, TheDirectionRuleAsATable) {
    AddSequencer(6);
    SceneEventsAuto* events = AddEvents();
    using D = SceneEventsAuto::StepDirection;
    struct Case {
        D direction;
        int previous;
        int caption;
        bool allowed;
    };
    const Case cases[] = {{D::Any, 1, 2, true},      {D::Any, 3, 2, true},      {D::Any, 2, 2, false},
                          {D::Forward, 1, 2, true},  {D::Forward, 3, 2, false}, {D::Backward, 1, 2, false},
                          {D::Backward, 3, 2, true}, {D::Backward, 2, 2, false}};
    for (const Case& c : cases) {
        events->stepEventDirection = c.direction;
        EXPECT_EQ(events->AllowInvoke(c.previous, c.caption), c.allowed)
            << static_cast<int>(c.direction) << " " << c.previous << ">" << c.caption;
    }
}

TEST_F(CaptionEvents, AShortTimelineWarnsOnceAndTreatsMissingEntriesAsOff) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    engine::Debug::ScopedCapture log;
    // The capture is already open here because the warning comes while the component starts,
    // inside AddEvents. It names the object, "Wobble". The 4 s after the step cover both the 2 s
    // delay and the 3 s clip.
    AddEvents(SceneEventsAuto::StepDirection::Any, false, 1);
    EXPECT_EQ(log.CountContaining("Wobble"), 1u);
    sequencer->SetTargetStep(2);
    Seconds(4.0);
    EXPECT_EQ(fired_, Journal{});
}

// ---------------------------------------------------------------- the hint

class Hint : public Narration {
protected:
    // 1 s clips for captions 1-4 of a Parts scene that does not step by itself, and a hint under its master:
    // a half-transparent sprite and an animator that rests in "Idle" and goes back there after the 1 s
    // "Hint". Captions [true, false, false, false]: caption 1 plays the hint 0.5 s after it begins.
    StoryHintUI* AddHint(bool withDriver = true) {
        AddCaptions({Clip("scene_1_caption_1", 1.0f), Clip("scene_1_caption_2", 1.0f), Clip("scene_1_caption_3", 1.0f),
                     Clip("scene_1_caption_4", 1.0f)});
        if (withDriver) {
            AddNarratedScene(CaptionReadType::Parts, false);
        } else {
            // The same master without a StoryCaptionSmarts under it: steps still change, but no
            // caption begins, ends or completes.
            master_ = AddMaster("A", 1, 4, masterJournal_);
            master_->TotalCaption = 4;
        }
        auto* controller = engine::Assets::Create<engine::AnimatorController>("HintHand");
        auto* idle = engine::Assets::Create<engine::AnimationClip>("Idle");
        idle->SetLength(1.0f);
        auto* hint = engine::Assets::Create<engine::AnimationClip>("Hint");
        hint->SetLength(1.0f);
        controller->AddState("Idle", idle);
        controller->AddState("Hint", hint);
        // The exit time is a share of the clip, so 1.0 means after one full run. Without this
        // transition the animator would stay in "Hint", and the tests could not tell a finished
        // hint from a running one.
        engine::AnimatorStateTransition* back = controller->AddTransition("Hint", "Idle");
        back->hasExitTime = true;
        back->exitTime = 1.0f;

        auto* object = engine::GameObject::Create("HintHand");
        object->SetActive(false);
        object->transform()->SetParent(master_->transform(), false);
        // Each colour channel has its own value, and the alpha is not zero, so a test can see that
        // starting up clears the alpha and leaves the rest.
        object->AddComponent<engine::SpriteRenderer>()->SetColor(engine::Color(1.0f, 0.5f, 0.25f, 0.5f));
        animator_ = object->AddComponent<engine::Animator>();
        animator_->SetRuntimeAnimatorController(controller);
        auto* ui = object->AddComponent<StoryHintUI>();
        ui->Captions = {true, false, false, false};
        ui->firstStep = 1;
        // The empty entries are off, but they are there: the timeline is as long as Captions,
        // which keeps the short-timeline warning out of these tests.
        ui->callbackTimeline = {{true, 0.5f, false}, {}, {}, {}};
        ui->ShowOnComplete = true;
        object->SetActive(true);
        Frames(1);
        return ui;
    }

    bool Hinting() const { return animator_->GetCurrentAnimatorStateInfo(0).IsName("Hint"); }

    engine::Animator* animator_ = nullptr;
};

// Caption 1 begins at 0, so the hint is due at 0.5 s and over at 1.5 s: resting at 0.4 s, playing
// at 0.6 s, resting again at 2.1 s.
TEST_F(Hint, StartsTransparentAndPlaysAtItsTimedCaptionAndWhenTheLastCaptionCompletes) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    StoryHintUI* hint = AddHint();
    const engine::Color color = hint->GetComponent<engine::SpriteRenderer>()->color();
    EXPECT_EQ(color.a, 0.0f);
    EXPECT_EQ(color.r, 1.0f) << "only the alpha goes";
    EXPECT_EQ(color.g, 0.5f);
    EXPECT_EQ(hint->EventType(), "HINT");
    EXPECT_FALSE(Hinting());

    sequencer->SetTargetStep(1);
    Seconds(0.4);
    EXPECT_FALSE(Hinting());
    Seconds(0.2);
    EXPECT_TRUE(Hinting()) << "0.5 s into caption 1";
    Seconds(1.5);
    EXPECT_FALSE(Hinting()) << "back at rest after its 1 s";

    // Captions 2 and 3 do not ask for it; the end of caption 4, the last, does through completion.
    for (int step : {2, 3}) {
        // Each wait outlasts the 1 s clip, so the ends of captions 2 and 3 pass too: the end of a
        // caption that is not the last plays no hint.
        sequencer->SetTargetStep(step);
        Seconds(1.5);
        EXPECT_FALSE(Hinting()) << "caption " << step;
    }
    sequencer->SetTargetStep(4);
    Seconds(0.9);
    EXPECT_FALSE(Hinting());
    Seconds(0.2);
    EXPECT_TRUE(Hinting()) << "caption 4 completed the scene";
}

TEST_F(Hint, AHintAskedForWhileItPlaysLogsAnOverlapAndRunsOn) {
    AddSequencer(6);
    StoryHintUI* hint = AddHint();
    hint->PlayHintAnimation();
    Seconds(0.5);
    const float halfway = animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(halfway, 0.4f);
    engine::Debug::ScopedCapture log;
    hint->PlayHintAnimation();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("Overlap animation call")) << log.Text();
    // No time passes between the two readings, so a restart would show as a fall back towards 0.
    EXPECT_GE(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, halfway) << "not restarted";

    // Once it is over, it plays again without a word.
    Seconds(1.0);
    ASSERT_FALSE(Hinting());
    // Emptied so that the count below covers the last call alone, without the overlap error from
    // before.
    log.Clear();
    hint->PlayHintAnimation();
    EXPECT_TRUE(Hinting());
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

// Each step is held for 1.5 s, longer than the hint's 0.5 s delay, and the last step is reached as
// well. Neither the timed hint nor the one on completion comes, and the lack of a driver is not
// logged as an error.
TEST_F(Hint, WithoutANarrationDriverItNeverPlays) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    engine::Debug::ScopedCapture log;
    AddHint(false);
    for (int step = 1; step <= 4; ++step) {
        sequencer->SetTargetStep(step);
        Seconds(1.5);
        EXPECT_FALSE(Hinting()) << "step " << step;
    }
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

// ---------------------------------------------------------------- layer order

class LayerOrder : public storytest::StoryFixture {
protected:
    // sprite_ keeps the renderer of the leaf made last, so that tests can read its order directly.
    SceneLayerOrder* AddSprite(int order, int changeTo) {
        auto* object = engine::GameObject::Create("Leaf");
        sprite_ = object->AddComponent<engine::SpriteRenderer>();
        sprite_->SetSortingOrder(order);
        auto* layer = object->AddComponent<SceneLayerOrder>();
        layer->ChangeLayerTo = changeTo;
        return layer;
    }

    engine::SpriteRenderer* sprite_ = nullptr;
};

// Asks for the change from inside a frame and notes the order later in the same frame.
class LayerProbe : public engine::ScriptBehaviour {
public:
    engine::Ref<SceneLayerOrder> layer;
    int changes = 1;
    std::vector<int> seenLate;

protected:
    void Update() override {
        for (int i = 0; i < changes; ++i)
            if (SceneLayerOrder* l = layer.Get()) l->ChangeLayer();
        // Set to zero after the first Update, so the requests fall within one frame and later
        // frames only watch.
        changes = 0;
    }
    // LateUpdate runs after the Update calls of the same frame, so it sees the order as it stands
    // once the change was asked for and before the frame ends.
    void LateUpdate() override {
        if (SceneLayerOrder* l = layer.Get())
            seenLate.push_back(l->GetComponent<engine::SpriteRenderer>()->sortingOrder());
    }
};

TEST_F(LayerOrder, TheSpriteStaysRaisedForTheRestOfTheFrameThenGetsItsOrderBack) {
    SceneLayerOrder* layer = AddSprite(3, 40);
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<LayerProbe>();
    probe->layer = engine::Ref<SceneLayerOrder>(layer);
    Frames(1);
    ASSERT_FALSE(probe->seenLate.empty());
    EXPECT_EQ(probe->seenLate.front(), 40) << "raised later in the frame that asked";
    EXPECT_EQ(sprite_->sortingOrder(), 3) << "back once the frame is over";
    Frames(2);
    EXPECT_EQ(sprite_->sortingOrder(), 3);

    // Asked between frames, it holds through the next one.
    layer->ChangeLayer();
    // The change takes effect at once, without a frame. The next frame runs with the sprite raised
    // and puts the order back at its end.
    EXPECT_EQ(sprite_->sortingOrder(), 40);
    Frames(1);
    EXPECT_EQ(sprite_->sortingOrder(), 3);
}

// The second request finds the sprite already at 40. If it took that as the order to return to,
// the sprite would stay at 40; the 3 from before the first request has to be kept.
TEST_F(LayerOrder, TwoChangesInOneFrameStillRestoreTheOriginalOrder) {
    SceneLayerOrder* layer = AddSprite(3, 40);
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<LayerProbe>();
    probe->layer = engine::Ref<SceneLayerOrder>(layer);
    probe->changes = 2;
    Frames(1);
    EXPECT_EQ(probe->seenLate, std::vector<int>{40});
    EXPECT_EQ(sprite_->sortingOrder(), 3);
}

TEST_F(LayerOrder, ASpriteSwitchedOffMidFrameGetsItsOrderBackAndNoSpriteMeansNothingToDo) {
    SceneLayerOrder* layer = AddSprite(3, 40);
    layer->ChangeLayer();
    // Switching the object off gives the order back at once, before another frame runs. Switching
    // it on again does not raise the sprite a second time.
    layer->gameObject()->SetActive(false);
    EXPECT_EQ(sprite_->sortingOrder(), 3);
    Frames(1);
    layer->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(sprite_->sortingOrder(), 3);

    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SceneLayerOrder>();
    bare->ChangeLayerTo = 9;
    engine::Debug::ScopedCapture log;
    // An object without a SpriteRenderer takes the request quietly: no order to change, none to
    // restore a frame later, and nothing logged.
    bare->ChangeLayer();
    Frames(1);
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

}  // namespace
