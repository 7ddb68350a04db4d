#pragma once
// NativePopup: the app's one- and two-button questions in the system's own alert dialog (QXAlertView),
// with a callback per button.
//
//     NativePopup::ShowTwoButtonsPopup("Leave?", "Your page is saved.", "Leave", "Stay", [] { Leave(); }, {});
//
// What a caller must know:
// - One persistent object "NativePopup" carries the shared instance; CheckToInitialize creates it on first
//   use and listens to QXAlertView's answers there.
// - A one-button dialog is tagged singleButtonPopupIndex (21212) and shows the message as the dialog's
//   title (the title argument is not shown); its answer is index 0. A two-button dialog is tagged
//   twoButtonsPopupIndex (11122); its answers are QXAlertView::kPositiveButton and kNegativeButton.
// - At most one callback per button role is kept: a new dialog of the same kind replaces the callbacks of
//   the one before.
// - An answer runs a callback only when its tag and index belong to a dialog that is waiting: the callbacks
//   of that kind are dropped before the chosen one runs, so a repeated or late answer runs nothing and a
//   callback may open the next dialog. Every other tag or index is ignored.
// - Destroying the object stops listening and drops every callback.
// - Main thread only.
#include <functional>
#include <string>

#include "framework/QXAlertView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class NativePopup : public engine::ScriptBehaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kObjectName = "NativePopup";
    static inline const int singleButtonPopupIndex = 21212;
    static inline const int twoButtonsPopupIndex = 11122;

    NativePopup() { OptOutOfFrameCalls(); }

    static inline engine::Ref<NativePopup> sharedInstance;
    static inline Callback NeutralCallback;
    static inline Callback PositiveButtonCallback;
    static inline Callback NegativeButtonCallback;
    static inline Callback SingleButtonCallback;

    static void CheckToInitialize();
    static void ShowInformativePopup(const std::string& title, const std::string& message,
                                     const std::string& buttonTitle, Callback callback);
    static void ShowTwoButtonsPopup(const std::string& title, const std::string& message,
                                    const std::string& positiveButtonTitle, const std::string& negativeButtonTitle,
                                    Callback positiveCallback, Callback negativeCallback);
    static void OnAlertViewReturned(int tag, int clickedIndex);

    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    // Listens to the shared alert bridge (again, when the one it listened to is gone).
    void Listen();

    engine::Ref<QXAlertView> alerts_;
};

inline const engine::ResetRegistration registerNativePopupReset{engine::ResetStage::AppManagers, "NativePopup",
                                                                &NativePopup::ResetForTests};
