#pragma once
// InAppReviewManager: counts the stories finished in the story menu and asks for a rating at set counts.
//
// - From its first frame it listens to StoryManager::OnStoryCompleted (until destroyed). Each completed
//   story adds one to "InAppRate::BookCompleteCount".
// - Then, unless "RatePopup_NeverShow" exists: with r = "RatePopup_RemindMeLater" (postponements, 0 when
//   missing) the prompt shows when the count equals totalBookCompleted + r * totalBookCompletedAccumulate.
//   Only equality counts; a count past the target shows nothing.
// - ShowRatePopup switches recommendRayCaster off and opens the router's RateMyApp screen.
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GraphicRaycaster;
}

class StoryManager;

class InAppReviewManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kBookCompleteCountKey = "InAppRate::BookCompleteCount";
    static constexpr const char* kNeverShowKey = "RatePopup_NeverShow";
    static constexpr const char* kRemindMeLaterKey = "RatePopup_RemindMeLater";

    InAppReviewManager() { OptOutOfFrameCalls(); }

    int totalBookCompleted = 3;
    int totalBookCompletedAccumulate = 5;
    engine::Ref<engine::GraphicRaycaster> recommendRayCaster;

    static int BookCompleteCount();
    static void SetBookCompleteCount(int count);

    // One more finished story: counts it and shows the prompt when the count is due.
    void OnStoryCompleted();
    void ShowRatePopup();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryManager> stories_;
    engine::Event<>::Token token_ = 0;
};
