// The in-story overlay: its controls by content type, its play, stop, duration and end events, the replay
// hook of the two replay scenes, its home button; and the story base's shine settings and the picture-story
// controller that live beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "menu/BackToHome.h"
#include "menu/StaticDataSaveAndFetch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/book/PageCurlBook.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShineEffect.h"
#include "story/HomeButton.h"
#include "story/InGameScreen.h"
#include "story/NavButtonUI.h"
#include "story/PictureStoryController.h"
#include "story/StoriesSoundManagerScript.h"
#include "tests/story/StoryFixture.h"

namespace {

using json = nlohmann::json;

// Reads the analytics log back as one parsed JSON object per line. If no event has been written
// and the file does not exist, the stream fails to open, the loop is skipped and the result is
// empty, so a test can expect "no events" without creating the file first.
std::vector<json> Sent() {
    std::vector<json> records;
    std::ifstream in(engine::LocalAnalytics::FilePath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) records.push_back(json::parse(line));
    return records;
}

// Filters on the event title and hands back just the properties objects, in the order they were
// logged. The file is read again on every call, so the result is a snapshot of that moment, and
// moving out of the records is fine because they belong to this call's own Sent() result.
std::vector<json> SentNamed(const std::string& title) {
    std::vector<json> named;
    for (json& record : Sent())
        if (record["event"] == title) named.push_back(std::move(record["properties"]));
    return named;
}

class Overlay : public storytest::StoryFixture {
protected:
    // The base set-up goes first; the temp folder and a fresh account are then put on top of it,
    // before a test body adds its overlay.
    void SetUp() override {
        StoryFixture::SetUp();
        engine::Application::SetPersistentDataPath(folder_.path());
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    }

    // Adds the analytics client to the base reset. The table test calls this between rows, so
    // client state from one row does not carry into the next.
    void ResetAll() override {
        StoryFixture::ResetAll();
        engine::AnalyticsClient::ResetForTests();
    }

    // An overlay with its seven controls (all shown) and a disabled aspect fitter, woken with the bundle
    // selected at the time.
    InGameScreen* AddOverlay() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        engine::GameObject* object = engine::GameObject::Create("InGameScreen");
        // The object stays inactive while it is put together, so the overlay wakes at the
        // SetActive(true) below, with its fitter and all seven controls already assigned.
        // Activating it earlier would wake it with empty references.
        object->SetActive(false);
        object->transform()->SetParent(canvas->transform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchors of 0.2 and 0.8 and an offset of 10 differ from the stretched values 0, 1 and 0
        // that the table test looks for, so a stretched rect can only be the overlay's doing.
        rect->SetAnchorMin({0.2f, 0.2f});
        rect->SetAnchorMax({0.8f, 0.8f});
        rect->SetOffsetMin({10.0f, 10.0f});
        auto* fitter = object->AddComponent<engine::AspectRatioFitter>();
        // Starts off, so an enabled fitter in the Picture row shows that the overlay switched it
        // on.
        fitter->SetEnabled(false);
        auto* overlay = object->AddComponent<InGameScreen>();
        overlay->aspectRatioFitter = engine::Ref<engine::AspectRatioFitter>(fitter);
        // Controls() returns pointers to the overlay's own reference fields, so assigning through
        // the pointer fills the field itself. The children are left active, which makes every
        // hidden control in a test a change made by the overlay.
        for (auto* control : Controls(overlay)) {
            engine::GameObject* child = engine::GameObject::Create("Control");
            child->transform()->SetParent(object->transform(), false);
            *control = engine::Ref<engine::GameObject>(child);
        }
        object->SetActive(true);
        return overlay;
    }

    // home, back, narration, backward, forward, tap area, magnifier
    static std::vector<engine::Ref<engine::GameObject>*> Controls(InGameScreen* overlay) {
        // This order is the order of the flags in the table test's "shown" column; change both
        // together or the rows will check the wrong controls.
        return {&overlay->homeButton,   &overlay->backButton,  &overlay->voiceToggleButton, &overlay->backwardButton,
                &overlay->forwrdButton, &overlay->tapableArea, &overlay->mangnifyingUI};
    }

    testsupport::TempFolder folder_{"overlay"};
};

TEST_F(Overlay, ShowsTheControlsOfTheOpenTitlesType) {
    struct Row {
        const char* type;
        std::vector<bool> shown;  // home, back, narration, backward, forward, tap area, magnifier
        bool fitterEnabled;
        bool stretched;
    };
    // Games and Interactive share one layout, Picture alone turns the fitter on, Audio alone
    // stretches the rect, and Video hides all seven controls.
    const std::vector<Row> rows = {
        {"Games", {true, false, false, true, true, false, false}, false, false},
        {"Interactive", {true, false, false, true, true, false, false}, false, false},
        {"Picture", {true, false, true, false, false, true, true}, true, false},  // tap area, magnifier as authored
        {"Audio", {true, true, false, false, false, false, false}, false, true},
        {"Video", {false, false, false, false, false, false, false}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Every row starts over: reset, clock, selection, and the overlay last, because it picks
        // its layout from the bundle that is selected when it wakes.
        ResetAll();
        StartClock();
        SelectBundle(row.type, "Pip");
        InGameScreen* overlay = AddOverlay();
        Frames(1);
        std::vector<bool> shown;
        // activeSelf reads the control's own switch, so the state of its parents does not colour
        // the result.
        for (auto* control : Controls(overlay)) shown.push_back(control->Get()->activeSelf());
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(overlay->aspectRatioFitter.Get()->enabled(), row.fitterEnabled);
        auto* rect = dynamic_cast<engine::RectTransform*>(overlay->transform());
        // Tests the x parts only. The authored rect gives 0.2, 0.8 and 10 here, so the comparison
        // is false unless the overlay has stretched it.
        EXPECT_EQ(rect->anchorMin().x == 0.0f && rect->anchorMax().x == 1.0f && rect->offsetMin().x == 0.0f,
                  row.stretched);
    }
}

// With no bundle there is no content type to choose a layout by, yet the overlay must still
// publish itself as the current instance.
TEST_F(Overlay, WithoutASelectedBundleTheControlsStayAsAuthoredAndNoPlayIsReported) {
    InGameScreen* overlay = AddOverlay();
    Frames(1);
    for (auto* control : Controls(overlay)) EXPECT_TRUE(control->Get()->activeSelf());
    EXPECT_TRUE(SentNamed("book_play").empty());
    EXPECT_EQ(InGameScreen::instance.Get(), overlay);
}

TEST_F(Overlay, ReportsThePlayOnceAndTheStopDurationAndEndWhenDestroyed) {
    auto bundle = SelectBundle("Interactive", "Pip", "Animals");
    bundle->displayName = "Pip Plants a Seed";
    InGameScreen* overlay = AddOverlay();
    // Five seconds run many frames, so finding a single play event below shows that it is not sent
    // per frame.
    Seconds(5);
    const std::vector<json> plays = SentNamed("book_play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["book_name"], "Pip Plants a Seed");
    EXPECT_EQ(plays[0]["book_type"], "Interactive");
    EXPECT_TRUE(SentNamed("Content Stop").empty());
    EXPECT_TRUE(SentNamed("book_end").empty());

    // Copied out before the overlay is destroyed, since the pointer must not be used afterwards.
    // The stop event is compared with this counted value and not with a flat 5, because the count
    // may be off by part of a frame.
    const float counted = overlay->currentStoryDuration;
    EXPECT_NEAR(counted, 5.0, 0.1) << "it counts every frame from 0";
    engine::Object::DestroyImmediate(overlay->gameObject());
    EXPECT_FALSE(InGameScreen::instance.Get());
    const std::vector<json> stops = SentNamed("Content Stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0]["Content Duration"].get<double>(), counted, 1e-4);
    EXPECT_EQ(stops[0]["ContentName"], "Pip Plants a Seed");
    EXPECT_EQ(stops[0]["category_name"], "Animals");
    EXPECT_EQ(stops[0]["sub_content_name"], "Pip Plants a Seed");
    EXPECT_EQ(stops[0]["resume"], true);
    EXPECT_EQ(stops[0]["Content Source"], "Synopsis Scene");
    ASSERT_EQ(SentNamed("book_duration").size(), 1u);
    // Compared exactly with 5.0, while the Content Duration above is allowed the small error of a
    // float written as text.
    EXPECT_EQ(SentNamed("book_duration")[0]["-book duration"], 5.0);
    ASSERT_EQ(SentNamed("book_end").size(), 1u);
    EXPECT_EQ(SentNamed("book_end")[0]["book_type"], "Interactive");
    // Still one after the overlay has gone: closing reports the stop, duration and end but does
    // not repeat the play.
    EXPECT_EQ(SentNamed("book_play").size(), 1u);
}

TEST_F(Overlay, TheStopParametersComeInTheirOrder) {
    SelectBundle("Picture", "Pip", "Animals");
    InGameScreen* overlay = AddOverlay();
    AnalyticsEvent event("Content Stop");
    // The caller's own parameter goes in first and BasicParamters adds its seven behind it, so the
    // duration leads the list. The keys are read from the event itself because a parsed JSON
    // object sorts its keys and would lose the order.
    event.Add({"Content Duration", 1.0f});
    std::vector<std::string> keys;
    for (const auto& parameter : overlay->BasicParamters(event).Paramters) keys.push_back(parameter.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Content Duration", "ContentName", "ContentType", "category_name",
                                              "content_length", "sub_content_name", "resume", "Content Source"}));
}

TEST_F(Overlay, ClosingAVideoOrAudioBookSendsNoStopAndNoBookEvents) {
    for (const char* type : {"Video", "Audio"}) {
        SCOPED_TRACE(type);
        SelectBundle(type, "Pip");
        InGameScreen* overlay = AddOverlay();
        Frames(3);
        engine::Object::DestroyImmediate(overlay->gameObject());
        // Looks at the whole log, so a play event sent during the three frames would fail this
        // too. Nothing is cleared between the two types, and the Audio pass therefore also covers
        // what the Video pass left.
        EXPECT_TRUE(Sent().empty()) << Sent().size() << " events sent";
    }
}

TEST_F(Overlay, TheDomeGameReplaysThroughTheSynopsisOnlyWhileItsOverlayLives) {
    // The title is named after the dome scene itself; the overlay takes its SceneName from the
    // selection and hooks the replay on that match.
    SelectBundle("Games", InGameScreen::kDomeScene);
    InGameScreen* overlay = AddOverlay();
    Frames(1);
    EXPECT_EQ(overlay->SceneName, InGameScreen::kDomeScene);
    RecommendationPanelScript::ReplayPressed.Invoke();
    EXPECT_TRUE(InGameScreen::shouldReplay);

    // The flag is static and outlives the overlay. It is put back by hand so that the last check
    // can tell whether the second Invoke set it again.
    InGameScreen::shouldReplay = false;
    engine::Object::DestroyImmediate(overlay->gameObject());
    // The overlay must take its listener off the static event when it is destroyed, or a later
    // replay would call into an object that no longer exists.
    EXPECT_EQ(RecommendationPanelScript::ReplayPressed.Count(), 0u);
    RecommendationPanelScript::ReplayPressed.Invoke();
    EXPECT_FALSE(InGameScreen::shouldReplay);
}

TEST_F(Overlay, OtherScenesDoNotHookTheReplay) {
    // Same type as the dome game but another name, which shows that the scene name and not the
    // type decides the hook.
    SelectBundle("Games", "Pip");
    AddOverlay();
    Frames(1);
    RecommendationPanelScript::ReplayPressed.Invoke();
    EXPECT_FALSE(InGameScreen::shouldReplay);
}

TEST_F(Overlay, TheHomeButtonTellsTheHomeListenersAndMarksTheWayOut) {
    DataControllerSynopsisScene::isSynopsisPage = true;
    int heard = 0;
    BackToHome::homeButtonPressed.Add([&heard] { ++heard; });
    auto* first = engine::GameObject::Create("Home")->AddComponent<HomeButton>();
    auto* second = engine::GameObject::Create("Home2")->AddComponent<HomeButton>();
    EXPECT_EQ(HomeButton::instance.Get(), first) << "the first one that woke";
    // Pressed on the second button, which is not the published instance, to show that any home
    // button can lead out.
    second->ReturnToMenu();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(StaticDataSaveAndFetch::isHomeBtnPressed);
    EXPECT_FALSE(DataControllerSynopsisScene::isSynopsisPage);

    // The listener list is static and shared. Destroying the second button empties it even though
    // the first is still alive, so a listener that must survive has to be added again afterwards.
    HomeButton::OnButtonClickDone.Add([] {});
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(HomeButton::OnButtonClickDone.Count(), 0u) << "cleared whenever a home button goes";
    EXPECT_EQ(HomeButton::instance.Get(), first);
}

// ---------------------------------------------------------------- story base and picture-story controller

TEST_F(Overlay, TheStoryBaseCopiesItsShineSettingsIntoAButtonsEffect) {
    auto* effect = engine::GameObject::Create("Forward")->AddComponent<engine::ShineEffect>();
    StoryBase* base = StoryBase::Instance();
    // No settings are assigned yet, so this call takes the path that must leave the effect
    // untouched.
    base->SetupNavUI(effect);
    EXPECT_FLOAT_EQ(effect->duration, 1.2f) << "without settings the effect keeps its own";

    NavButtonUI settings;
    settings.Location = 0.3f;
    settings.Width = 0.5f;
    settings.Rotation = -15.0f;
    settings.Softness = 0.1f;
    settings.Brightness = 0.9f;
    settings.Highlight = 0.7f;
    settings.Play = false;
    settings.Loop = false;
    settings.Duration = 2.5f;
    settings.LoopDelay = 4.0f;
    // The base gets a reference to a local variable. It is cleared at the end of the test, because
    // the singleton may live longer than this function and would then point at a dead object.
    base->navButtonUI = engine::Ref<NavButtonUI>(&settings);
    base->SetupNavUI(effect);
    EXPECT_FLOAT_EQ(effect->location, 0.3f);
    EXPECT_FLOAT_EQ(effect->width, 0.5f);
    EXPECT_FLOAT_EQ(effect->rotation, -15.0f);
    EXPECT_FLOAT_EQ(effect->softness, 0.1f);
    EXPECT_FLOAT_EQ(effect->brightness, 0.9f);
    EXPECT_FLOAT_EQ(effect->highlight, 0.7f);
    EXPECT_FALSE(effect->play);
    EXPECT_FALSE(effect->loop);
    EXPECT_FLOAT_EQ(effect->duration, 2.5f);
    EXPECT_FLOAT_EQ(effect->loopDelay, 4.0f);
    base->navButtonUI = {};
}

TEST_F(Overlay, APictureStoryGetsTwentyPapersAndPlaysItsClipOnTheStorySoundPlayer) {
    // Nothing links the controller to this player; the controller has to find the story sound
    // player by itself.
    engine::GameObject* player = engine::GameObject::Create("StoriesSound");
    auto* source = player->AddComponent<engine::AudioSource>();
    player->AddComponent<StoriesSoundManagerScript>();
    auto* bookObject = engine::GameObject::Create("Book");
    // Inactive until the book and the clip are assigned, because the controller gives the book its
    // papers as soon as it is activated.
    bookObject->SetActive(false);
    auto* book = bookObject->AddComponent<engine::PageCurlBook>();
    auto* controller = bookObject->AddComponent<PictureStoryController>();
    controller->book = engine::Ref<engine::PageCurlBook>(book);
    // 22050 samples at 22050 per second make one second of sound, long enough to be still playing
    // two frames later.
    controller->audioClip = engine::Ref<engine::AudioClip>(engine::AudioClip::Create("intro", 22050, 1, 22050));
    bookObject->SetActive(true);
    EXPECT_EQ(book->paperCount(), PictureStoryController::kPaperCount);
    // The papers are there straight after activation, but the clip is not started until the frames
    // below have run.
    EXPECT_FALSE(source->isPlaying());
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
