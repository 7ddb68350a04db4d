#pragma once
// QX::WordFun::WordFunController: the controller of a word-fun book scene (a ZQD::Singleton).
//
// - When it comes alive the screen fader covers the scene in black for 0.5 s and fades it in.
// - On its first frame: the press-and-hold tutorial is allowed again (once per opening), the recordings folders are made, the microphone permission checked (the window
//   shows the first time ever), the audio listener found (or added), and once the permission is known the
//   book routine runs: 3 frames, the pager's Show, 3 more frames, then CheckForReplay.
// - ReplayEntireScene (the child asked to play the book again) stores the chosen language in the
//   preference "WORD_FUN_LAST_SAVED_LANGUAGE"; the caller reopens the book, whose CheckForReplay takes
//   that language, moves straight to page 1 and deletes the preference, so it is used at most once. A
//   stored value that is not a language is ignored (with a warning) and deleted too.
// - Replay(i) scrolls back to page i with the listener off; the pager ends the replay scroll 1 s after
//   page i is reached.
// - GetRecordingSavePath(word): "WordFun/<profile>/<book scene>_<word>", see RecordingsStore.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "framework/ZqdSingleton.h"
#include "minigames/SelectedLanguage.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
class AudioListener;
}  // namespace engine

namespace QX::WordFun {

class MainUI;
class MicPermissionWindow;

class WordFunController : public ZQD::Singleton<WordFunController> {
public:
    static constexpr std::string_view LAST_SAVED_LANGUAGE = "WORD_FUN_LAST_SAVED_LANGUAGE";
    static constexpr int kFramesBeforeShow = 3;
    static constexpr int kFramesBeforeReplayCheck = 3;
    static constexpr float kFadeInDelaySeconds = 0.5f;
    static constexpr int kFadeSortingOrder = 10;

    WordFunController() { OptOutOfFrameCalls(); }

    engine::Ref<MicPermissionWindow> micPermissionWindow;
    engine::Ref<MainUI> mainUI;
    engine::Ref<engine::AudioClip> buttonClip;
    engine::Ref<engine::AudioListener> audioListener;

    SelectedLanguage LanguageSelected = SelectedLanguage::All;
    bool IsScrollingOnReplay = false;
    int TargetPageIndex = -1;

    static std::string GetRecordingSavePath(std::string_view word);
    static void CheckAndCreateFolders();
    static void PressButtonPressSound();

    void Replay(int startingPageIndex);
    void EnableListener();
    void ReplayEntireScene();
    void CheckForReplay();
    // The book routine has built the pages and checked for a replay.
    bool IsReady() const { return ready_; }
    // The permission answer the book started with (false until it is known).
    bool MicPermissionGranted() const { return micPermission_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Awake() override;
    void Start() override;

private:
    engine::Routine BookRoutine();

    void OnPermissionKnown(bool granted);

    bool ready_ = false;
    bool micPermission_ = false;
};

}  // namespace QX::WordFun
