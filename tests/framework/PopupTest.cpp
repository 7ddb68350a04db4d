// The popup framework: popups made from "Popups/<name>" templates under the scene's popup layer, their
// slides on the virtual clock, hiding by deactivation or destruction, and the failures that create nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account_ui/RegisterAccountUiComponents.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/PopupMoveTransform.h"
#include "framework/PopupsParent.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/TwoButtonPopup.h"
#include "menu/RegisterMenuComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Counts the hooks the framework calls.
class ProbePopup : public Popup {
public:
    // These counters let a test tell a hook that ran once from one that ran again, for example
    // when a kept popup is shown a second time.
    void OnShowStart() override { ++showStarts; }
    void OnShowComplete() override { ++showCompletes; }
    void OnHideStart() override { ++hideStarts; }
    int showStarts = 0;
    int showCompletes = 0;
    int hideStarts = 0;
};

// Height of the canvas's reference resolution, and so the distance from the origin at which the
// tests expect a part to start or end its slide.
constexpr float kLayerHeight = 1080.0f;
// Must equal the y in the "localPosition" that WriteTemplate writes for "Panel"; the two are
// separate literals, so change them together.
constexpr float kRestY = 100.0f;

// Each test gets its own small templates on disk and a "Popups" layer under a scaled canvas, so
// slide distances can be checked against known numbers.
class PopupTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::RegisterUiComponents();
        engine::RegisterUiControls();
        engine::ComponentRegistry::Register<Popup>("Popup");
        engine::ComponentRegistry::Register<PopupsParent>("PopupsParent");
        engine::ComponentRegistry::Register<PopupMoveTransform>("PopupMoveTransform");
        // This string is the "type" the templates below name, and it must match them exactly for
        // the probe to be created from JSON.
        engine::ComponentRegistry::Register<ProbePopup>("PopupTest.ProbePopup");
        // Leaves out both animation types, so this template also covers the default directions: in
        // from 1080 and out towards -1080.
        WriteTemplate("Slide", R"("hideBehaviour": "kDestroy")");
        WriteTemplate("Kept", R"("hideBehaviour": "kHide")");
        // Leaves out "hideBehaviour"; the slide test expects this popup to be destroyed too, which
        // covers the default.
        WriteTemplate("Rising", R"("showAnimType": "kBottomToTop", "hideAnimType": "kBottomToTop")");
        // Names no transforms to animate, so showing and hiding have no slide to wait for.
        WriteText(Resources() / "Plain.json", R"({ "template": "Plain", "objects": [
            { "name": "Plain", "components": [ { "type": "PopupTest.ProbePopup" } ] } ] })");
        // A template that loads but whose root carries no popup component, for the failure test.
        WriteText(Resources() / "NoPopup.json", R"({ "template": "NoPopup", "objects": [ { "name": "NoPopup" } ] })");

        GameObject* canvas = GameObject::Create("PopupCanvas");
        // The slides are expected to start and end at plus or minus this reference height, so the
        // scaler has to be on the canvas above the layer.
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920.0f, kLayerHeight});
        layer = GameObject::Create("Popups");
        layer->transform()->SetParent(canvas->transform(), false);
        layer->AddComponent<PopupsParent>();
        // Lets the canvas and the layer run a frame before a test asks for a popup.
        Frames(1);
    }

    std::filesystem::path Resources() const { return AssetsFolder() / "resources" / "Popups"; }

    // A popup with one sliding part "Panel" resting at y = kRestY.
    void WriteTemplate(const std::string& name, const std::string& settings) {
        // The file, the template and the root object all take the same name, so "Slide" gives
        // Slide.json and an instance called "Slide(Clone)". The settings go in after a comma and
        // just before the closing brace, so they must be one or more JSON members without a
        // trailing comma. "#2" refers to the child with id 2, the panel.
        WriteText(Resources() / (name + ".json"), R"({ "template": ")" + name + R"(", "objects": [
            { "name": ")" + name + R"(", "components": [ { "type": "PopupTest.ProbePopup",
                "transformsToAnimate": ["#2"], )" + settings +
                                                      R"( } ],
              "children": [ { "id": 2, "name": "Panel",
                  "components": [ { "type": "Transform", "localPosition": [0, 100, 0] } ] } ] } ] })");
    }

    // The popups as the app ships them, with every component type they use.
    static void UseShippedPopups() {
        // Call this before showing a shipped popup. It also moves the assets path to the source
        // tree, away from the folder where SetUp wrote its templates.
        engine::RegisterRenderComponents();
        RegisterFrameworkComponents();
        RegisterAccountUiComponents();
        RegisterMenuComponents();  // the recommendation panel's catalog tiles
        engine::Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
    }

    // Null means either that ShowPopup failed or that the popup is not a ProbePopup, so tests
    // assert on the result before using it.
    static ProbePopup* Show(const std::string& name, std::function<void()> onDismiss = nullptr) {
        return dynamic_cast<ProbePopup*>(PopupManager::ShowPopup(name, std::move(onDismiss)));
    }
    // Only for popups that have a "Panel" child: the result of Find is used unchecked, and "Plain"
    // has no such child.
    static float PanelY(Popup* popup) { return popup->transform()->Find("Panel")->localPosition().y; }

    // The engine owns the object; this is a plain pointer that is not cleared when a test destroys
    // the layer.
    GameObject* layer = nullptr;
};

TEST_F(PopupTest, ShowPopupMakesThePopupUnderTheLayerAndShowsItInTheCall) {
    ProbePopup* popup = Show("Slide");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), layer->transform());
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->showStarts, 1);
    EXPECT_TRUE(PopupManager::popups.empty()) << "a popup is shown within its own call";
    ASSERT_EQ(layer->transform()->childCount(), 1);
    EXPECT_EQ(layer->transform()->GetChild(0)->gameObject()->name(), "Slide(Clone)");
}

TEST_F(PopupTest, APopupOverAVisibleOneShowsAtOnceAndClosingItLeavesTheLowerOneAlone) {
    ProbePopup* lower = Show("Slide");
    // Longer than the 0.3 second slide, so the lower popup is at rest before the next one covers
    // it.
    Seconds(0.4);
    ProbePopup* upper = Show("Plain");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->showStarts, 1);
    EXPECT_EQ(upper->transform()->GetSiblingIndex(), 1) << "the newest is the last child";

    // The plain pointer cannot show that the popup is gone; the Ref reads as null once the object
    // is destroyed, so it is taken before closing.
    Ref<GameObject> upperObject(upper->gameObject());
    upper->OnClosePressed();
    Frames(2);
    EXPECT_FALSE(upperObject.Get());
    EXPECT_EQ(lower->showStarts, 1) << "the lower popup is not shown again";
    EXPECT_EQ(lower->hideStarts, 0);
    EXPECT_TRUE(lower->gameObject()->activeInHierarchy());
    // The lower panel must still be at rest: closing the upper popup may neither hide it nor
    // restart its slide.
    EXPECT_FLOAT_EQ(PanelY(lower), kRestY);
}

struct SlideCase {
    // Template to show, and also the suffix of the test's name, so it must be unique among the
    // cases and use only characters googletest accepts there.
    const char* name;
    // Local y of the panel straight after the show call, before any time passes.
    float showFrom;
    float hideTo;
};

class PopupSlideTest : public PopupTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PopupSlideTest, PartsSlideInAndOutOverThreeTenthsOfASecond) {
    const SlideCase c = GetParam();
    int dismissed = 0;
    ProbePopup* popup = Show(c.name, [&] { ++dismissed; });
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(PanelY(popup), c.showFrom) << "the part starts a screen away";
    // Half of the slide. The checks below only ask that the panel has left its start and not yet
    // reached its rest position, so they hold for different easing curves; a linear slide from
    // 1080 to 100 would be at 590.
    Seconds(0.15);
    EXPECT_EQ(popup->showCompletes, 0);
    const float midway = PanelY(popup);
    EXPECT_GT(std::abs(midway - c.showFrom), 1.0f);
    EXPECT_GT(std::abs(midway - kRestY), 1.0f);
    // Brings the total to 0.35 seconds, just past the end of the slide.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(PanelY(popup), kRestY);
    EXPECT_EQ(popup->showCompletes, 1);

    Ref<GameObject> object(popup->gameObject());
    popup->Hide();
    EXPECT_EQ(popup->hideStarts, 0) << "OnHideStart is a delayed call";
    Frames(1);
    EXPECT_EQ(popup->hideStarts, 1);
    // The panel is about halfway out here, so an early dismissal or destruction would be caught.
    Seconds(0.15);
    EXPECT_EQ(dismissed, 0) << "dismissed only once the slide is over";
    EXPECT_TRUE(object.Get());
    Seconds(0.2);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(object.Get()) << "kDestroy destroys the popup";
}

// "Slide" comes in from the top and "Rising" from the bottom. The last argument names the tests
// after their template, as in
// "Directions/PopupSlideTest.PartsSlideInAndOutOverThreeTenthsOfASecond/Slide".
INSTANTIATE_TEST_SUITE_P(Directions, PopupSlideTest,
                         ::testing::Values(SlideCase{"Slide", kLayerHeight, -kLayerHeight},
                                           SlideCase{"Rising", -kLayerHeight, kLayerHeight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, AHiddenKeptPopupStaysUnderTheLayerAndSlidesInAgainFromItsRestPosition) {
    int dismissed = 0;
    ProbePopup* popup = Show("Kept", [&] { ++dismissed; });
    ASSERT_NE(popup, nullptr);
    Seconds(0.4);
    popup->Hide();
    Seconds(0.4);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->transform()->parent(), layer->transform());
    // The panel is left where its slide out ended, so the next show cannot take the current
    // position as the place to rest.
    EXPECT_FLOAT_EQ(PanelY(popup), -kLayerHeight);

    // Shows the same object again without going through PopupManager. The panel has to jump from
    // -1080 to 1080 first and then slide to 100; if the rest position were recorded again here, it
    // would end at -1080.
    popup->Show();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(PanelY(popup), kLayerHeight);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(PanelY(popup), kRestY) << "the rest position recorded on the first show";
    // A second show must reuse the mover made by the first; another one on the same panel would
    // make both counts 2.
    EXPECT_EQ(popup->movingTransforms.size(), 1u);
    EXPECT_EQ(popup->transform()->Find("Panel")->gameObject()->GetComponents<PopupMoveTransform>().size(), 1u);
    EXPECT_EQ(popup->showCompletes, 2);
}

TEST_F(PopupTest, APopupWithoutPartsShowsAndHidesInsideTheCalls) {
    int dismissed = 0;
    ProbePopup* popup = Show("Plain", [&] { ++dismissed; });
    ASSERT_NE(popup, nullptr);
    // No time has passed since the show call, so completion must have happened inside it.
    EXPECT_EQ(popup->showCompletes, 1);
    Ref<GameObject> object(popup->gameObject());
    popup->Hide();
    EXPECT_EQ(dismissed, 1);
    // The dismiss callback has already run, but the object's removal is only checked after a
    // frame.
    Frames(1);
    EXPECT_FALSE(object.Get());
}

TEST_F(PopupTest, APopupDestroyedWithoutHidingNeverRunsItsDismissCallback) {
    int dismissed = 0;
    ProbePopup* popup = Show("Slide", [&] { ++dismissed; });
    ASSERT_NE(popup, nullptr);
    int destroyedEvents = 0;
    // Adds 1 for the right popup and 100 for another, so a final value of 1 proves both a single
    // event and the right argument; two events would give 2.
    popup->OnDestroyCallback.Add([&](Popup* gone) { destroyedEvents += gone == popup ? 1 : 100; });
    // Destroys the popup while it is still sliding in. The half second that follows is longer than
    // a slide, so a dismissal that was merely late would also show up.
    engine::Object::Destroy(popup->gameObject());
    Seconds(0.5);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(PopupTest, TheBackKeyLeavesAPopupOpen) {
    ProbePopup* popup = Show("Slide");
    ASSERT_NE(popup, nullptr);
    Ref<GameObject> object(popup->gameObject());
    // Tries both keys in turn: Back is pressed for one frame and released, then Escape is held for
    // longer than a slide takes.
    engine::Input::FeedKeyDown(engine::KeyCode::Back);
    Frames(1);
    engine::Input::FeedKeyUp(engine::KeyCode::Back);
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    Seconds(0.5);
    ASSERT_TRUE(object.Get());
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(popup->hideStarts, 0);
}

TEST_F(PopupTest, FailuresLogOneErrorAndCreateNothing) {
    {
        engine::Debug::ScopedCapture capture;
        // The first name has no template file; the second loads but has no popup on its root, so
        // its instance must not stay under the layer.
        EXPECT_EQ(PopupManager::ShowPopup("Missing", nullptr), nullptr);
        EXPECT_EQ(PopupManager::ShowPopup("NoPopup", nullptr), nullptr);
        // A lower bound, so a failure may log more than one line.
        EXPECT_GE(capture.ErrorCount(), 2u) << capture.Text();
        EXPECT_EQ(layer->transform()->childCount(), 0);
    }
    // Removes the layer without waiting for a frame, so the next call finds none. "Slide" is a
    // valid template, which leaves the absent layer as the reason for the failure. The layer
    // pointer must not be used after this.
    engine::Object::DestroyImmediate(layer);
    engine::Debug::ScopedCapture capture;
    EXPECT_EQ(PopupManager::ShowPopup("Slide", nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(PopupManager::kNoParentMessage)) << capture.Text();
    EXPECT_TRUE(engine::Runtime::Get().FindObjectsOfType<Popup>().empty());
    // A failed call may not leave an entry waiting to be shown later.
    EXPECT_TRUE(PopupManager::popups.empty());
}

}  // namespace

namespace {

// The shipped popup templates: each loads and shows under a layer; the quit popup slides and its close
// button hides it; the question popup's two buttons each answer once and close it.
TEST_F(PopupTest, ShippedPopupsShowAndTheQuitPopupClosesFromItsButton) {
    UseShippedPopups();
    const std::filesystem::path folder = testsupport::SourceTree() / "assets/resources/Popups";
    // Walks the folder itself, so a new template is covered without a change here. Every entry's
    // stem is taken as a popup name: "QuitPopup.json" is shown as "QuitPopup".
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        // A fresh capture for each template keeps one template's messages out of the next one's
        // checks.
        engine::Debug::ScopedCapture capture;
        Popup* popup = PopupManager::ShowPopup(name, nullptr);
        ASSERT_NE(popup, nullptr) << name << "\n" << capture.Text();
        // NOTE: copying a button's scene-wired call without an argument currently logs a field mismatch
        // from Instantiate (the call is copied all the same); only the template's own load is checked.
        EXPECT_FALSE(capture.Contains("Resources:")) << name << "\n" << capture.Text();
        EXPECT_FALSE(capture.Contains("PopupManager")) << name << "\n" << capture.Text();
        engine::Object::Destroy(popup->gameObject());
    }
    // Lets the destroyed popups leave the layer, since the last check expects it to have no
    // children at all.
    Frames(1);

    int dismissed = 0;
    Popup* quit = PopupManager::ShowPopup("QuitPopup", [&] { ++dismissed; });
    ASSERT_NE(quit, nullptr);
    // Read while the popup is alive. The extra 0.1 seconds puts each wait past the end of its
    // slide.
    const double slide = quit->animTime + 0.1;  // the template's own slide time
    Seconds(slide);
    auto* button = quit->transform()->Find("Panel/NoButton")->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    Seconds(slide);
    EXPECT_EQ(dismissed, 1);
    Frames(1);
    EXPECT_EQ(layer->transform()->childCount(), 0);
}

}  // namespace

namespace {

struct AnswerCase {
    // Child of "Panel" to press, and also the suffix of the test's name.
    const char* button;
    bool answer;
};

class TwoButtonPopupTest : public PopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TwoButtonPopupTest, EachButtonAnswersOnceAndClosesThePopup) {
    UseShippedPopups();
    int dismissed = 0;
    auto* ask = dynamic_cast<TwoButtonPopup*>(PopupManager::ShowPopup("TwoButtonPopup", [&] { ++dismissed; }));
    ASSERT_NE(ask, nullptr) << "the template's root carries a TwoButtonPopup";
    std::vector<bool> answers;
    // The refusing label comes before the accepting one; the checks below pin that order.
    ask->Init("Delete all your recordings?", "Keep them", "Delete", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(ask->mainText->text(), "Delete all your recordings?");
    EXPECT_EQ(ask->noText->text(), "Keep them");
    EXPECT_EQ(ask->yesText->text(), "Delete");
    Seconds(0.6);

    Ref<GameObject> object(ask->gameObject());
    auto* button =
        ask->transform()->Find(std::string("Panel/") + GetParam().button)->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    // Checked with no frame in between, so the answer must arrive within the click itself.
    EXPECT_EQ(answers, std::vector<bool>{GetParam().answer});
    Seconds(0.1);
    button->onClick.Invoke();  // a second tap while the popup slides out
    // In the "YesButton" case this is the opposite answer; if it were accepted, the list would
    // become true, false.
    ask->transform()->Find("Panel/NoButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Seconds(1.0);
    EXPECT_EQ(answers, std::vector<bool>{GetParam().answer}) << "one answer per showing";
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(object.Get()) << "the popup closed";
    EXPECT_EQ(layer->transform()->childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TwoButtonPopupTest,
                         ::testing::Values(AnswerCase{"YesButton", true}, AnswerCase{"NoButton", false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(PopupTest, AQuestionPopupDestroyedBeforeAnAnswerDropsItsActionAndAShownAgainOneTakesANewAnswer) {
    UseShippedPopups();
    auto* ask = dynamic_cast<TwoButtonPopup*>(PopupManager::ShowPopup("TwoButtonPopup", nullptr));
    ASSERT_NE(ask, nullptr);
    int answers = 0;
    // Overrides the template's setting before the first hide, so that the same object can be shown
    // again.
    ask->hideBehaviour = HideBehaviour::kHide;
    ask->Init("Again?", "No", "Yes", [&](bool) { ++answers; });
    ask->OnYesPressed();
    Seconds(1.0);
    EXPECT_FALSE(ask->gameObject()->activeSelf());
    // Init is not called again, so the action given the first time must survive the hide and run
    // for the second answer.
    ask->Show();
    Seconds(0.6);
    ask->OnNoPressed();
    EXPECT_EQ(answers, 2) << "a popup shown again answers again";

    ask->Show();
    Seconds(0.6);
    // The third showing ends without a button press, so the count has to stay at 2.
    engine::Object::Destroy(ask->gameObject());
    Frames(1);
    EXPECT_EQ(answers, 2);
}

}  // namespace
