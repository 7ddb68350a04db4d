#pragma once
// BookHint: the component under a page-curl book that tells the rest of the app when the reader stands at
// the book's end, and raises scene-wired events for the front page.
// - After every completed flip of the book among its ancestors (subscribed when it wakes):
//   1. at the end of the book (left-to-right: current paper >= paper count; right-to-left: paper <= 0):
//      BookComplete is raised and `invoked` set;
//   2. otherwise, when `invoked`: log "Cancel invoke for Book Called", raise CancelInvoke, clear `invoked`;
//   3. OnFrontPage when the current paper is 0, else OnOtherPage.
// - Static events outlive every book: a listener removes its handlers itself. Main thread only.
#include "platform/book/PageCurlBook.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class BookHint : public engine::ScriptBehaviour {
public:
    BookHint() { OptOutOfFrameCalls(); }

    static inline engine::Event<> BookComplete;
    static inline engine::Event<> CancelInvoke;

    engine::Ref<engine::PageCurlBook> book;
    engine::CallList OnFrontPage;
    engine::CallList OnOtherPage;
    bool invoked = false;

    bool bookCompleteRaised() const { return invoked; }

    // A flip completed; atLastPaper: the book now stands at its end (paper 0 in right-to-left mode).
    void FlipCompleted(bool atLastPaper) {
        if (atLastPaper) {
            BookComplete.Invoke();
            invoked = true;
        } else if (invoked) {
            engine::Debug::Log("Cancel invoke for Book Called");
            CancelInvoke.Invoke();
            invoked = false;
        }
    }

    void HandleFlip();

    void Fields(engine::FieldVisitor& visitor) override;

    // No handlers left (tests).
    static void ResetForTests() {
        BookComplete.Clear();
        CancelInvoke.Clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerBookHintReset{engine::ResetStage::AppManagers, "BookHint",
                                                             &BookHint::ResetForTests};
