#pragma once
// StepSequencerCore: what the app adds to the platform's panel step sequencer and page-curl book viewer:
// the end-of-story reports, the published current step, and the continue rules of the catalog front end.
//
// - LastSceneRecommendationAction / LastSceneRecommendationActionCancel (static events): the end-of-content
//   recommendation and its cancellation; the popup factory listens. StoryStepMaster::invoke remembers a
//   fired recommendation so that stepping back cancels it exactly once.
// - TargetStepChanged(target, maxStepCount): the scene shell's report on entering a story scene. Below the
//   last step a pending recommendation is cancelled (log "Cancel invoked called for other content"); at or
//   above it a "Learn Arabic" game fires the recommendation (other titles fire it from DisableForward).
// - Install(), called once at start-up (RegisterStoryComponents) and by test fixtures:
//   - before any subscriber of a step change runs, StoryStepMaster::CurrentTimelineIndex /
//     CurrentOldTimelineIndex and SceneCaptionBase::CurrentTimelineIndex take the new and old step;
//   - setting the target step (SetTargetStep) resumes from the current child's saved step when the
//     synopsis screen asked to continue: Interactive titles with the notification (previous, saved),
//     games that allow continuing with (saved - 2, saved); not while a replay was asked for
//     (SceneLoader::allowedReplay). A saved step outside 0..step count - 1 (a bundle changed since the
//     save) is clamped, with a log line;
//   - a book viewer's start resumes at the saved paper when asked to continue (clamped to 0..paper count,
//     logged), then places the page-flip hint (the book's pageFlipHint template, else the resource
//     "PictureBook/PageFlipHint") under the book: shown only when the book opens at its first page
//     (right-to-left books: mirrored about the vertical axis at (-717, 0)), otherwise at zero scale.
// - Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class PageCurlBook;
}  // namespace engine

inline engine::Event<> LastSceneRecommendationAction;
inline engine::Event<> LastSceneRecommendationActionCancel;

class StepSequencerCore {
public:
    StepSequencerCore() = delete;

    static constexpr const char* kPageFlipHintResource = "PictureBook/PageFlipHint";

    static void Install();
    static bool lastSceneRaised();

    static void TargetStepChanged(std::int32_t targetStep, std::int32_t maxStepCount);

    // The step saved for the selected title's scene in the current child's map (Interactive, Games, Books).
    enum class Progress { Interactive, Games, Books };
    static std::optional<int> SavedProgress(Progress map);

    static void ApplyBookStart(engine::PageCurlBook& book);

    static void ResetForTests();
};

inline const engine::ResetRegistration registerStepSequencerCoreReset{
    engine::ResetStage::AppManagers, "StepSequencerCore", &StepSequencerCore::ResetForTests};
