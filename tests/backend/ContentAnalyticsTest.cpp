// Content-play analytics: what a content scene's analytics component sends (read back from the local
// analytics client's JSON lines): play time counted per frame on the virtual clock and not while paused,
// the start, finish and scene events with their parameters, the parameter builders' order and their cut-off
// when data is missing, and each content scene's component timing only its own play.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/LoginManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/ZorlaContentAnalytics.h"
#include "backend/ZorlaContentAnalytics_Audio.h"
#include "backend/ZorlaContentAnalytics_PictureBook.h"
#include "backend/ZorlaContentAnalytics_StepPages.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogItem.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "media/AudioControllerClass.h"
#include "media/QXBackgroundAudio.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "story/InGameScreen.h"
#include "story/StoryScene_BookCurl.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using json = nlohmann::json;
using ValueType = AnalyticsEvent::Parameter::ValueType;

// One frame of the fixture's clock: the tolerance of every play-time check.
constexpr double kFrame = 1.0 / 60.0;

// Parses the client's file from the top on each call, so the result holds what has been sent up to
// now, in file order. A file that cannot be opened gives no records, so an empty result reads as
// nothing sent. Malformed JSON makes parse throw, which fails the test.
std::vector<json> Sent() {
    std::vector<json> records;
    std::ifstream in(engine::LocalAnalytics::FilePath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) records.push_back(json::parse(line));
    return records;
}

// Keeps the file order, so element 0 is the earliest event of that title. Moving the properties
// out is fine because Sent() built the records for this call alone.
std::vector<json> SentNamed(const std::string& title) {
    std::vector<json> named;
    for (json& record : Sent())
        if (record["event"] == title) named.push_back(std::move(record["properties"]));
    return named;
}

// Comparing the whole list checks the order of the events and also that nothing else was sent
// between them.
std::vector<std::string> SentTitles() {
    std::vector<std::string> titles;
    for (const json& record : Sent()) titles.push_back(record["event"].get<std::string>());
    return titles;
}

std::vector<std::string> Keys(const AnalyticsEvent& e) {
    std::vector<std::string> keys;
    for (const auto& p : e.Paramters) keys.push_back(p.Key);
    return keys;
}

// Makes a bundle with three episodes and puts it in the static selection that the analytics code
// reads. The returned pointer shares that same object, so a test can still change customData after
// selecting. Valid episode indexes are 0 to 2.
std::shared_ptr<QX::CatalogBundle> SelectBundle(const std::string& className) {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = "bundle-1";
    bundle->displayName = "The Kind Fox";
    bundle->className = className;
    bundle->customData.categoryName = "Animals";
    for (const char* name : {"Episode One", "Episode Two", "Episode Three"}) {
        auto item = std::make_shared<QX::CatalogItem>();
        item->displayName = name;
        bundle->items.push_back(item);
    }
    DataControllerSynopsisScene::catalogBundle = bundle;
    return bundle;
}

class ContentAnalytics : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without its own folder.
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        engine::Application::SetPersistentDataPath(folder_.path());
        // An account without e-mail or player id: events go out at once and carry only their own parameters.
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        StartClock();
    }

    // The duration given here is what BasicParamters reports as content_length. A running overlay
    // adds frame time to it, so the value is exact only before the overlay's first counted frame.
    // The engine owns the component; callers just borrow the pointer.
    static InGameScreen* AddOverlay(float duration) {
        auto* overlay = GameObject::Create("InGameScreen")->AddComponent<InGameScreen>();
        overlay->currentStoryDuration = duration;
        return overlay;
    }

    // Tests opt in to the story model: the step pages tests show that the start type and the scene
    // events depend on its being there.
    static void AddStoryModel() { GameObject::Create("Zorla")->AddComponent<StoryManager>(); }

    testsupport::TempFolder folder_{"content-analytics"};
};

// ---------------------------------------------------------------- the parameter builders

TEST_F(ContentAnalytics, BasicParametersAppendInOrderWithTheirTypes) {
    SelectBundle("Picture");
    AddOverlay(120.5f);
    // The sub content name is a static of the analytics class and not part of the bundle, so it
    // has to be set separately from the selection.
    ZorlaContentAnalytics::currentSubContentName = "part";

    AnalyticsEvent e("x");
    // One parameter is already present, so the builder's seven land at indexes 1 to 7: ContentName
    // is at 1 and Content Source at 7. A builder that cleared or prepended would fail the key
    // check.
    e.Add({"first", 1});
    ZorlaContentAnalytics::BasicParamters(e);

    EXPECT_EQ(Keys(e), (std::vector<std::string>{"first", "ContentName", "ContentType", "category_name",
                                                 "content_length", "sub_content_name", "resume", "Content Source"}));
    EXPECT_EQ(e.Paramters[1].GetValue<std::string>(), "The Kind Fox");
    EXPECT_EQ(e.Paramters[2].GetValue<std::string>(), "Picture");
    EXPECT_EQ(e.Paramters[3].GetValue<std::string>(), "Animals");
    // The stored type is checked as well as the value, since it decides whether the JSON gets a
    // number, a boolean or a string.
    EXPECT_EQ(e.Paramters[4].valueType, ValueType::Float);
    EXPECT_FLOAT_EQ(e.Paramters[4].GetValue<float>(), 120.5f);
    EXPECT_EQ(e.Paramters[5].GetValue<std::string>(), "part");
    EXPECT_EQ(e.Paramters[6].valueType, ValueType::Bool);
    EXPECT_TRUE(e.Paramters[6].GetValue<bool>());
    EXPECT_EQ(e.Paramters[7].GetValue<std::string>(), "Synopsis Scene");
}

TEST_F(ContentAnalytics, AudioParametersAppendInOrderWithTheirTypes) {
    auto bundle = SelectBundle("Audio");
    // Index 1 is the second of the three episodes, which is why sub_content_name is expected to be
    // "Episode Two".
    bundle->customData.AudioEpisodeIndex = 1;
    // The audio builder takes its length from the background audio and keeps it as an Int, where
    // the basic builder takes a Float from the overlay. No overlay is needed in this test.
    QXBackgroundAudio::SetReportedDuration(183000);
    // The resume parameter is expected to follow this static flag: true here, and false in the
    // audio book test that leaves it alone.
    AudioControllerClass::pauseBGAudio = true;

    AnalyticsEvent e("x");
    ZorlaContentAnalytics::BasicParametersAudio(e);

    EXPECT_EQ(Keys(e), (std::vector<std::string>{"ContentName", "ContentType", "category_name", "content_length",
                                                 "sub_content_name", "resume"}));
    EXPECT_EQ(e.Paramters[1].GetValue<std::string>(), "Audio");
    EXPECT_EQ(e.Paramters[3].valueType, ValueType::Int);
    EXPECT_EQ(e.Paramters[3].GetValue<std::int32_t>(), 183000);
    EXPECT_EQ(e.Paramters[4].GetValue<std::string>(), "Episode Two");
    EXPECT_EQ(e.Paramters[5].valueType, ValueType::Bool);
    EXPECT_TRUE(e.Paramters[5].GetValue<bool>());
}

// Missing data ends a builder where it is needed; what was added so far stays.
struct CutOff {
    const char* name;
    bool bundle;
    bool overlay;
    // Used only when a bundle is selected; without one there is nowhere to put the index.
    int episodeIndex;
    // How many parameters each builder adds by itself. The test puts one of its own in front for
    // the basic builder, so that total is basicCount + 1.
    std::size_t basicCount;
    std::size_t audioCount;
};

// gtest finds this by argument lookup and prints the case name when a test fails; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const CutOff& c, std::ostream* os) { *os << c.name; }

class BuilderCutOff : public ContentAnalytics, public ::testing::WithParamInterface<CutOff> {};

TEST_P(BuilderCutOff, KeepsTheParametersGatheredSoFar) {
    const CutOff& c = GetParam();
    if (c.bundle) SelectBundle("Audio")->customData.AudioEpisodeIndex = c.episodeIndex;
    if (c.overlay) AddOverlay(3.0f);

    AnalyticsEvent basic("b");
    // The lead parameter shows that a builder which stops early leaves what was there before it.
    // With no bundle the event must still hold this one entry: 1 + 0.
    basic.Add({"lead", "kept"});
    EXPECT_EQ(ZorlaContentAnalytics::BasicParamters(basic).Paramters.size(), 1 + c.basicCount);
    EXPECT_EQ(basic.Paramters.front().Key, "lead");

    AnalyticsEvent audio("a");
    // The builder returns the event it was given, so the size can be read from the call. This
    // event starts empty, so the count stands without an offset.
    EXPECT_EQ(ZorlaContentAnalytics::BasicParametersAudio(audio).Paramters.size(), c.audioCount);
}

// Without an overlay the basic builder stops before content_length and keeps 3, while the audio
// builder gets all 6. Index 3 is the first past the three episodes and -1 is below them: both stop
// the audio builder before sub_content_name with 4 kept, and the basic builder ignores the index
// and adds its 7. The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, BuilderCutOff,
                         ::testing::Values(CutOff{"NoBundle", false, true, 0, 0, 0},
                                           CutOff{"NoOverlay", true, false, 0, 3, 6},
                                           CutOff{"EpisodeIndexPastTheEnd", true, true, 3, 7, 4},
                                           CutOff{"NegativeEpisodeIndex", true, true, -1, 7, 4}),
                         [](const ::testing::TestParamInfo<CutOff>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- picture books

class PictureBook : public ContentAnalytics {
protected:
    // Puts the book and its analytics on one object. A second call overwrites both pointers, so
    // they refer to the newest scene only.
    void OpenBook() {
        GameObject* scene = GameObject::Create("BookScene");
        book_ = scene->AddComponent<StoryScene_BookCurl>();
        analytics_ = scene->AddComponent<ZorlaContentAnalytics_PictureBook>();
    }

    StoryScene_BookCurl* book_ = nullptr;
    // Borrowed from the engine like book_. After the component is destroyed and a frame has run,
    // it must not be used again.
    ZorlaContentAnalytics_PictureBook* analytics_ = nullptr;
};

TEST_F(PictureBook, ReadToTheEndThenReplayedTimesEachReadingAlone) {
    SelectBundle("Picture");
    InGameScreen* overlay = AddOverlay(90.0f);
    OpenBook();
    // The start goes out in the component's first frame, not when the component is added, so a
    // frame has to run before reading.
    Frames(1);

    std::vector<json> started = SentNamed("ContentStarted");
    ASSERT_EQ(started.size(), 1u) << "sent at the first frame";
    // Comparing whole objects makes an extra or a missing parameter fail too. The exact 90.0 also
    // requires that the start is sent before the overlay has added any frame time to its duration.
    EXPECT_EQ(started[0], (json{{"content_start_type", "Downloaded"},
                                {"MediaType", "PictureBook"},
                                {"ContentName", "The Kind Fox"},
                                {"ContentType", "Picture"},
                                {"category_name", "Animals"},
                                {"content_length", 90.0},
                                {"sub_content_name", ""},
                                {"resume", true},
                                {"Content Source", "Synopsis Scene"}}));

    // 42.5 seconds are 2550 frames of 1/60 s. The checks allow two frames, about 0.033 s, for the
    // frames at either end of the timing.
    Seconds(42.5);
    book_->OnContentFinish.Invoke();
    std::vector<json> finished = SentNamed("content_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0]["Content Duration"].get<double>(), 42.5, 2 * kFrame);
    EXPECT_EQ(finished[0]["ContentName"], "The Kind Fox");
    EXPECT_EQ(finished[0]["Content Source"], "Synopsis Scene");

    // Time on the end panel is not counted; the replay starts a new timing.
    Seconds(30);
    // The finish stopped the component's clock, so this stays at 42.5 and does not reach 72.5.
    EXPECT_NEAR(analytics_->SessionTime, 42.5, 2 * kFrame);
    // The overlay's clock knows nothing of finish and replay: 90 + 42.5 + 30 = 162.5. The extra
    // frame of tolerance covers the one run before the timing began.
    EXPECT_NEAR(overlay->currentStoryDuration, 90.0 + 42.5 + 30, 3 * kFrame)
        << "the overlay counts every frame, the end panel's too";
    book_->OnContentReplay.Invoke();
    // No frame runs between the replay and this check, so the second start must be sent from
    // within the replay event itself.
    EXPECT_EQ(SentNamed("ContentStarted").size(), 2u);
    Seconds(10);
    book_->OnContentFinish.Invoke();
    finished = SentNamed("content_finish");
    ASSERT_EQ(finished.size(), 2u);
    // 10 means that the replay reset the clock; a clock that merely resumed would give 52.5.
    EXPECT_NEAR(finished[1]["Content Duration"].get<double>(), 10.0, 2 * kFrame);
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"book_play", "ContentStarted", "content_finish", "ContentStarted",
                                                      "content_finish"}))
        << "the overlay reports the play once, when it comes alive";
}

// The start depends on the selected class name even though a real book is on the scene. Both
// passes share one engine and one file, so the second check also covers anything the first book
// might send late.
TEST_F(PictureBook, AnAudioOrVideoSelectionSendsNoStart) {
    for (const char* type : {"Audio", "Video"}) {
        SCOPED_TRACE(type);
        SelectBundle(type);
        OpenBook();
        Frames(1);
        EXPECT_TRUE(SentNamed("ContentStarted").empty());
    }
}

TEST_F(PictureBook, ADestroyedComponentNoLongerListensToTheBook) {
    SelectBundle("Picture");
    AddOverlay(1.0f);
    OpenBook();
    Frames(1);
    // Destruction takes effect with the next frame, so the listener counts are read only after
    // that frame.
    engine::Object::Destroy(analytics_);
    Frames(1);
    // A listener left behind would be called on a destroyed component at the next finish. The
    // counts prove that it is gone, and the invoke below proves that nothing is sent.
    EXPECT_EQ(book_->OnContentFinish.Count(), 0u);
    EXPECT_EQ(book_->OnContentReplay.Count(), 0u);
    book_->OnContentFinish.Invoke();
    EXPECT_TRUE(SentNamed("content_finish").empty());
}

TEST_F(PictureBook, EachContentSceneTimesItsOwnPlay) {
    SelectBundle("Picture");
    AddOverlay(1.0f);
    OpenBook();
    Frames(1);
    Seconds(5);
    // The scene goes without a finish event. Leaving sends no content_finish, which is why just
    // one is expected at the end.
    engine::Object::Destroy(book_->gameObject());  // the first scene is left
    Frames(1);

    OpenBook();  // the next content scene brings its own component
    Frames(1);
    Seconds(3);
    book_->OnContentFinish.Invoke();
    const std::vector<json> finished = SentNamed("content_finish");
    ASSERT_EQ(finished.size(), 1u);
    // 3 and not 8: the five seconds in the first scene stayed with the component that was
    // destroyed.
    EXPECT_NEAR(finished[0]["Content Duration"].get<double>(), 3.0, 2 * kFrame);
    EXPECT_EQ(SentNamed("ContentStarted").size(), 2u);
}

// ---------------------------------------------------------------- step pages

class StepPages : public ContentAnalytics {
protected:
    // A story scene with `count` scenes of 10 steps each under one "Scenes" child.
    void OpenStory(int count) {
        GameObject* root = GameObject::Create("StoryRoot");
        story_ = root->AddComponent<StoryScene_Panels>();
        GameObject* scenes = GameObject::Create("Scenes");
        scenes->transform()->SetParent(root->transform());
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Scene" + std::to_string(i + 1));
            object->transform()->SetParent(scenes->transform());
            auto* scene = object->AddComponent<StoryStepMaster>();
            // The ranges join without gaps: scene 1 has steps 0 to 9, scene 2 has 10 to 19 and
            // scene 3 has 20 to 29. A step therefore belongs to exactly one scene.
            scene->FirstStep = i * 10;
            scene->LastStep = i * 10 + 9;
            if (i > 0) object->SetActive(false);  // only the current scene is shown
            scenes_.push_back(scene);
        }
        // Added last, when the scene children are already in place, so the component never meets a
        // half-built story.
        analytics_ = root->AddComponent<ZorlaContentAnalytics_StepPages>();
    }

    // The story's step moves; every scene hears of it.
    void Step(int previous, int current) {
        // Calls each scene directly, the inactive ones included, so each can judge for itself
        // whether the step enters it.
        for (StoryStepMaster* scene : scenes_) scene->StepChanged(previous, current);
    }

    StoryScene_Panels* story_ = nullptr;
    // In step order, the same order as the children under "Scenes".
    std::vector<StoryStepMaster*> scenes_;
    ZorlaContentAnalytics_StepPages* analytics_ = nullptr;
};

TEST_F(StepPages, EnteringTheThirdOfFiveScenesReportsItsPlace) {
    AddStoryModel();
    SelectBundle("Interactive");
    AddOverlay(60.0f);
    OpenStory(5);
    Frames(1);
    // With a story model present the start type is filled in; the next test checks that it stays
    // empty without one.
    EXPECT_EQ(analytics_->currentContentStartType, std::optional<std::string>("Downloaded"));

    // Step 19 is the last of Scene2 and 20 the first of Scene3. Scene2 hears of the move as well
    // but must not report it.
    Step(19, 20);  // from the second scene into the third
    Step(20, 21);  // moving within it enters nothing
    const std::vector<json> entered = SentNamed("StepPages_EnterScene");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0]["scene_name"], "Scene3");
    // The index counts from 0, so the third scene is 2, while the total counts all five scenes,
    // hidden ones included.
    EXPECT_EQ(entered[0]["scene_index"], 2);
    EXPECT_EQ(entered[0]["scene_total_count"], 5);
    EXPECT_EQ(entered[0]["ContentType"], "Interactive");
    EXPECT_EQ(entered[0]["Content Source"], "Synopsis Scene");
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"book_play", "ContentStarted", "StepPages_EnterScene"}))
        << "leaving a scene sends nothing; the overlay reports the play once, when it comes alive";

    const std::vector<json> started = SentNamed("ContentStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["MediaType"], "Sub_mini_scenesPages");
    EXPECT_EQ(started[0]["content_start_type"], "Downloaded");
    EXPECT_EQ(started[0]["sub_content_name"], "") << "cleared before the start is sent";
}

TEST_F(StepPages, WithoutAStoryModelStartAndFinishAreSentButNoSceneEvents) {
    SelectBundle("Games");
    AddOverlay(60.0f);
    OpenStory(3);
    Frames(1);
    // This crosses from Scene1 into Scene2 and would be reported if there were a story model.
    Step(9, 10);
    Seconds(4);
    story_->OnContentFinish.Invoke();

    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"book_play", "ContentStarted", "content_finish"}));
    EXPECT_FALSE(analytics_->currentContentStartType.has_value());
    const std::vector<json> finished = SentNamed("content_finish");
    EXPECT_NEAR(finished[0]["Content Duration"].get<double>(), 4.0, 2 * kFrame);
}

TEST_F(StepPages, AGameThatDeclaresItsFinishSuppressesTheStoryFinishUntilTheNextGame) {
    SelectBundle("Games");
    AddOverlay(60.0f);
    OpenStory(1);
    Frames(1);
    Seconds(6);

    // Declaring the finish stops the clock but sends nothing itself, as the empty content_finish
    // list below shows. It also makes the component ignore the story's own finish from here on.
    analytics_->ContentFinish();  // the memory game is complete
    Seconds(20);
    EXPECT_NEAR(analytics_->SessionTime, 6.0, 2 * kFrame) << "the clock stopped";
    story_->OnContentFinish.Invoke();
    EXPECT_TRUE(SentNamed("content_finish").empty());

    // The next game: a new start and a new timing, and the story's finish counts again.
    analytics_->ResetState();
    // The reset has to come first: it lifts the suppression left by the declared finish, and this
    // call then sends the new start.
    analytics_->ContentStarted();
    EXPECT_EQ(SentNamed("ContentStarted").size(), 2u);
    Seconds(2);
    story_->OnContentFinish.Invoke();
    const std::vector<json> finished = SentNamed("content_finish");
    ASSERT_EQ(finished.size(), 1u);
    // 2 seconds and not 8 or 28: neither the first game's time nor the wait after it carries over.
    EXPECT_NEAR(finished[0]["Content Duration"].get<double>(), 2.0, 2 * kFrame);
}

TEST_F(StepPages, ReplayRestartsTheTimingAndSendsAStart) {
    SelectBundle("Interactive");
    AddOverlay(60.0f);
    OpenStory(2);
    Frames(1);
    Seconds(8);
    story_->OnContentFinish.Invoke();
    story_->OnContentReplay.Invoke();
    Seconds(1);
    story_->OnContentFinish.Invoke();

    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"book_play", "ContentStarted", "content_finish", "ContentStarted",
                                                      "content_finish"}))
        << "the overlay reports the play once, when it comes alive";
    // The second finish reports the one second after the replay, not 9 for both readings together.
    EXPECT_NEAR(SentNamed("content_finish")[1]["Content Duration"].get<double>(), 1.0, 2 * kFrame);
}

// ---------------------------------------------------------------- audio books

class AudioBook : public ContentAnalytics {
protected:
    void OpenAudioScene() {
        GameObject* scene = GameObject::Create("AudioScene");
        player_ = scene->AddComponent<AudioControllerClass>();
        analytics_ = scene->AddComponent<ZorlaContentAnalytics_Audio>();
    }

    // The player opens an episode and plays it.
    void PlayEpisode(const std::string& name) {
        // Ready comes before play because it alone carries the episode's name; the play event has
        // no argument.
        player_->OnAudioTrackReady.Invoke(name);
        player_->OnAudioTrackPlay.Invoke();
    }

    AudioControllerClass* player_ = nullptr;
    ZorlaContentAnalytics_Audio* analytics_ = nullptr;
};

TEST_F(AudioBook, EachEpisodeSendsAStartWithTheAudioParameters) {
    AddStoryModel();  // the base step still does nothing for an audio book
    auto bundle = SelectBundle("Audio");
    // Index 2 is the third episode, the same one that is played below, so the bundle and the
    // player agree on sub_content_name.
    bundle->customData.AudioEpisodeIndex = 2;
    QXBackgroundAudio::SetReportedDuration(95000);
    OpenAudioScene();
    Frames(1);
    // Unlike a picture book, an audio book sends no start in its first frame; it waits for the
    // player's events.
    EXPECT_TRUE(Sent().empty()) << "nothing before an episode starts";

    PlayEpisode("Episode Three");
    EXPECT_EQ(ZorlaContentAnalytics::currentSubContentName, "Episode Three");
    const std::vector<json> started = SentNamed("Content Start");
    ASSERT_EQ(started.size(), 1u);
    // The start type is the four-letter text "null", not a JSON null. The length is an integer
    // here, and the audio builder adds no Content Source, so the object ends with resume.
    EXPECT_EQ(started[0], (json{{"content_start_type", "null"},
                                {"MediaType", "Audio"},
                                {"ContentName", "The Kind Fox"},
                                {"ContentType", "Audio"},
                                {"category_name", "Animals"},
                                {"content_length", 95000},
                                {"sub_content_name", "Episode Three"},
                                {"resume", false}}));
}

TEST_F(AudioBook, PausedTimeIsNotCountedAndEachEpisodeIsTimedAlone) {
    SelectBundle("Audio");
    OpenAudioScene();
    Frames(1);

    PlayEpisode("Episode One");
    Seconds(10);
    player_->OnAudioTrackPause.Invoke();
    Seconds(60);
    // The same play event begins an episode and continues a paused one. Here it must only restart
    // the clock: the title list below has one start per episode, not two for the first.
    player_->OnAudioTrackPlay.Invoke();
    Seconds(5);
    player_->OnAudioTrackFinished.Invoke();

    PlayEpisode("Episode Two");
    Seconds(3);
    player_->OnAudioTrackFinished.Invoke();

    EXPECT_EQ(SentTitles(),
              (std::vector<std::string>{"Content Start", "Content Finish", "Content Start", "Content Finish"}));
    const std::vector<json> finished = SentNamed("Content Finish");
    // 10 seconds before the pause and 5 after it make 15; the 60 paused seconds are left out.
    EXPECT_NEAR(finished[0]["Content Duration"].get<double>(), 15.0, 2 * kFrame);
    // 3 and not 18, so the second episode started from zero.
    EXPECT_NEAR(finished[1]["Content Duration"].get<double>(), 3.0, 2 * kFrame);
    EXPECT_EQ(finished[0]["content_length"], -1) << "no duration reported by the background audio";
}

TEST_F(AudioBook, ANonAudioSelectionListensToNothing) {
    SelectBundle("Picture");
    OpenAudioScene();
    Frames(1);
    // Whether to listen is settled by the first frame from the selected class name, so the audio
    // events never reach this component.
    EXPECT_EQ(player_->OnAudioTrackReady.Count(), 0u);
    player_->OnAudioTrackReady.Invoke("Episode One");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AudioBook, ADestroyedComponentLeavesThePlayer) {
    SelectBundle("Audio");
    OpenAudioScene();
    Frames(1);
    // Checks that the component was listening to begin with; otherwise the zero below would prove
    // nothing.
    ASSERT_EQ(player_->OnAudioTrackFinished.Count(), 1u);
    engine::Object::Destroy(analytics_);
    Frames(1);
    // The counts cannot be negative, so a sum of zero means that each of the four events has lost
    // its listener.
    EXPECT_EQ(player_->OnAudioTrackReady.Count() + player_->OnAudioTrackFinished.Count() +
                  player_->OnAudioTrackPause.Count() + player_->OnAudioTrackPlay.Count(),
              0u);
    PlayEpisode("Episode One");
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
