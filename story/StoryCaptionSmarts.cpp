/*
 * Chains the narration of a scene: a subscene event from the step master leads through PlayCaption
 * and PlayVoiceover to CaptionManager, whose callback comes back in AudioFinish, which decides
 * what happens next. In Parts mode the chain stops there and can move the story on through the
 * step button; in Full mode AudioFinish starts PlayVoiceover again for the following step.
 * PlayCaption and PlayVoiceover take global step indexes, while AudioFinish and the events carry
 * caption numbers, with 1 for the scene's first step.
 */
#include "story/StoryCaptionSmarts.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/CaptionManager.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"
#include "story/StoryCaptionUI.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kMasterTag = 1;
}

StoryCaptionSmarts::StoryCaptionSmarts() {
    OptOutOfFrameCalls();
    OnCaptionPlay.Add([](int) {});
}

// ---------------------------------------------------------------- life cycle

void StoryCaptionSmarts::FindParts() {
    if (!storyStepMaster) storyStepMaster = engine::Ref<StoryStepMaster>(GetComponentInParent<StoryStepMaster>(true));
    if (!storyCaptionUI) storyCaptionUI = engine::Ref<StoryCaptionUI>(GetComponentInChildren<StoryCaptionUI>(true));
}

void StoryCaptionSmarts::Awake() {
    FindParts();
    StoryStepMaster* master = storyStepMaster.Get();
    if (!master) return;
    // The handlers hold a Ref rather than a bare this, so one that fires after this object is gone
    // finds nothing and returns. OnDestroy removes them with the same owner and tag pair used
    // here.
    const engine::Ref<StoryCaptionSmarts> self(this);
    master->OnNarrationSubscene.AddBound(this, kMasterTag, [self] {
        if (StoryCaptionSmarts* driver = self.Get()) driver->OnNarrationSubscene();
    });
    master->OnNonNarrationSubscene.AddBound(this, kMasterTag, [self] {
        if (StoryCaptionSmarts* driver = self.Get()) driver->OnNonNarrationSubscene();
    });
}

void StoryCaptionSmarts::OnDestroy() {
    if (StoryStepMaster* master = storyStepMaster.Get()) {
        master->OnNarrationSubscene.RemoveBound(this, kMasterTag);
        master->OnNonNarrationSubscene.RemoveBound(this, kMasterTag);
    }
}

// ---------------------------------------------------------------- subscene entry

void StoryCaptionSmarts::OnNarrationSubscene() {
    PlayCaption(StoryStepMaster::CurrentOldTimelineIndex, StoryStepMaster::CurrentTimelineIndex);
}

void StoryCaptionSmarts::OnNonNarrationSubscene() {
    StoryCaptionUI::captionEnabled = true;
    if (StoryCaptionUI* panel = storyCaptionUI.Get()) panel->HideCaption();
}

void StoryCaptionSmarts::PlayCaption(int oldIndex, int currentIndex) {
    StoryStepMaster* master = storyStepMaster.Get();
    if (!master) return;
    // Global step to caption number: with FirstStep 4, step 6 is caption 6 - 4 + 1 = 3. Full mode
    // raises this event once per PlayCaption, not for the captions that follow, so the panel keeps
    // its joined text.
    OnCaptionPlay.Invoke(currentIndex - master->FirstStep + 1);
    if (captionType == CaptionReadType::Parts) {
        PlayVoiceover(oldIndex, currentIndex);
        return;
    }
    fullTextCaptionIndex = currentIndex;
    const engine::Ref<StoryCaptionSmarts> self(this);
    // The owner and indexes are passed as arguments because a coroutine copies its parameters into
    // its own frame, whereas captures would live in the temporary lambda and dangle once this
    // statement ends.
    engine::Tasks::Run([](engine::Ref<StoryCaptionSmarts> owner, int from, int to) -> engine::TaskRoutine {
        if (StoryCaptionSmarts* driver = owner.Get()) driver->PlayVoiceover(from, to);
        co_return;
    }(self, oldIndex, currentIndex));
}

// ---------------------------------------------------------------- one caption

void StoryCaptionSmarts::PlayVoiceover(int oldIndex, int currentIndex) {
    StoryStepMaster* master = storyStepMaster.Get();
    if (!master) return;
    const int captionNo = currentIndex - master->FirstStep + 1;
    // Can fall below 1 when the story arrives from an earlier scene: oldIndex 3 with FirstStep 4
    // gives 0.
    const int previous = oldIndex - master->FirstStep + 1;
    OnCaptionBegin.Invoke(previous, captionNo);
    CaptionManager* captions = CaptionManager::Instance();
    if (!captions) return;
    const engine::Ref<StoryCaptionSmarts> self(this);
    captions->PlaySoundWithCallback(captions->NarrationKey(master->Scene, captionNo), [self, previous, captionNo] {
        if (StoryCaptionSmarts* driver = self.Get()) driver->AudioFinish(previous, captionNo);
    });
}

void StoryCaptionSmarts::AudioFinish(int previousIndex, int captionNo) {
    StoryStepMaster* master = storyStepMaster.Get();
    if (!master) return;
    OnCaptionEnd.Invoke(previousIndex, captionNo);
    if (captionType == CaptionReadType::Parts) {
        const SubsceneData* data = master->GetSubsceneData(captionNo);
        if (!data) {
            engine::Debug::LogWarning(fmt::format(
                "StoryCaptionSmarts on {}: caption {} has no subscene data; the story does not step by itself",
                gameObject()->name(), captionNo));
        } else if (data->IsNarration && data->AutoNextOnComplete) {
            engine::Tasks::Run(
                [](float delay) -> engine::TaskRoutine {
                    // The button is looked up after the wait, so one that went away in the
                    // meantime is skipped.
                    co_await engine::Tasks::WaitSeconds(delay);
                    if (SceneNavButtonMaster* buttons = SceneNavButtonMaster::Instance())
                        if (StepNavButton* button = buttons->GetStepNavButton())
                            button->ChangeStep(StepNavButton::Direction::Forward);
                }(data->AutoNextDelay),
                kAutoStepTag);
        }
    } else {
        const int from = fullTextCaptionIndex;
        // The step just read becomes the previous one: after step 4 the index goes to 5 and
        // PlayVoiceover(4, 5) runs, which with FirstStep 4 reports previous 1 and caption 2.
        fullTextCaptionIndex += 1;
        const engine::Ref<StoryCaptionSmarts> self(this);
        engine::Tasks::Run(
            [](engine::Ref<StoryCaptionSmarts> owner, int oldStep, int step) -> engine::TaskRoutine {
                if (StoryCaptionSmarts* driver = owner.Get()) driver->PlayVoiceover(oldStep, step);
                co_return;
            }(self, from, fullTextCaptionIndex),
            CaptionManager::kNarrationTag);
    }
    // Tested in both modes, after the follow-up has been handed to its task.
    if (captionNo == master->TotalCaption) {
        OnCaptionComplete.Invoke();
        CaptionComplete.Invoke();
    }
}

void StoryCaptionSmarts::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("captionType", captionType);
    visitor.Field("HideCaptionOnFinish", HideCaptionOnFinish);
    visitor.Field("storyStepMaster", storyStepMaster);
    visitor.Field("storyCaptionUI", storyCaptionUI);
    visitor.Field("CaptionComplete", CaptionComplete);
}
