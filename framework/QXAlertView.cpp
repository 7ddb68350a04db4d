/*
 * Shows system alert dialogs and turns their answers into AlertViewReturned events that carry the
 * caller's tag. The ShowAlertViewCSAndroid forms pass a dialog's answer to a
 * QXAlertViewAndroidCallback, which posts it to the main-thread queue. The two- and three-button
 * forms share ShowButtons, which maps the position of the pressed button back to its constant.
 * AlertViewTapped is a second route that parses a text and raises the event at once, without the
 * queue. The shared state is _instance, set by sharedInstance or Awake and read again when a
 * queued answer runs.
 */
#include "framework/QXAlertView.h"

#include <charconv>
#include <memory>
#include <utility>

#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/AlertDialog.h"

namespace {

// Accepts a text only if the whole of it is one decimal int: "-2" passes, while "", "12x", " 12",
// "+1" and a number too large for int fail. On false, value may already have been overwritten, as
// with "12x".
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

}  // namespace

void QXAlertView::QXAlertViewAndroidCallback::onButtonPressed(int tag, int index) const {
    // Subscribers change scenes and popups, so the answer is raised on the main thread whichever thread
    // the dialog answered on; the queue keeps the answers in arrival order.
    engine::MainThreadDispatcher::Post([tag, index] {
        // Looked up when the queued call runs, not when the dialog answered, so an instance
        // destroyed in between drops the answer; none is created for it.
        QXAlertView* instance = _instance.Get();
        if (instance && !instance->AlertViewReturned.Empty()) instance->AlertViewReturned.Invoke(tag, index);
    });
}

QXAlertView* QXAlertView::sharedInstance() {
    if (QXAlertView* alive = _instance.Get()) return alive;
    const std::vector<QXAlertView*> found = engine::Runtime::Get().FindObjectsOfType<QXAlertView>();
    _instance = engine::Ref<QXAlertView>(found.empty() ? nullptr : found.front());
    if (QXAlertView* adopted = _instance.Get()) {
        adopted->gameObject()->SetName("QXAlertView");
    } else {
        // Its wake-up adopts it and keeps it across scene loads.
        QXAlertView* created = engine::GameObject::Create("QXAlertView")->AddComponent<QXAlertView>();
        _instance = engine::Ref<QXAlertView>(created);
    }
    return _instance.Get();
}

void QXAlertView::Awake() { engine::KeepFirstInstance(_instance, this, engine::DuplicateRemoval::Object); }

void QXAlertView::ShowButtons(const std::string& title, const std::string& message, std::vector<Button> buttons,
                              int tag) {
    // Must happen before labels and indexes are built, since the two lists are matched by
    // position. With "Yes", an empty neutral title and "No", the labels are Yes, No and the
    // indexes -1, -2, so position 1 reports -2.
    std::erase_if(buttons, [](const Button& button) { return button.title.empty(); });
    // If no title is left, the dialog still gets one button, which answers as the positive one.
    if (buttons.empty()) buttons.push_back({"OK", kPositiveButton});
    std::vector<std::string> labels;
    std::vector<int> indexes;
    for (Button& button : buttons) {
        labels.push_back(std::move(button.title));
        indexes.push_back(button.clickedIndex);
    }
    engine::MainThreadDispatcher::Install();
    auto proxy = std::make_shared<QXAlertViewAndroidCallback>();
    engine::AlertDialog::Show(title, message, std::move(labels), std::to_string(tag),
                              [proxy, indexes, tag](const std::string&, int position) {
                                  // A position outside the list has no constant to report, so it
                                  // raises nothing.
                                  if (position < 0 || position >= static_cast<int>(indexes.size())) return;
                                  proxy->onButtonPressed(tag, indexes[static_cast<std::size_t>(position)]);
                              });
}

void QXAlertView::ShowAlertViewCSAndroid(const std::string& title, const std::string& message,
                                         const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                                         int tag) {
    // The negative button goes last: a dialog closed without a choice answers the last button.
    ShowButtons(title, message, {{positiveButtonTitle, kPositiveButton}, {negativeButtonTitle, kNegativeButton}}, tag);
}

void QXAlertView::ShowAlertViewCSAndroid(const std::string& title, const std::string& message,
                                         const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                                         const std::string& neutralButtonTitle, int tag) {
    ShowButtons(title, message,
                {{positiveButtonTitle, kPositiveButton},
                 {neutralButtonTitle, kNeutralButton},
                 {negativeButtonTitle, kNegativeButton}},
                tag);
}

// Empty titles are kept here, unlike in ShowButtons, so the reported position is the caller's own
// index into buttons.
void QXAlertView::ShowAlertViewCSAndroid(const std::string& title, const std::vector<std::string>& buttons, int tag) {
    engine::MainThreadDispatcher::Install();
    auto proxy = std::make_shared<QXAlertViewAndroidCallback>();
    const auto answer = [proxy, tag](const std::string&, int position) {
        if (position < 0) return;  // closed without a choice
        proxy->onButtonPressed(tag, position);
    };
    // A short list is a row of buttons, as the phone shows it; a longer one is a pick list.
    if (!buttons.empty() && buttons.size() <= 3) {
        engine::AlertDialog::Show(title, "", buttons, std::to_string(tag), answer);
    } else {
        engine::AlertDialog::ShowList(title, buttons, std::to_string(tag), answer);
    }
}

void QXAlertView::AlertViewTapped(const std::string& resultString) {
    const std::size_t split = resultString.find('_');
    int tag = 0;
    int index = 0;
    // The split is at the first underscore: "12_-1" gives tag 12 and index -1, while "1_2_3" fails
    // because "2_3" is not a number.
    if (split == std::string::npos || !ParseInt(std::string_view(resultString).substr(0, split), tag) ||
        !ParseInt(std::string_view(resultString).substr(split + 1), index)) {
        engine::Debug::LogWarning("QXAlertView: an answer that is not \"<tag>_<index>\" was ignored");
        return;
    }
    if (!AlertViewReturned.Empty()) AlertViewReturned.Invoke(tag, index);
}

void QXAlertView::ResetForTests() { _instance = {}; }
