/*
 * Builds one complete word page in code and lets tests run it frame by frame. SetUp grants the
 * permission, makes the rig and the clips and creates the controller. BuildPage must follow,
 * because it hands those objects to the page, which it leaves disabled. Enter then chooses the
 * language and enables the page, which starts the entry sequence, and TimeWhen steps frames until
 * a condition holds, so that tests can compare points in virtual time.
 */
#pragma once
// A word page as the page template lays it out, on the virtual clock: the character (a rig in the
// canvas) with its hit area and press-and-hold control, the row of the two words, the tutorial hand and
// the recording panel, under a word-fun controller whose language the tests choose.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "minigames/InteractableWord.h"
#include "minigames/LongPressButton.h"
#include "minigames/PermissionsController.h"
#include "minigames/PressAndHoldTutorial.h"
#include "minigames/RecordingUI.h"
#include "minigames/WordFunController.h"
#include "minigames/WordScreen.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {

// SetUp does not call BuildPage, so a derived fixture decides when the page is made and can still
// change permissions or clips before that.
class WordPageFixture : public MinigamesFixture {
protected:
    using InteractableWord = QX::WordFun::InteractableWord;
    using WordScreen = QX::WordFun::WordScreen;

    void SetUp() override {
        MinigamesFixture::SetUp();
        Profiles({"Kid1"}, 0);
        // Both the system permission and the stored consent are given, so the recording side of
        // the page works unless a test takes one away.
        QX::WordFun::PermissionsController::SetSystemPermission(true);
        QX::WordFun::PermissionsController::PersistConsentGiven(true);
        // Idle loops; the tap feedback lasts 2 s.
        const auto rig = nlohmann::json::parse(R"({
          "bones": [ {"name": "root"} ],
          "slots": [], "skins": { "default": {} },
          "animations": {
            "Idle": { "bones": { "root": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 0} ] } } },
            "Feedback": { "bones": { "root": { "rotate": [ {"time": 0, "angle": 0}, {"time": 2, "angle": 10} ] } } } } })");
        auto data = engine::SkeletonData::FromJson(rig, "Cat");
        // A rig that fails to parse stops the set-up here, before the missing value is taken out
        // of the result below.
        ASSERT_TRUE(data.ok()) << data.error();
        // The data is moved into the asset store, which keeps it from then on; rig_ is a plain
        // pointer to it.
        rig_ = static_cast<engine::SkeletonData*>(engine::Assets::Adopt(std::move(data).value()));
        // Both word clips are shorter than the 1 s pulse that the page tests measure on the
        // English word, so a clip is over before its word stops pulsing.
        englishClip_ = Clip(Sound({{0.8, 0.3f}}));
        arabicClip_ = Clip(Sound({{0.9, 0.3f}}));
        tapClip_ = Clip(Sound({{0.4, 0.3f}}));

        engine::GameObject* controllerObject = engine::GameObject::Create("Book");
        controller = controllerObject->AddComponent<QX::WordFun::WordFunController>();
        // One frame lets the controller start before a page is built under it.
        Frames(1);
    }

    // The page, built and initialised but not yet entered.
    void BuildPage() {
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* pageRect = engine::RectTransform::Create("Page", canvas);
        pageRect->SetSizeDelta({1920, 1080});
        engine::GameObject* pageObject = pageRect->gameObject();
        pageObject->AddComponent<engine::AudioSource>();
        page = pageObject->AddComponent<WordScreen>();
        // Disabled as soon as it is added, so that the entry sequence cannot begin on a page whose
        // parts are not wired yet. Enter turns it on.
        page->SetEnabled(false);

        engine::RectTransform* character = engine::RectTransform::Create("Character", pageRect);
        page->skeleton = engine::Ref<engine::UiSkeletonAnimation>(
            character->gameObject()->AddComponent<engine::UiSkeletonAnimation>());
        engine::RectTransform* hit = engine::RectTransform::Create("HitArea", character);
        hit->gameObject()->AddComponent<engine::Image>();
        hit->gameObject()->AddComponent<engine::Button>();
        // The press control sits on the hit area, a child of the character, and not on the
        // character itself.
        press = hit->gameObject()->AddComponent<QX::WordFun::LongPressButton>();
        page->spineLongPress = engine::Ref<QX::WordFun::LongPressButton>(press);
        engine::RectTransform* ring = engine::RectTransform::Create("Ring", pageRect);
        press->holdIndicator = engine::Ref<engine::Image>(ring->gameObject()->AddComponent<engine::Image>());
        // Starts hidden, so a ring seen by a test was switched on by the press control.
        ring->gameObject()->SetActive(false);

        engine::RectTransform* row = engine::RectTransform::Create("Row", pageRect);
        row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        // One word is drawn as text and the other as a picture, so both kinds of word go through
        // the same tests.
        english = MakeWord(row, "English", true);
        arabic = MakeWord(row, "Arabic", false);
        page->englishWord = engine::Ref<InteractableWord>(english);
        page->arabicWord = engine::Ref<InteractableWord>(arabic);

        engine::RectTransform* handRect = engine::RectTransform::Create("Hand", pageRect);
        handRect->gameObject()->AddComponent<engine::Image>()->SetType(engine::ImageType::Filled);
        hand = handRect->gameObject()->AddComponent<QX::WordFun::PressAndHoldTutorial>();
        // Hidden after it is built, so that a test waiting for the hand sees the page show it and
        // not the state left by this set-up.
        handRect->gameObject()->SetActive(false);
        page->pressAndHoldTutorial = engine::Ref<QX::WordFun::PressAndHoldTutorial>(hand);

        engine::RectTransform* panel = engine::RectTransform::Create("Recording", pageRect);
        page->recordingUI =
            engine::Ref<QX::WordFun::RecordingUI>(panel->gameObject()->AddComponent<QX::WordFun::RecordingUI>());
        panel->gameObject()->SetActive(false);

        // The defaults are handed over before Init, and both calls come while the page is still
        // disabled.
        page->SetDefaultProperties({0, -63}, 0.85f, 1.0f, 0.32f, 1.0f, 0.75f, 0.7f);
        // "cat" is also the key under which a test saves the child's recording. "Idle" and
        // "Feedback" have to match the animation names in the rig above.
        page->Init("cat", nullptr, rig_, englishClip_, arabicClip_, tapClip_, "Idle", {0, 250}, {700, 700}, 0.0f,
                   {"Feedback"}, 1);
        Frames(1);
    }

    // Gives the word either a Text or an Image, then the button and the audio source.
    // InteractableWord is added last, so the parts it works with are already on the object.
    InteractableWord* MakeWord(engine::RectTransform* row, const char* name, bool text) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, row);
        engine::GameObject* object = rect->gameObject();
        if (text)
            object->AddComponent<engine::Text>();
        else
            object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        object->AddComponent<engine::AudioSource>();
        return object->AddComponent<InteractableWord>();
    }

    // Enters the page in this language and returns the time it was entered.
    double Enter(QX::WordFun::SelectedLanguage language) {
        // The language is set before the page is enabled, because the entry sequence depends on
        // it. The page must be disabled when Enter is called; enabling a page that is already on
        // would not enter it again.
        controller->LanguageSelected = language;
        // Read before the page is enabled, with no frame in between, so the delays in the tests
        // count from the entry itself.
        const double entered = engine::Time::time();
        page->SetEnabled(true);
        return entered;
    }

    // Steps until the condition holds; the time it first held, or -1 after `limit` seconds.
    double TimeWhen(const std::function<bool()>& condition, double limit = 30.0) {
        // The condition is checked before each step, so one that already holds returns the present
        // time without running a frame. A change is seen on the frame after it happens at the
        // latest, which limits the precision to one frame.
        const double until = engine::Time::time() + limit;
        while (engine::Time::time() < until) {
            if (condition()) return engine::Time::time();
            Frames(1);
        }
        // No clock reading is negative, so callers can check for success by comparing the result
        // with 0.
        return -1.0;
    }

    engine::AudioClip* englishClip_ = nullptr;
    engine::AudioClip* arabicClip_ = nullptr;
    engine::AudioClip* tapClip_ = nullptr;
    engine::SkeletonData* rig_ = nullptr;
    QX::WordFun::WordFunController* controller = nullptr;
    // This pointer and those below it are null until BuildPage has run.
    WordScreen* page = nullptr;
    InteractableWord* english = nullptr;
    InteractableWord* arabic = nullptr;
    QX::WordFun::LongPressButton* press = nullptr;
    QX::WordFun::PressAndHoldTutorial* hand = nullptr;
};

}  // namespace minigamestest
