/*
 * Turns a press into a page flip of a page-curl book, with a click sound and a save of the resume
 * page. Awake settles which flipper is used and each press reuses it. A missing audio manager,
 * flipper or story manager skips just its own step.
 */
#include "story/BookCurlButton.h"

#include "catalog/StoryManager.h"
#include "framework/AudioManager.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "story/PictureBookSavePage.h"

void BookCurlButton::Awake() {
    // A flipper wired in the scene wins; otherwise the first book found supplies it, so a scene
    // with several books should wire it.
    if (autoFlip) return;
    const auto books = engine::Runtime::Get().FindObjectsOfType<engine::PageCurlBook>();
    if (!books.empty())
        autoFlip = engine::Ref<engine::BookAutoFlip>(books.front()->GetComponent<engine::BookAutoFlip>());
}

void BookCurlButton::Enable() { gameObject()->SetActive(true); }
void BookCurlButton::Disable() { gameObject()->SetActive(false); }

void BookCurlButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    if (engine::BookAutoFlip* flipper = autoFlip.Get())
        direction == Direction::Backward ? flipper->FlipLeftPage() : flipper->FlipRightPage();
    if (StoryManager::Instance()) PictureBookSavePage::SaveFromSequencer();
}

void BookCurlButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("direction", direction);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("autoFlip", autoFlip);
}
