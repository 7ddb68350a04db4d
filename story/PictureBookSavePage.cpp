/*
 * Binds a static save to the sequencer's step changes and unbinds it by the same owner and tag.
 * The callback ignores its two step arguments and reads the target step from the current
 * sequencer, so button calls and step changes save alike.
 */
#include "story/PictureBookSavePage.h"

#include "catalog/StoryManager.h"
#include "platform/tasks/StepSequencer.h"
#include "story/StoryScene.h"

namespace {
constexpr std::uintptr_t kStepTag = 1;
}

void PictureBookSavePage::Start() {
    if (!StoryManager::Instance()) return;
    engine::StepSequencer::stepChanged.AddBound(this, kStepTag, [](int, int) { SaveFromSequencer(); });
}

void PictureBookSavePage::OnDestroy() { engine::StepSequencer::stepChanged.RemoveBound(this, kStepTag); }

void PictureBookSavePage::SaveFromSequencer() {
    StoryManager* manager = StoryManager::Instance();
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    if (!manager || !sequencer) return;
    int page = sequencer->targetStep();
    // With 10 steps, target 8 is saved as 8, while target 9 reports the book's end and saves 1.
    if (page >= sequencer->StepCount() - 1) {
        StoryScene::ReportBookEndOnce();
        page = 1;
    }
    if (manager->activeStory()) manager->activeStory()->UpdateLastReachedOfStory(page);
}
