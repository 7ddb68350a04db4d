#pragma once
// PictureBookSavePage: the resume page of a step-driven picture book of the single-scene menu. With a story
// manager it follows the sequencer's step changes from its first frame: page = the target step, or 1 at or
// past the last step (with the one-time "book_end"), saved into the active story.
#include "platform/engine/ScriptBehaviour.h"

class PictureBookSavePage : public engine::ScriptBehaviour {
public:
    PictureBookSavePage() { OptOutOfFrameCalls(); }

    // The save itself, also used by the page-turn buttons; nothing without a story manager or sequencer.
    static void SaveFromSequencer();

protected:
    void Start() override;
    void OnDestroy() override;
};
