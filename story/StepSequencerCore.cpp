/*
 * Supplies the hooks that Install puts into the step sequencer and the book viewer: one publishes
 * the steps, one replaces a requested target with saved progress, and one sets a book's opening
 * paper. The two that resume read through SavedProgress and clamp through ClampLogged. Separately,
 * TargetStepChanged raises or cancels the recommendation, and StoryStepMaster::invoke carries the
 * pending state between its calls.
 */
#include "story/StepSequencerCore.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "framework/DataManager.h"
#include "framework/SceneLoader.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/tasks/StepSequencer.h"
#include "story/SceneCaptionBase.h"
#include "story/StoryContentInfo.h"
#include "story/StoryStepMaster.h"

namespace {

int ClampLogged(int saved, int low, int high, const char* what) {
    // A sequencer with no steps gives a high of -1, and std::clamp is undefined when high lies
    // below low, so the upper bound is raised to low and the result is 0. With 0..9, a saved 12
    // becomes 9.
    const int clamped = std::clamp(saved, low, std::max(low, high));
    if (clamped != saved)
        engine::Debug::LogWarning(
            fmt::format("StepSequencerCore: saved {} {} of \"{}\" lies outside {}..{}; "
                        "resuming at {}",
                        what, saved, StoryContentInfo::SceneName(), low, high, clamped));
    return clamped;
}

void PublishStep(int oldStep, int newStep) {
    StoryStepMaster::CurrentTimelineIndex = newStep;
    StoryStepMaster::CurrentOldTimelineIndex = oldStep;
    SceneCaptionBase::CurrentTimelineIndex = newStep;
}

void ApplyContinueRule(engine::StepSequencer::TargetRequest& request) {
    if (SceneLoader::allowedReplay) return;
    const auto type = StoryContentInfo::Type();
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    // Steps count from 0, so 10 steps give 9. Without a sequencer only step 0 is left, and another
    // saved step is clamped to it.
    const int last = sequencer ? sequencer->StepCount() - 1 : 0;
    if (DataManager::continue_Interactive && type == BundleType::Interactive) {
        if (auto saved = StepSequencerCore::SavedProgress(StepSequencerCore::Progress::Interactive))
            request.target = ClampLogged(*saved, 0, last, "step");
    } else if (DataManager::continue_Games && StoryContentInfo::AllowToContinue() && type == BundleType::Games) {
        if (auto saved = StepSequencerCore::SavedProgress(StepSequencerCore::Progress::Games)) {
            request.target = ClampLogged(*saved, 0, last, "step");
            // Derived from the clamped target, not from the raw save: 5 is reported as a change
            // from 3 to 5, and 0 as one from -2 to 0.
            request.reportedOld = request.target - 2;
        }
    }
}

void PlaceHint(engine::PageCurlBook& book) {
    engine::GameObject* hintTemplate = book.pageFlipHint.Get();
    if (!hintTemplate)
        hintTemplate = engine::Resources::Load<engine::GameObject>(StepSequencerCore::kPageFlipHintResource);
    if (!hintTemplate) {
        engine::Debug::LogWarning("StepSequencerCore: no page-flip hint template; the book opens without a hint");
        return;
    }
    engine::GameObject* hint = engine::Instantiate(hintTemplate, book.transform());
    if (!hint) return;
    // The first page lies at opposite ends: with 10 papers, a book with isleft set opens at paper
    // 10, other books at paper 0.
    const bool atFirstPage = book.isleft ? book.currentPaper >= book.paperCount() : book.currentPaper == 0;
    if (!atFirstPage) {
        // The hint is scaled to nothing, not destroyed, so the book has its hint child in either
        // case.
        hint->transform()->SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
    } else if (book.isleft) {
        hint->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, -180.0f, 0.0f));
        hint->transform()->SetLocalPosition(engine::Vector3{-717.0f, 0.0f, 0.0f});
    }
}

}  // namespace

void StepSequencerCore::Install() {
    engine::StepSequencer::beforeStepChanged = PublishStep;
    engine::StepSequencer::setTargetHook = ApplyContinueRule;
    engine::PageCurlBook::startHook = ApplyBookStart;
}

bool StepSequencerCore::lastSceneRaised() { return StoryStepMaster::invoke; }

void StepSequencerCore::TargetStepChanged(std::int32_t targetStep, std::int32_t maxStepCount) {
    if (targetStep < maxStepCount) {
        if (!StoryStepMaster::invoke) return;
        // Cleared before the event is raised, so a listener that leads back here does not cancel a
        // second time.
        StoryStepMaster::invoke = false;
        engine::Debug::Log("Cancel invoked called for other content");
        LastSceneRecommendationActionCancel.Invoke();
    } else if (StoryContentInfo::IsLearnArabicGame()) {
        LastSceneRecommendationAction.Invoke();
        // Set after the listeners return, so lastSceneRaised gives the earlier value while they
        // run. The flag does not hold back repeats: each call at or above the limit raises the
        // event again for such a game.
        StoryStepMaster::invoke = true;
    }
}

std::optional<int> StepSequencerCore::SavedProgress(Progress map) {
    const auto& profiles = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    // A gap anywhere on the way, from the profile list to the map entry, gives nullopt, and the
    // callers then leave the step or paper as it was. The sign test matters because -1 would turn
    // into a huge size_t below.
    if (!profiles || index < 0 || index >= static_cast<int>(profiles->size())) return std::nullopt;
    const auto& profile = (*profiles)[static_cast<std::size_t>(index)];
    if (!profile || !profile->UserState) return std::nullopt;
    const auto& state = *profile->UserState;
    const auto& values = map == Progress::Interactive ? state.Interactive
                         : map == Progress::Games     ? state.Games
                                                      : state.Books;
    if (!values) return std::nullopt;
    const auto found = values->find(StoryContentInfo::SceneName());
    if (found == values->end()) return std::nullopt;
    return found->second;
}

void StepSequencerCore::ApplyBookStart(engine::PageCurlBook& book) {
    // The upper bound is the paper count itself, not one less as for steps, because a book with
    // isleft set has its first page there.
    if (DataManager::continue_Book && !SceneLoader::allowedReplay)
        if (auto saved = SavedProgress(Progress::Books))
            book.currentPaper = ClampLogged(*saved, 0, book.paperCount(), "paper");
    // Must follow the resume, since the hint is shown or hidden by the final currentPaper.
    PlaceHint(book);
}

void StepSequencerCore::ResetForTests() {
    // The events lose their listeners here and need new subscriptions afterwards; the hooks set by
    // Install stay in place.
    StoryStepMaster::invoke = false;
    LastSceneRecommendationAction.Clear();
    LastSceneRecommendationActionCancel.Clear();
}
