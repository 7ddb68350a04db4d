/*
 * Starts the story held in story, either from where it was left or from the beginning, and closes
 * the overlay. Both start buttons end in StartStory and differ only in the resume flag: it fills
 * the start fields of the analytics manager, rewinds the stored progress for a restart, starts the
 * story and reports the play. Initialise has to hand over a story first; without one a press only
 * logs a warning.
 */
#include "menu/ContinueStoryScreen.h"

#include "backend/AnalyticManager.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/Story.h"
#include "framework/AudioManager.h"
#include "menu/StoryButton_Downloadable.h"
#include "menu/SynopsisScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {
// Runs during static initialisation. The && chain stops at the first registration that returns
// false, so later names would then stay unregistered.
const bool registered =
    engine::MethodRegistry::Register<ContinueStoryScreen>("ContinueButtonPressed",
                                                          &ContinueStoryScreen::ContinueButtonPressed) &&
    engine::MethodRegistry::Register<ContinueStoryScreen>("RestartButtonPressed",
                                                          &ContinueStoryScreen::RestartButtonPressed) &&
    engine::MethodRegistry::Register<ContinueStoryScreen>("OnClosePressed", &ContinueStoryScreen::OnClosePressed);
}  // namespace

void ContinueStoryScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("synopsisScreen", synopsisScreen);
}

void ContinueStoryScreen::StartStory(bool resume) {
    if (!story) {
        engine::Debug::LogWarning("ContinueStoryScreen: no story to start");
        return;
    }
    // An unset page is looked up by tag and kept for later presses. If none is found, the report
    // below falls back to kNoStory.
    if (!synopsisScreen.Get())
        if (engine::GameObject* page = engine::GameObject::FindWithTag(StoryButton_Downloadable::kSynopsisTag))
            synopsisScreen = engine::Ref<SynopsisScreen>(page->GetComponent<SynopsisScreen>());
    // Filled before Start, so code that reads these fields while the story starts sees this launch
    // and not the one before.
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
        analytics->currentContentStartType = story->isDownloaded ? "Download" : "Direct Stream";
        analytics->currentContentResume = resume ? "True" : "False";
    }
    if (!resume) story->UpdateLastReachedOfStory(1);
    // Start switches to the Loading page, which hides this overlay.
    const std::shared_ptr<Story> starting = story;
    // The local shared pointer keeps the story alive through the call, even if story is reassigned
    // meanwhile.
    starting->Start();
    const SynopsisScreen* page = synopsisScreen.Get();
    ZorlaAnalytics::Book_Play(page ? page->currentStoryName() : SynopsisScreen::kNoStory,
                              page ? page->currentStoryType() : SynopsisScreen::kNoStory);
}

void ContinueStoryScreen::ContinueButtonPressed() { StartStory(true); }

void ContinueStoryScreen::RestartButtonPressed() { StartStory(false); }

void ContinueStoryScreen::OnClosePressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
}
