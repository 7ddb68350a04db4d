// The two parents' gates: the swipe gate of the catalog front end (its 20-pixel rule, directions in
// engine screen space from the driver's touches and from SDL's mouse, and the success step's flags) and
// the story menu's number-word gate (the code, the 0.25 s delay, a wrong digit, Show).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/ContentHidePopUpScript.h"
#include "account_ui/ParentalGateScreen.h"
#include "account_ui/Parental_page.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlInputBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;

namespace {

// OpenGate writes these numbers straight into the gate's rand field, so they have to stay equal to
// the direction codes Parental_page works with.
constexpr int kUp = 1, kDown = 2, kRight = 3, kLeft = 4;

// GateScene's builder lays out both gates and keeps raw pointers to them here. A swipe test runs
// in a fixed order: set the static flags that choose the success step, OpenGate, Swipe, then
// Loaded to see which scene came of it. The number-word tests skip the pointer input and call the
// screen's key handler directly.
class ParentalGatesTest : public frameworktest::FrameworkFixture {
protected:
    // The scenes are registered before the first load, because GateScene's content comes from the
    // builder stored by Register. The frames afterwards let the load finish, so the pointers that
    // Build sets are filled before a test body uses them.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetInternetReachability(NetworkReachability::NotReachable);  // nothing to send here
        // Apart from GateScene these are the places a passed gate can lead to. They hold one empty
        // root object, since the tests look at nothing but the name of the active scene.
        for (const char* name : {"GateScene", "ForgetPasswordScene", "ProfileSettings", "HideContent", "HomeScene"})
            Register(name);
        SceneManager::LoadScene("GateScene");
        Frames(2);
    }
    // The flag is static and outlives a test: hiding a title offline turns it on, and without this
    // the next test would start in offline mode.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        OfflineDataManager::UseOfflineData = false;
    }

    // Build indices follow the order of the calls, so GateScene gets 0 and HomeScene gets 4.
    void Register(const std::string& name) {
        SceneSource source;
        source.name = name;
        source.buildIndex = index_++;
        // The name is captured by copy because the builder runs later, when the caller's string is
        // gone. It also captures the fixture, so it must not run after the test object has ended.
        source.build = [this, name](Scene scene) -> Status {
            GameObject* root = GameObject::CreateInScene(name, scene);
            if (name == "GateScene") Build(root);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }

    // The object is created in its parent's scene and gets its RectTransform before transform() is
    // asked for, so the parenting uses the transform it ends up with.
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::CreateInScene(name, parent->scene());
        child->AddComponent<RectTransform>();
        child->transform()->SetParent(parent->transform());
        return child;
    }

    void Build(GameObject* root) {
        // The navigator moves its object to the persistent scene, so it has one of its own.
        GameObject::CreateInScene("Navigator", root->scene())->AddComponent<SceneSwitcher>();
        // The screen's own buttons, one of them hidden.
        GameObject* buttons = Child(root, "Buttons");
        shown_ = Child(buttons, "Settings")->AddComponent<Button>();
        // A button on an inactive object, there to prove that the gate also switches off and
        // restores buttons that are not on screen.
        hidden_ = Child(buttons, "Hidden")->AddComponent<Button>();
        hidden_->gameObject()->SetActive(false);
        // The gate, closed, as a scene places it.
        GameObject* backdrop = Child(root, "ParentalGate");
        // Inactive before its components are added, so the references below are all assigned by
        // the time opening the gate first activates it.
        backdrop->SetActive(false);
        backdrop->AddComponent<Button>();
        GameObject* page = Child(backdrop, "GatePage");
        Text* dialogue = Child(page, "Dialogue")->AddComponent<Text>();
        gate_ = backdrop->AddComponent<Parental_page>();
        gate_->dialogue = Ref<Text>(dialogue);
        // The panel is the very object that carries the Parental_page component, so closing the
        // gate deactivates the gate's own object too.
        gate_->parentalPanel = Ref<GameObject>(backdrop);
        gate_->parentalPage = Ref<GameObject>(page);
        gate_->buttonsParent = Ref<Transform>(buttons->transform());
        // The number-word gate, inactive among the root's children.
        GameObject* numbers = Child(root, "ParentalGateScreen");
        // Left inactive so that the test of Show proves it can find and activate a closed screen.
        numbers->SetActive(false);
        numberGate_ = numbers->AddComponent<ParentalGateScreen>();
        // One word for each digit of the code: the tests set three digits, such as 2, 9 and 0.
        for (int i = 0; i < 3; ++i)
            numberGate_->numberWords.push_back(
                Ref<Text>(Child(numbers, "Word" + std::to_string(i))->AddComponent<Text>()));
    }

    // Opens the swipe gate and sets the direction it asks for.
    void OpenGate(int direction) {
        gate_->OpenParentalPanel();
        Frames(1);
        // Written after opening and a frame, so that a direction chosen while opening cannot
        // replace it. The dialogue may then name another direction than the one asked here, which
        // is why the first test accepts all four lines.
        gate_->rand = direction;
    }
    bool GateOpen() const { return gate_->parentalPanel.Get()->activeSelf(); }

    // A finger's drag by (dx, dy) screen pixels (y up), as the driver's drag feeds it.
    static void Swipe(float dx, float dy) {
        // For a drag of (0, 21) the pointer goes from (400, 300) through (400, 310.5) to (400,
        // 321). The frame after each event lets press, move and release arrive as separate steps.
        const Vector2 from(400, 300);
        Input::FeedPointerDown(0, from);
        Frames(1);
        Input::FeedPointerMove(0, from + Vector2(dx, dy) * 0.5f);
        Frames(1);
        Input::FeedPointerUp(0, from + Vector2(dx, dy));
        Frames(1);
    }

    // A fresh bundle each time, so a hideContent mark set on an earlier title cannot carry over.
    static void Select(const std::string& title) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->displayName = title;
        DataControllerSynopsisScene::catalogBundle = bundle;
    }
    // List and index are set together so that slot 0 is a valid current profile. With no argument
    // hideContent still holds a value, an empty list.
    static void OneChild(std::vector<std::string> hidden = {}) {
        auto child = std::make_shared<PlayerProfile>("Mia", 5, 0);
        child->hideContent = std::move(hidden);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerProfileList = PlayerProfiles{child};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
    }
    // Reads the list without a check, so OneChild has to run first. A profile with no list counts
    // as one that hides nothing.
    static std::vector<std::string> Hidden() {
        return (*PlayerDataManager::PlayerProfileList)[0]->hideContent.value_or(std::vector<std::string>{});
    }
    // The scene the navigator loads next (it settles the orientation first), or "GateScene" when none.
    static std::string Loaded() {
        // The limit of 120 frames turns a missing load into a wrong name in the assertion instead
        // of an endless wait. If another scene is active already, it returns at once.
        for (int frame = 0; frame < 120 && SceneManager::GetActiveScene().name() == "GateScene"; ++frame) Frames(1);
        return SceneManager::GetActiveScene().name();
    }

    int index_ = 0;
    // The scene owns the objects behind these four pointers. They go stale when GateScene is left,
    // and Build sets them again on its next load.
    Parental_page* gate_ = nullptr;
    ParentalGateScreen* numberGate_ = nullptr;
    Button* shown_ = nullptr;
    Button* hidden_ = nullptr;
};

// ---------------------------------------------------------------- the swipe gate

TEST_F(ParentalGatesTest, ASwipeCountsAlongItsMainAxisOnlyBeyondTwentyPixels) {
    struct Case {
        const char* label;
        int asked;
        float dx, dy;
        bool passes;
    };
    // The larger component picks the axis and its sign the direction: (3, -60) is down because 60
    // beats 3. The limit is exclusive, so 20 fails and 21 passes. (40, 40) is well beyond 20 but
    // has no larger axis, so it fails.
    const Case cases[] = {
        {"20 px up does nothing", kUp, 0, 20, false},      {"21 px up passes", kUp, 0, 21, true},
        {"a drag down passes down", kDown, 3, -60, true},  {"21 px right passes", kRight, 21, 5, true},
        {"a drag left passes left", kLeft, -80, 10, true}, {"up when down is asked", kDown, 0, 60, false},
        {"right when up is asked", kUp, 60, 0, false},     {"equal axes do nothing", kUp, 40, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set again in each round because the success step clears it. Its value after the swipe
        // therefore tells whether that step ran.
        DataManager::forgetPassword = true;
        OpenGate(c.asked);
        Swipe(c.dx, c.dy);
        EXPECT_EQ(GateOpen(), !c.passes);
        EXPECT_EQ(DataManager::forgetPassword, !c.passes) << "the success step ran (or did not)";
        if (c.passes) {
            EXPECT_EQ(Loaded(), "ForgetPasswordScene");
        } else {
            const std::string line = gate_->dialogue.Get()->text();
            EXPECT_TRUE(line == "Swipe up to unlock" || line == "Swipe down to unlock" ||
                        line == "Swipe right to unlock" || line == "Swipe left to unlock")
                << line;
        }
        // A passed gate has left GateScene, so gate_ points to an object that is gone. Loading the
        // scene again builds a new gate for the next case; after a failed swipe the old one is
        // still there and closing it is enough.
        if (c.passes) {
            SceneManager::LoadScene("GateScene");
            Frames(2);
        } else {
            gate_->close();
        }
    }
}

TEST_F(ParentalGatesTest, AMouseDragUpwardsOnTheWindowIsASwipeUp) {
    // The height matters for turning rows into upward coordinates: with 720 rows, row 400 lies
    // about 320 from the bottom and row 300 about 420, a move of 100 upwards.
    Screen::SetResolution(1280, 720);
    DataManager::forgetPassword = true;
    OpenGate(kUp);
    // SDL counts y downwards: from row 400 to row 300 is up on the screen.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 640;
    event.button.y = 400;
    SdlInputBridge::Translate(event);
    Frames(1);
    // SDL_Event is a union, so fields of the previous button event would otherwise show through as
    // motion fields.
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 640;
    event.motion.y = 300;
    // The mask says that the left button is held, which makes this motion a drag and not a hover.
    event.motion.state = SDL_BUTTON_LMASK;
    SdlInputBridge::Translate(event);
    Frames(1);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 640;
    event.button.y = 300;
    SdlInputBridge::Translate(event);
    Frames(1);
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(Loaded(), "ForgetPasswordScene");
}

TEST_F(ParentalGatesTest, TheScreensButtonsAreOffWhileTheGateIsOpenAndClosingKeepsTheFlags) {
    // The success step would clear this flag, so finding it still set after closing shows that
    // closing did not run that step.
    DataManager::On_Setting = true;
    OpenGate(kUp);
    EXPECT_FALSE(shown_->enabled());
    EXPECT_FALSE(hidden_->enabled());
    gate_->wrongClick();
    Frames(1);
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(shown_->enabled());
    EXPECT_TRUE(hidden_->enabled());
    EXPECT_TRUE(DataManager::On_Setting);
    // The backdrop's own button closes it too.
    OpenGate(kUp);
    gate_->parentalPanel.Get()->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(DataManager::On_Setting);
}

TEST_F(ParentalGatesTest, SettingsWinOverHidingATitle) {
    OneChild();
    Select("The Lost Kitten");
    // With both flags set, settings decides the scene and no title is hidden, yet the pending hide
    // request is cleared as well, so it cannot fire at a later gate.
    DataManager::On_Setting = true;
    ContentHidePopUpScript::HideObejctcalled = true;
    OpenGate(kUp);
    Swipe(0, 50);
    EXPECT_EQ(Loaded(), "ProfileSettings");
    EXPECT_TRUE(Hidden().empty());
    EXPECT_FALSE(DataControllerSynopsisScene::catalogBundle->hideContent);
    EXPECT_FALSE(ContentHidePopUpScript::HideObejctcalled);
    EXPECT_FALSE(DataManager::On_Setting);
}

TEST_F(ParentalGatesTest, HidingAnAlreadyHiddenTitleAddsNoSecondNameAndStillGoesHome) {
    // The child starts with the title in its list, so an unconditional append would show up as two
    // equal names.
    OneChild({"The Lost Kitten"});
    Select("The Lost Kitten");
    ContentHidePopUpScript::HideObejctcalled = true;
    OpenGate(kRight);
    Swipe(50, 0);
    EXPECT_EQ(Loaded(), "HomeScene");
    EXPECT_EQ(Hidden(), (std::vector<std::string>{"The Lost Kitten"}));
    EXPECT_TRUE(DataControllerSynopsisScene::catalogBundle->hideContent);
    EXPECT_TRUE(DataManager::onAlreadyPopUp);
    EXPECT_TRUE(DataManager::AlreadyHiidenPopup);
}

TEST_F(ParentalGatesTest, OfflineAHiddenTitleIsSavedToTheOfflineCopy) {
    // SetUp made the network unreachable, which is what sends this save to the offline copy on
    // disk.
    OneChild();
    Select("Ramadan Moon");
    ContentHidePopUpScript::HideObejctcalled = true;
    OpenGate(kLeft);
    Swipe(-50, 0);
    EXPECT_EQ(Loaded(), "HomeScene");
    EXPECT_EQ(Hidden(), (std::vector<std::string>{"Ramadan Moon"}));
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    EXPECT_TRUE(std::filesystem::exists(OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY)));
}

TEST_F(ParentalGatesTest, TheAlreadyHiddenPopupsFlagOpensTheHiddenTitles) {
    // This flag beats the hide request. Neither OneChild nor Select is called here, because this
    // path needs no child and no title.
    DataManager::HiddenSettingButton = true;
    ContentHidePopUpScript::HideObejctcalled = true;
    OpenGate(kDown);
    Swipe(0, -50);
    EXPECT_EQ(Loaded(), "HideContent");
    EXPECT_FALSE(DataManager::HiddenSettingButton);
    EXPECT_FALSE(ContentHidePopUpScript::HideObejctcalled);
}

// ---------------------------------------------------------------- the number-word gate

TEST_F(ParentalGatesTest, TheRightDigitsCompleteTheGateAQuarterSecondAfterTheLastKey) {
    // Has to be set before Show, which takes its code from here; the words on screen follow digit
    // by digit.
    ParentalGateScreen::nextDigitsForTests = {2, 9, 0};
    int completed = 0;
    ParentalGateScreen::Show([&] { ++completed; });
    Frames(1);
    ASSERT_TRUE(numberGate_->gameObject()->activeSelf()) << SceneManager::GetActiveScene().name();
    std::vector<std::string> words;
    for (const auto& word : numberGate_->numberWords) words.push_back(word.Get()->text());
    EXPECT_EQ(words, (std::vector<std::string>{"two", "nine", "zero"}));

    numberGate_->OnNumpadPressed(2);
    numberGate_->OnNumpadPressed(9);
    numberGate_->OnNumpadPressed(0);
    // Taken before the extra key, so the delay is measured from the digit that completed the code.
    const double last = Time::time();
    numberGate_->OnNumpadPressed(4);  // after completion: ignored
    EXPECT_TRUE(numberGate_->lockedInput);
    ASSERT_TRUE(StepUntil([&] { return completed > 0; }));
    // The lower bound allows for rounding and the upper one for the length of a frame: with a
    // quarter second, 0.249 up to 0.35 is accepted.
    EXPECT_GE(Time::time() - last, ParentalGateScreen::kCompleteDelaySeconds - 1e-3);
    EXPECT_LT(Time::time() - last, ParentalGateScreen::kCompleteDelaySeconds + 0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(numberGate_->gameObject()->activeSelf()) << "the gate stays open after success";
}

TEST_F(ParentalGatesTest, AWrongDigitStartsTheSameCodeAgain) {
    ParentalGateScreen::nextDigitsForTests = {2, 9, 0};
    // The empty callback is enough, as the code is not completed in this test.
    ParentalGateScreen::Show({});
    Frames(1);
    Text* two = numberGate_->numberWords[0].Get();
    numberGate_->OnNumpadPressed(2);
    EXPECT_EQ(two->color(), numberGate_->correctColour);
    // The expected digit is 9, so 5 is wrong: the index falls from 1 to 0 and the first word loses
    // its colour. The text stays the same, so typing 2 again brings the index back to 1.
    numberGate_->OnNumpadPressed(5);
    EXPECT_EQ(two->color(), numberGate_->defaultColour);
    EXPECT_EQ(numberGate_->numberWordIndex, 0);
    EXPECT_EQ(two->text(), "two");
    numberGate_->OnNumpadPressed(2);
    EXPECT_EQ(numberGate_->numberWordIndex, 1);
}

}  // namespace
