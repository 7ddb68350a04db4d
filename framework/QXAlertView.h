#pragma once
// QXAlertView: the bridge to the system's own alert dialogs. A caller picks a number (the tag) for each
// dialog, shows it, and recognises the answer by that tag in AlertViewReturned(tag, clickedIndex).
//
//     QXAlertView::sharedInstance()->AlertViewReturned.Add([](int tag, int index) { ... });
//     QXAlertView::sharedInstance()->ShowAlertViewCSAndroid("Leave?", "Your page is saved.", "No", "Yes", 11122);
//
// What a caller must know:
// - One persistent instance: sharedInstance() adopts a QXAlertView already in a loaded scene (renaming its
//   object "QXAlertView") or creates one; a later copy destroys its own object when it wakes.
// - The dialog is the platform's (engine::AlertDialog: a message box on the desktop, scripted answers when
//   headless). The answer always arrives in a later frame, on the main thread, through the main-thread
//   queue, in the order the answers came; an answer while nobody listens is dropped.
// - clickedIndex: two- and three-button forms report the Android button constants: kPositiveButton (-1),
//   kNegativeButton (-2), kNeutralButton (-3). The list form reports the 0-based position of the entry.
//   Closing a button dialog without a choice answers its negative button. A list of up to three entries
//   is shown as a row of buttons (closing it answers the last entry); a longer list closed without a
//   choice answers nothing (-1 would read as a positive button).
// - A button with an empty title is left out, as the phone's dialog leaves it out.
// - Tags are not remembered: several dialogs may be open at once.
// - Main thread only, except QXAlertViewAndroidCallback::onButtonPressed (any thread).
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class QXAlertView : public engine::ScriptBehaviour {
public:
    using AlertViewDelegate = engine::Event<int, int>::Handler;

    static constexpr int kPositiveButton = -1;
    static constexpr int kNegativeButton = -2;
    static constexpr int kNeutralButton = -3;

    // The answer path of one dialog: hands (tag, index) to the shared instance's AlertViewReturned on the
    // main thread. One per dialog.
    class QXAlertViewAndroidCallback {
    public:
        void onButtonPressed(int tag, int index) const;
    };

    static QXAlertView* sharedInstance();

    // Raised once per answered dialog, with its tag and the clicked index (see above).
    engine::Event<int, int> AlertViewReturned;

    // Two-button dialog.
    void ShowAlertViewCSAndroid(const std::string& title, const std::string& message,
                                const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                                int tag);
    // Three-button dialog.
    void ShowAlertViewCSAndroid(const std::string& title, const std::string& message,
                                const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                                const std::string& neutralButtonTitle, int tag);
    // A title and a list of button titles; the answer is the entry's position.
    void ShowAlertViewCSAndroid(const std::string& title, const std::vector<std::string>& buttons, int tag);

    // The native side's second way in: "<tag>_<index>", e.g. "12_1". A text that does not read as two
    // integers logs one warning and raises nothing.
    void AlertViewTapped(const std::string& resultString);

    static void ResetForTests();

protected:
    void Awake() override;

private:
    struct Button {
        std::string title;
        int clickedIndex;
    };
    static void ShowButtons(const std::string& title, const std::string& message, std::vector<Button> buttons, int tag);

    static inline engine::Ref<QXAlertView> _instance;
};

inline const engine::ResetRegistration registerQXAlertViewReset{engine::ResetStage::AppManagers, "QXAlertView",
                                                                &QXAlertView::ResetForTests};
