#pragma once
// AlertDialog: the native alert box the app shows for questions ("Leave the story?") and short pick
// lists, with the answer coming back through a callback as (tag, index).
//
//     AlertDialog::Show("Leave?", "Your page is saved.", {"Stay", "Leave"}, "leave",
//                       [](const std::string& tag, int index) { if (index == 1) Quit(); });
//
// - The answer always arrives in a later frame than the Show call, from the frame loop, never inside
//   Show, so a callback may safely show the next dialog or change the scene. Runtime::Get().Reset() drops
//   dialogs not yet answered (their callbacks never run).
// - index: the position of the chosen button in `buttons` (or of the item in `items`), or kCancelled (-1)
//   when a list was dismissed without a choice.
// - Buttons: 2 or 3 labels are what a phone shows. Fewer than 1 label gets a single "OK"; more than 3 are
//   cut to the first 3 (logged).
// - Desktop (a window is open): SDL_ShowMessageBox, which blocks inside Show until the user answers
//   (acceptable on the desktop; nothing else runs meanwhile). The window's close button / Escape answer
//   as the last button. A list shows its first kMaxListButtons items as buttons plus "Cancel"; items past
//   that cannot be picked (logged). If the box cannot be shown, the default answer is given (logged).
// - Headless (no SDL video, the dummy or offscreen video driver, or SetHeadless(true)): nothing is shown;
//   each dialog takes the next index from the answer queue (QueueAnswer) at the moment it is answered,
//   else the default: the last button, or kCancelled for a list. An index out of range also gives the
//   default (logged). Answers may be queued before the dialog is shown or after, up to its answering
//   frame.
// - Every dialog shown is recorded (Shown(), LastShown()) for tests and the scripted driver's
//   `expect-alert`.
// - Main thread only. ResetForTests() drops records, queued answers, pending dialogs and the headless
//   setting.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"

namespace engine {

struct AlertRecord {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // the labels shown (after the clamping above); empty for a list
    std::vector<std::string> items;    // a list's items; empty for a button dialog
    std::string tag;
    bool IsList() const { return !items.empty(); }
};

class AlertDialog {
public:
    using Callback = std::function<void(const std::string& tag, int index)>;

    static constexpr int kCancelled = -1;
    static constexpr int kMaxListButtons = 8;

    static void Show(std::string title, std::string message, std::vector<std::string> buttons, std::string tag,
                     Callback callback);
    // A pick list. An empty list is answered kCancelled.
    static void ShowList(std::string title, std::vector<std::string> items, std::string tag, Callback callback);

    // ---- headless answers ----
    static void QueueAnswer(int index);
    static std::size_t QueuedAnswerCount();
    // Forces headless (true) or windowed (false) behaviour; unset, it follows the video driver.
    static void SetHeadless(std::optional<bool> headless);
    static bool IsHeadless();

    // ---- records ----
    static const std::vector<AlertRecord>& Shown();
    static std::optional<AlertRecord> LastShown();
    // Dialogs shown and not yet answered.
    static std::size_t PendingCount();

    static void ResetForTests();
};

inline const engine::ResetRegistration registerAlertDialogReset{engine::ResetStage::Engine, "AlertDialog",
                                                                &AlertDialog::ResetForTests};

}  // namespace engine
