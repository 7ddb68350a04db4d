/*
 * Bridges a system dialog, which reports back only a tag and a button index, to the callbacks its
 * caller supplied. Showing a dialog first makes sure a persistent listener object exists, then
 * stores the callbacks in static members, then opens the dialog. The answer arrives through
 * QXAlertView's event, and OnAlertViewReturned uses the tag to pick the callback set and the index
 * to pick within it.
 */
#include "account_ui/NativePopup.h"

#include <cstdint>
#include <utility>

#include "framework/QXAlertView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace {
constexpr std::uintptr_t kAnswerTag = 0x4E0B;

// Takes the callback out before it runs, so it runs at most once and may store the next one.
void RunOnce(NativePopup::Callback& stored) {
    NativePopup::Callback callback = std::move(stored);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly before the
    // callback runs.
    stored = nullptr;
    if (callback) callback();
}
}  // namespace

void NativePopup::CheckToInitialize() {
    if (!sharedInstance.Get()) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        engine::Object::DontDestroyOnLoad(object);
        sharedInstance = engine::Ref<NativePopup>(object->AddComponent<NativePopup>());
    }
    // Done on each call, not only on creation, because the alert bridge may have been replaced
    // while this object lived on.
    sharedInstance.Get()->Listen();
}

void NativePopup::Listen() {
    // A live bridge is already subscribed; adding a second handler would deliver each answer
    // twice.
    if (alerts_.Get()) return;
    alerts_ = engine::Ref<QXAlertView>(QXAlertView::sharedInstance());
    // Bound to this object so that OnDestroy can remove it by owner; the lambda captures nothing
    // and reaches the callbacks through static members.
    alerts_.Get()->AlertViewReturned.AddBound(this, kAnswerTag,
                                              [](int tag, int index) { OnAlertViewReturned(tag, index); });
}

void NativePopup::ShowInformativePopup(const std::string& /*title*/, const std::string& message,
                                       const std::string& buttonTitle, Callback callback) {
    CheckToInitialize();
    SingleButtonCallback = std::move(callback);
    QXAlertView::sharedInstance()->ShowAlertViewCSAndroid(message, {buttonTitle}, singleButtonPopupIndex);
}

void NativePopup::ShowTwoButtonsPopup(const std::string& title, const std::string& message,
                                      const std::string& positiveButtonTitle, const std::string& negativeButtonTitle,
                                      Callback positiveCallback, Callback negativeCallback) {
    CheckToInitialize();
    PositiveButtonCallback = std::move(positiveCallback);
    NegativeButtonCallback = std::move(negativeCallback);
    // The negative title goes before the positive one here, the reverse of this method's own
    // parameter order.
    QXAlertView::sharedInstance()->ShowAlertViewCSAndroid(title, message, negativeButtonTitle, positiveButtonTitle,
                                                          twoButtonsPopupIndex);
}

void NativePopup::OnAlertViewReturned(int tag, int clickedIndex) {
    if (tag == singleButtonPopupIndex && clickedIndex == 0) {
        RunOnce(SingleButtonCallback);
    } else if (tag == twoButtonsPopupIndex &&
               (clickedIndex == QXAlertView::kPositiveButton || clickedIndex == QXAlertView::kNegativeButton)) {
        // One answer per dialog: the other button's callback goes with it.
        Callback positive = std::move(PositiveButtonCallback);
        // Both callbacks leave the static slots before either runs, so a chosen callback that
        // opens another two-button dialog stores new ones that are not wiped afterwards.
        Callback negative = std::move(NegativeButtonCallback);
        PositiveButtonCallback = nullptr;
        NegativeButtonCallback = nullptr;
        Callback& chosen = clickedIndex == QXAlertView::kPositiveButton ? positive : negative;
        if (chosen) chosen();
    }
}

void NativePopup::OnDestroy() {
    if (QXAlertView* alerts = alerts_.Get()) alerts->AlertViewReturned.RemoveAllBound(this);
    NeutralCallback = nullptr;
    PositiveButtonCallback = nullptr;
    NegativeButtonCallback = nullptr;
    SingleButtonCallback = nullptr;
    // Cleared only when this object is the shared one, so destroying a duplicate leaves the shared
    // reference intact.
    if (sharedInstance.Get() == this) sharedInstance = {};
}

void NativePopup::ResetForTests() {
    sharedInstance = {};
    NeutralCallback = nullptr;
    PositiveButtonCallback = nullptr;
    NegativeButtonCallback = nullptr;
    SingleButtonCallback = nullptr;
}
