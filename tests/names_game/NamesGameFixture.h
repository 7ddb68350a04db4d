/*
 * Builds a small names-game shell in code and steps it frame by frame, so tests can wait for a
 * game state in virtual time. SetUp registers the components and makes the camera; BuildShell then
 * creates an inactive tree and stores pointers to its parts. A test adds entries to the shell's
 * list, calls Wake to activate the tree and EndIntro to step past the narration. Entry, Wake,
 * NextShown and EndIntro all use the pointers BuildShell stores, so it must come before them.
 */
#pragma once
// The fixture of the names-of-God game tests: the engine on the virtual clock with the components
// registered, a camera over the board (72 pixels a unit on the 1280x720 test screen), and a shell scene
// built in code: the intro panel with the tiger narrator, the game screens' root, the Next button, the home
// button and the closing screen. Entries are templates made by the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "names_game/GameManager.h"
#include "names_game/IntroAnimationManager.h"
#include "names_game/RegisterNamesGameComponents.h"
#include "page/RegisterPageComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/support/EngineFixture.h"

namespace namesgametest {

namespace N = ZQD::NamesOfAllah;

// GoogleTest makes a new fixture object for each test, so the pointers at the end start out null
// every time.
class NamesGameFixture : public testsupport::EngineFixture {
protected:
    // The narrator's three clips differ in length. EndIntro takes its time limit from the first,
    // so changing it here keeps the two in step.
    static constexpr float kIntroSeconds = 2.0f;
    static constexpr float kStorySeconds = 3.0f;
    static constexpr float kOutroSeconds = 1.5f;

    void SetUp() override {
        EngineFixture::SetUp();
        // Registration comes before any object is built or scene document loaded, since documents
        // name their components by type.
        engine::RegisterEngineComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        engine::RegisterUiControls();
        engine::RegisterAnimComponents();
        engine::RegisterAudioComponents();
        engine::RegisterTweenComponents();
        RegisterPageComponents();
        RegisterNamesGameComponents();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // The size is half the view's height, so 10 units fill 720 pixels, which gives 72 pixels a
        // unit.
        camera->SetOrthographicSize(5.0f);
        cameraObject->SetTag("MainCamera");
        StartClock();
    }

    // A silent clip of this length.
    static engine::AudioClip* Clip(const std::string& name, float seconds) {
        // One channel at 8000 samples a second, so 0.5 s becomes 4000 zero samples. The cast drops
        // any fraction of a sample.
        std::vector<float> samples(static_cast<std::size_t>(seconds * 8000), 0.0f);
        auto clip = engine::AudioClip::FromSamples(name, std::move(samples), 1, 8000);
        EXPECT_TRUE(clip.ok()) << clip.error();
        // The check above is an EXPECT because GoogleTest's ASSERT macros need a void function. A
        // failure is recorded and the caller gets null.
        if (!clip.ok()) return nullptr;
        // Ownership passes to Assets, so callers hold a plain pointer and must not delete it.
        return static_cast<engine::AudioClip*>(engine::Assets::Adopt(std::move(clip).value()));
    }

    // A null parent leaves the object at the root. `active` sets only the object's own flag, so a
    // child of a sleeping parent stays asleep until the parent wakes.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
        auto* object = engine::GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        object->SetActive(active);
        return object;
    }

    // The shell, asleep (BuildShell's caller adds entries, then Wake).
    N::GameManager* BuildShell() {
        auto* root = engine::GameObject::Create("NamesGame");
        // The root goes inactive before anything is added, so the references below are all filled
        // in by the time Wake activates the components.
        root->SetActive(false);
        introPanel = Child(root, "IntroPanel");
        auto* tiger = Child(introPanel, "Tiger");
        tiger->AddComponent<engine::AudioSource>();
        narrator = tiger->AddComponent<N::IntroAnimationManager>();
        narrator->audioSource = engine::Ref<engine::AudioSource>(tiger->GetComponent<engine::AudioSource>());
        narrator->introClip = engine::Ref<engine::AudioClip>(Clip("intro", kIntroSeconds));
        narrator->storyClip = engine::Ref<engine::AudioClip>(Clip("story", kStorySeconds));
        narrator->outroClip = engine::Ref<engine::AudioClip>(Clip("outro", kOutroSeconds));
        auto* closing = Child(root, "Closing", false);
        // Buraq's own flag is off as well as its parent's, so a test can tell whether the game
        // turned on this object itself.
        buraq = Child(closing, "Buraq", false);
        narrator->buraqScreen = engine::Ref<engine::GameObject>(buraq);

        games = Child(root, "AlhaadiyGames", false);
        // Next starts hidden, so NextShown turning true means that the game has shown it.
        auto* next = Child(root, "Next", false);
        auto* button = next->AddComponent<engine::Button>();
        home = Child(root, "Home");

        auto* shellObject = Child(root, "Shell");
        shellObject->AddComponent<engine::AudioSource>()->SetClip(Clip("click", 0.3f));
        shell = shellObject->AddComponent<N::GameManager>();
        shell->introAnimation = engine::Ref<N::IntroAnimationManager>(narrator);
        shell->AlhaadiyGames = engine::Ref<engine::GameObject>(games);
        shell->nextButton = engine::Ref<engine::Button>(button);
        // This is the same source that holds the click clip, on the shell's own object.
        shell->nextButtonAudio = engine::Ref<engine::AudioSource>(shellObject->GetComponent<engine::AudioSource>());
        shell->homeButton = engine::Ref<engine::GameObject>(home);
        shellRoot = root;
        return shell;
    }
    void Wake() { shellRoot->SetActive(true); }

    // An ordinary entry made from a template named `name` (under the game screens).
    N::AlHaadiyMiniGames Entry(const std::string& name) {
        // The name matters later, because OnScreen finds the live copy by this name with "(Clone)"
        // added.
        auto* made = engine::GameObject::CreateTemplate(name);
        N::AlHaadiyMiniGames entry;
        entry.miniGame = engine::Ref<engine::GameObject>(made);
        entry.isParent = true;
        entry.gameParent = engine::Ref<engine::Transform>(games->transform());
        return entry;
    }
    // Lock and notebook entries carry only a flag and no template, so they can be made without a
    // shell.
    static N::AlHaadiyMiniGames LockEntry() {
        N::AlHaadiyMiniGames entry;
        entry.isLockAndKey = true;
        return entry;
    }
    static N::AlHaadiyMiniGames NotebookEntry() {
        N::AlHaadiyMiniGames entry;
        entry.isNoteBook = true;
        return entry;
    }

    // The live copy of the entry template `name`, if one is on screen.
    static engine::GameObject* OnScreen(const std::string& name) {
        // Every object has a Transform, so searching for Transforms covers objects of all kinds.
        // The whole name must match, so "NameJoin" does not find "NameJoinFromScene(Clone)". The
        // first match is returned.
        for (auto* object : engine::Runtime::Get().FindObjectsOfType<engine::Transform>())
            if (object->gameObject()->name() == name + "(Clone)") return object->gameObject();
        return nullptr;
    }

    // A frame runs between down and up, so the game sees the key held for one frame and released
    // in the next.
    static void PressKey(engine::KeyCode key) {
        engine::Input::FeedKeyDown(key);
        Frames(1);
        engine::Input::FeedKeyUp(key);
        Frames(1);
    }
    // Steps frames until `done` holds or `seconds` of virtual time have gone.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Counted at 60 frames a second with one to spare, so 1.0 s gives 61 frames.
        const int frames = static_cast<int>(seconds * 60) + 1;
        for (int i = 0; i < frames; ++i) {
            // The condition is tested before each step, so one that already holds costs no time.
            // The last call after the loop catches a change made by the final frame.
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool NextShown() const { return shell->nextButton && shell->nextButton->gameObject()->activeSelf(); }
    void EndIntro() {
        // Waits on the shell's own flag and not on the clip, with a limit of 2 + 1 = 3 s.
        ASSERT_TRUE(RunUntil([&] { return shell->isIntroAnimationCompleted; }, kIntroSeconds + 1));
    }

    engine::Camera* camera = nullptr;
    // BuildShell sets this and the pointers below, and a second call replaces them all. Once
    // shellRoot is destroyed, they must not be used until the shell is built again.
    engine::GameObject* shellRoot = nullptr;
    engine::GameObject* introPanel = nullptr;
    engine::GameObject* games = nullptr;
    engine::GameObject* home = nullptr;
    engine::GameObject* buraq = nullptr;
    N::IntroAnimationManager* narrator = nullptr;
    N::GameManager* shell = nullptr;
};

}  // namespace namesgametest
