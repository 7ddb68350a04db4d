/*
 * Brings a word-fun book from loading to a usable page and handles going back to its start. Start
 * asks for the microphone state, the answer starts BookRoutine, and that shows the pager, applies
 * a stored replay language and then sets ready_. Replay jumps within the open book, while
 * ReplayEntireScene leaves the language in preferences for a later CheckForReplay to pick up.
 */
#include "minigames/WordFunController.h"

#include "framework/ScreenFader.h"
#include "framework/SoundsManager.h"
#include "minigames/MainUI.h"
#include "minigames/MicPermissionWindow.h"
#include "minigames/PermissionsController.h"
#include "minigames/RecordingsStore.h"
#include "minigames/WordScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"

namespace QX::WordFun {

void WordFunController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<WordFunController>::Fields(visitor);
    visitor.Field("micPermissionWindow", micPermissionWindow);
    visitor.Field("mainUI", mainUI);
    visitor.Field("buttonClip", buttonClip);
    visitor.Field("audioListener", audioListener);
}

std::string WordFunController::GetRecordingSavePath(std::string_view word) {
    return RecordingsStore::RelativePath(word);
}

void WordFunController::CheckAndCreateFolders() { RecordingsStore::CheckAndCreateFolders(); }

// Static so that buttons can call it without holding the controller; with no instance or no clip
// it stays silent.
void WordFunController::PressButtonPressSound() {
    WordFunController* controller = Instance();
    if (!controller) return;
    if (engine::AudioClip* clip = controller->buttonClip.Get()) SoundsManager::SetEffectsAudioFile(clip);
}

void WordFunController::Awake() {
    ZQD::Singleton<WordFunController>::Awake();
    // The book opens under black for half a second, then fades in.
    if (ScreenFader* fader = ScreenFader::Instance())
        fader->FadeIn(nullptr, kFadeInDelaySeconds, std::nullopt, std::nullopt, kFadeSortingOrder, {}, {});
}

void WordFunController::Start() {
    WordScreen::canShowTapAndHoldTutorial = true;
    CheckAndCreateFolders();
    // The book waits for this answer, but not for a yes: either value starts BookRoutine. Each
    // call starts another one, so the callback should run once. The Ref covers an answer that
    // comes after the controller is gone.
    auto known = [self = engine::Ref<WordFunController>(this)](bool granted) {
        if (WordFunController* alive = self.Get()) alive->OnPermissionKnown(granted);
    };
    if (MicPermissionWindow* window = micPermissionWindow.Get()) {
        window->CheckPermissions(known);
    } else {
        known(PermissionsController::HasMicPermissions());
    }
    if (!SoundsManager::sharedInstance.Get()) SoundsManager::CheckForExistence();
    // The listener is kept in the field because Replay and EnableListener switch that same one off
    // and on. One is added to this object only if the search finds none.
    if (!audioListener.Get()) {
        engine::AudioListener* found = engine::FindObjectOfType<engine::AudioListener>();
        if (!found) found = gameObject()->AddComponent<engine::AudioListener>();
        audioListener = engine::Ref<engine::AudioListener>(found);
    }
}

void WordFunController::OnPermissionKnown(bool granted) {
    micPermission_ = granted;
    engine::Debug::LogFormat("MicPermissions= {}", granted ? "True" : "False");
    StartCoroutine(BookRoutine());
}

// The order matters: the pager is shown first, and only some frames later may CheckForReplay
// change its page. ready_ comes last, so it also covers a replay jump.
engine::Routine WordFunController::BookRoutine() {
    for (int i = 0; i < kFramesBeforeShow; ++i) co_await engine::NextFrame{};
    if (MainUI* pager = mainUI.Get()) pager->Show();
    for (int i = 0; i < kFramesBeforeReplayCheck; ++i) co_await engine::NextFrame{};
    CheckForReplay();
    ready_ = true;
}

// The flag and the target are set before ChangePage, so whatever that call runs already sees them.
// The listener goes off first, which silences the jump; EnableListener is the counterpart.
void WordFunController::Replay(int startingPageIndex) {
    IsScrollingOnReplay = true;
    if (engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(false);
    TargetPageIndex = startingPageIndex;
    if (MainUI* pager = mainUI.Get()) pager->ChangePage(startingPageIndex);
}

void WordFunController::EnableListener() {
    if (engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(true);
}

void WordFunController::ReplayEntireScene() {
    PressButtonPressSound();
    engine::Preferences::SetInt(LAST_SAVED_LANGUAGE, static_cast<int>(LanguageSelected));
    const engine::Status saved = engine::Preferences::Save();
    // A failed save is only logged; the press carries on.
    if (!saved.ok()) engine::Debug::LogWarningFormat("WordFun: the replay language was not saved: {}", saved.error());
}

// The presence of the key, not its value, marks a replay, since 0 is a valid language (All).
void WordFunController::CheckForReplay() {
    if (engine::Preferences::HasKey(LAST_SAVED_LANGUAGE)) {
        const int stored = engine::Preferences::GetInt(LAST_SAVED_LANGUAGE, static_cast<int>(LanguageSelected));
        // Checked before the cast, so that only a named language gets through: 2 becomes Arabic,
        // while 3 or -1 is logged and LanguageSelected stays as it was.
        if (stored >= static_cast<int>(SelectedLanguage::All) && stored <= static_cast<int>(SelectedLanguage::Arabic)) {
            LanguageSelected = static_cast<SelectedLanguage>(stored);
            if (MainUI* pager = mainUI.Get()) {
                // LanguageSelected is already set at this point, and the words are updated before
                // the page turns to them.
                pager->UpdateLanguagesForWords();
                pager->ChangePage(1, false);
            }
        } else {
            engine::Debug::LogWarningFormat("WordFun: ignoring the stored replay language {}", stored);
        }
    }
    // Removed whether or not the value was usable, so one request is applied at most once and a
    // bad value is not met again at the next opening.
    engine::Preferences::DeleteKey(LAST_SAVED_LANGUAGE);
}

}  // namespace QX::WordFun
