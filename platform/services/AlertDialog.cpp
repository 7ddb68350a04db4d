/*
 * Shows alert dialogs and delivers their answers through the frame loop. Each dialog becomes a
 * record in the shown list and an entry in the pending list, both held by one frame system. With a
 * window the answer is known before the entry is queued, since the desktop box blocks; headless it
 * is picked from a queue on delivery. The Update phase of a later frame takes the due entries out
 * and runs their callbacks. Nothing here locks, so all calls belong on the main thread.
 */
#include "platform/services/AlertDialog.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

constexpr std::size_t kMaxButtons = 3;

struct Pending {
    AlertRecord record;
    AlertDialog::Callback callback;
    int shownInFrame = 0;
    // The desktop box's answer, known at Show; headless dialogs take theirs when answered.
    std::optional<int> answer;
};

// Answers dialogs in the Update phase of a frame after the one that showed them.
class AlertAnswers final : public FrameSystem {
public:
    static AlertAnswers& Get() {
        static AlertAnswers answers;
        return answers;
    }

    std::vector<AlertRecord> shown;
    // First in, first out, and not tied to a particular dialog: whichever unanswered dialog is
    // delivered next takes the front.
    std::deque<int> queued;
    std::vector<Pending> pending;
    std::optional<bool> headless;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update || pending.empty()) return;
        const int frame = Runtime::Get().FrameCount();
        // Callbacks may show dialogs: those join `pending` and wait for the next frame.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            // A dialog shown in frame 10 is skipped by every Update of frame 10, even if it was
            // shown before that phase, and goes out in frame 11 at the earliest.
            if (it->shownInFrame < frame) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        // The loop walks the local list because a callback that shows a dialog appends to
        // `pending`, which would invalidate iterators into it. Dialogs go out in the order they
        // were shown, and the queue is read just before each callback, so an earlier callback can
        // still queue the answer for a later dialog.
        for (Pending& dialog : due) {
            const int index = dialog.answer ? *dialog.answer : TakeQueuedAnswer(dialog.record);
            if (dialog.callback) dialog.callback(dialog.record.tag, index);
        }
    }

    // Zero while anything waits, so the answer is not held up by an idle loop; infinity means this
    // system needs no frame.
    double SecondsUntilDue() const override { return pending.empty() ? std::numeric_limits<double>::infinity() : 0.0; }

    // Unanswered dialogs go; what was shown and queued is the tests' business (ResetForTests).
    void Reset() override { pending.clear(); }

private:
    AlertAnswers() { Runtime::Get().AddSystem(this); }
    ~AlertAnswers() override { Runtime::Get().RemoveSystem(this); }

    // Buttons {"Stay", "Leave"} give 1, the last index.
    static int DefaultAnswer(const AlertRecord& record) {
        return record.IsList() ? AlertDialog::kCancelled : static_cast<int>(record.buttons.size()) - 1;
    }

    // A queued index is used up even when it does not fit, so one bad answer does not shift onto
    // the next dialog.
    int TakeQueuedAnswer(const AlertRecord& record) {
        if (queued.empty()) return DefaultAnswer(record);
        const int index = queued.front();
        queued.pop_front();
        const int count = static_cast<int>(record.IsList() ? record.items.size() : record.buttons.size());
        // A three-item list takes -1, 0, 1 and 2; a two-button dialog takes only 0 and 1.
        const bool valid = (index >= 0 && index < count) || (record.IsList() && index == AlertDialog::kCancelled);
        if (valid) return index;
        Debug::LogWarning(fmt::format("AlertDialog: queued answer {} does not fit '{}' ({} choices); answering {}",
                                      index, record.title, count, DefaultAnswer(record)));
        return DefaultAnswer(record);
    }
};

bool VideoIsHeadless() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// The desktop box; returns the chosen button's index, or nothing when no box could be shown.
std::optional<int> ShowMessageBox(const AlertRecord& record, const std::vector<std::string>& labels, int escapeIndex) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // SDL lays buttons out in array order on X11 and reversed on some back ends; the ids carry the index.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SDL_MessageBoxButtonData button{};
        button.buttonid = static_cast<int>(i);
        // SDL gets borrowed pointers here and for the title and message; `labels` and `record`
        // must stay unchanged until the box returns.
        button.text = labels[i].c_str();
        if (static_cast<int>(i) == escapeIndex) button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(button);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = SDL_GetKeyboardFocus();  // the app's window when it has focus: the box sits over it
    data.title = record.title.c_str();
    data.message = record.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        Debug::LogWarning(fmt::format("AlertDialog: cannot show '{}': {}", record.title, SDL_GetError()));
        return std::nullopt;
    }
    // -1: closed through the window manager, which counts as Escape.
    return chosen >= 0 ? chosen : escapeIndex;
}

void Enqueue(AlertRecord record, AlertDialog::Callback callback) {
    AlertAnswers& answers = AlertAnswers::Get();
    // Stored as a copy, since the record itself moves into the pending entry below. This happens
    // before the box opens, so a dialog is recorded even if its box fails.
    answers.shown.push_back(record);
    Pending dialog;
    dialog.shownInFrame = Runtime::Get().FrameCount();
    if (!AlertDialog::IsHeadless()) {
        if (record.IsList()) {
            std::vector<std::string> labels(record.items.begin(), record.items.end());
            if (labels.size() > static_cast<std::size_t>(AlertDialog::kMaxListButtons)) {
                Debug::LogWarning(fmt::format("AlertDialog: '{}' lists {} items; the desktop box offers the first {}",
                                              record.title, labels.size(), AlertDialog::kMaxListButtons));
                labels.resize(AlertDialog::kMaxListButtons);
            }
            labels.emplace_back("Cancel");
            // "Cancel" sits just past the items and must be mapped back to kCancelled. With 10
            // items the labels are cut to 8 and cancel is 8; passed on unmapped, it would read as
            // the ninth item.
            const int cancel = static_cast<int>(labels.size()) - 1;
            if (auto chosen = ShowMessageBox(record, labels, cancel))
                dialog.answer = *chosen == cancel ? AlertDialog::kCancelled : *chosen;
            else
                dialog.answer = AlertDialog::kCancelled;
        } else {
            const int last = static_cast<int>(record.buttons.size()) - 1;
            // Escape already comes back as `last`, so value_or only covers a box that could not be
            // shown.
            dialog.answer = ShowMessageBox(record, record.buttons, last).value_or(last);
        }
    }
    dialog.record = std::move(record);
    dialog.callback = std::move(callback);
    answers.pending.push_back(std::move(dialog));
    Runtime::Get().RequestFrame();
}

}  // namespace

void AlertDialog::Show(std::string title, std::string message, std::vector<std::string> buttons, std::string tag,
                       Callback callback) {
    if (buttons.empty()) {
        Debug::LogWarning(fmt::format("AlertDialog: '{}' has no buttons; showing \"OK\"", title));
        buttons.emplace_back("OK");
    } else if (buttons.size() > kMaxButtons) {
        Debug::LogWarning(
            fmt::format("AlertDialog: '{}' has {} buttons; showing the first {}", title, buttons.size(), kMaxButtons));
        // Cut before the record is built, so the record, the box and the range check on queued
        // answers all see the same labels.
        buttons.resize(kMaxButtons);
    }
    AlertRecord record;
    record.title = std::move(title);
    record.message = std::move(message);
    record.buttons = std::move(buttons);
    record.tag = std::move(tag);
    Enqueue(std::move(record), std::move(callback));
}

void AlertDialog::ShowList(std::string title, std::vector<std::string> items, std::string tag, Callback callback) {
    if (items.empty()) {
        // Nothing to pick: answered as a dismissed list, without a box.
        Debug::LogWarning(fmt::format("AlertDialog: list '{}' has no items; answering as cancelled", title));
        AlertRecord record;
        record.title = std::move(title);
        record.tag = std::move(tag);
        AlertAnswers& answers = AlertAnswers::Get();
        answers.shown.push_back(record);
        Pending dialog;
        dialog.record = std::move(record);
        dialog.callback = std::move(callback);
        dialog.shownInFrame = Runtime::Get().FrameCount();
        // With no items the record's IsList() is false, so it can't be told from a button dialog
        // later. Setting the answer here keeps delivery from taking a queued answer meant for
        // another dialog.
        dialog.answer = kCancelled;
        answers.pending.push_back(std::move(dialog));
        Runtime::Get().RequestFrame();
        return;
    }
    AlertRecord record;
    record.title = std::move(title);
    record.items = std::move(items);
    record.tag = std::move(tag);
    Enqueue(std::move(record), std::move(callback));
}

void AlertDialog::QueueAnswer(int index) { AlertAnswers::Get().queued.push_back(index); }

std::size_t AlertDialog::QueuedAnswerCount() { return AlertAnswers::Get().queued.size(); }

void AlertDialog::SetHeadless(std::optional<bool> headless) { AlertAnswers::Get().headless = headless; }

// The driver is looked up on each call unless a setting is forced, so the result can change once
// SDL video starts.
bool AlertDialog::IsHeadless() {
    const auto& forced = AlertAnswers::Get().headless;
    return forced ? *forced : VideoIsHeadless();
}

// Refers to the live list, which the next dialog shown may reallocate; LastShown() hands out a
// copy instead.
const std::vector<AlertRecord>& AlertDialog::Shown() { return AlertAnswers::Get().shown; }

std::optional<AlertRecord> AlertDialog::LastShown() {
    const auto& shown = AlertAnswers::Get().shown;
    if (shown.empty()) return std::nullopt;
    return shown.back();
}

// Entries leave the list before their callbacks run, so a callback does not count its own dialog.
std::size_t AlertDialog::PendingCount() { return AlertAnswers::Get().pending.size(); }

void AlertDialog::ResetForTests() {
    AlertAnswers& answers = AlertAnswers::Get();
    answers.shown.clear();
    answers.queued.clear();
    answers.pending.clear();
    answers.headless.reset();
}

}  // namespace engine
