/*
 * Prepares the book on waking and hands the clip to the sound player at start.
 */
#include "story/PictureStoryController.h"

#include "story/StoriesSoundManagerScript.h"

void PictureStoryController::Awake() {
    // assign replaces the whole list, so papers set earlier are dropped.
    if (engine::PageCurlBook* viewer = book.Get()) viewer->papers.assign(kPaperCount, engine::BookPaper{});
}

void PictureStoryController::Start() { StoriesSoundManagerScript::PlaySound(audioClip.Get()); }

void PictureStoryController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("book", book);
    visitor.Field("audioClip", audioClip);
}
