#pragma once
// BookHint: the component beside a page-curl book that tells the rest of the app when the reader stands
// at the book's last paper. For now it holds the two static events and the flag; the flip hooks come with
// the story runtime, which calls the two report methods after each completed flip.
// - BookComplete: raised after a completed flip when the book stands at its last paper (in right-to-left
//   mode at the first); the component remembers that it raised it.
// - CancelInvoke: raised after a completed flip away from the last paper when BookComplete was raised
//   before (log "Cancel invoke for Book Called"); the flag is cleared.
// - Static events outlive every book: a listener removes its handlers itself. Main thread only.
#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class BookHint : public engine::ScriptBehaviour {
public:
    BookHint() { OptOutOfFrameCalls(); }

    static inline engine::Event<> BookComplete;
    static inline engine::Event<> CancelInvoke;

    bool bookCompleteRaised() const { return bookCompleteRaised_; }

    // A flip completed; atLastPaper: the book now stands at its last paper (first in right-to-left mode).
    void FlipCompleted(bool atLastPaper) {
        if (atLastPaper) {
            bookCompleteRaised_ = true;
            BookComplete.Invoke();
        } else if (bookCompleteRaised_) {
            bookCompleteRaised_ = false;
            engine::Debug::Log("Cancel invoke for Book Called");
            CancelInvoke.Invoke();
        }
    }

    // No handlers left (tests).
    static void ResetForTests() {
        BookComplete.Clear();
        CancelInvoke.Clear();
    }

private:
    bool bookCompleteRaised_ = false;
};

inline const engine::ResetRegistration registerBookHintReset{engine::ResetStage::AppManagers, "BookHint",
                                                             &BookHint::ResetForTests};
