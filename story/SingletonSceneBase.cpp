/*
 * Writes the open title's progress into the current child's profile and reports a title's first
 * completion to analytics. Save picks a routine by bundle type; the routine reads the live step or
 * paper, works out whether that means half-way or finished, and updates the profile's maps. Steps
 * and papers are keyed by scene name, while the flags are keyed by content id. Each singleton has
 * its own played flags, but all of them write to the same profile, so several may save the same
 * title in turn. A replay press clears the flag for the selected type.
 */
#include "story/SingletonSceneBase.h"

#include <exception>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Debug.h"
#include "platform/tasks/StepSequencer.h"
#include "story/InGameScreen.h"
#include "story/StoryStepMaster.h"

namespace PLVRFramework {

namespace {

constexpr std::uintptr_t kReplayTag = 1;

using Flags = std::optional<std::map<std::string, bool>>;
using Steps = std::optional<std::map<std::string, int>>;

// Returns a borrowed pointer, or null when there is no list or the index is out of range.
// UserState and BookMark are created here if absent, which lets the code below dereference both
// without checking.
PlayerProfile* CurrentProfile() {
    auto& profiles = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    if (!profiles || index < 0 || index >= static_cast<int>(profiles->size())) return nullptr;
    PlayerProfile* profile = (*profiles)[static_cast<std::size_t>(index)].get();
    if (profile && !profile->UserState) profile->UserState.emplace();
    if (profile && !profile->BookMark) profile->BookMark.emplace();
    return profile;
}

void Set(Flags& flags, const std::string& key) {
    if (!flags) flags.emplace();
    flags->emplace(key, true);  // an id already there stays as it is
}

// Tests presence only: an id stored with the value false also counts as set.
bool Has(const Flags& flags, const std::string& key) { return flags && flags->count(key) > 0; }

// The title a save is about, and the map its step or paper goes in.
struct Title {
    // Not null in a Title that comes from SelectedTitle.
    PlayerProfile* profile = nullptr;
    std::string sceneName;
    std::string contentId;
};

std::optional<Title> SelectedTitle() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return std::nullopt;
    PlayerProfile* profile = CurrentProfile();
    // A missing bundle is passed over silently above, but a missing profile is logged because
    // progress is being lost.
    if (!profile) {
        engine::Debug::LogWarning("SingletonScene: no current child profile; the title's progress is not saved");
        return std::nullopt;
    }
    return Title{profile, bundle->customData.GetSceneName(), bundle->itemId};
}

void Complete(Title& title, Steps& entries) {
    UserState& state = *title.profile->UserState;
    // The clean-up comes before the already-completed test, so finishing a title again still
    // clears its entry, bookmark and half-way mark.
    if (entries) entries->erase(title.sceneName);
    if (title.profile->BookMark->IsCompleted) title.profile->BookMark->IsCompleted->erase(title.contentId);
    if (state.Halfway) state.Halfway->erase(title.contentId);
    if (Has(state.IsCompleted, title.contentId)) return;
    // Marked before sending, so the next completion stops at the test above and sends no second
    // event.
    Set(state.IsCompleted, title.contentId);
    SingletonSceneBase::SendContentFinish();
}

// The common shape of the three saves: update an existing entry, or create it with the bookmark.
void SaveEntry(Title& title, Steps& entries, int value, bool& played, bool halfway, bool finished) {
    UserState& state = *title.profile->UserState;
    if (!entries) entries.emplace();
    // Must be read before the assignment, which creates the key.
    const bool existed = entries->count(title.sceneName) > 0;
    (*entries)[title.sceneName] = value;
    // Suppose a first save is already at the finish: it creates the entry and bookmark, then
    // Complete removes both and sends the event. A second singleton saving the same title finds no
    // entry and repeats those steps, but Complete sees the completed mark and sends nothing.
    if (existed) {
        // An entry found with the flag unset, as after a replay press, goes on to the half-way and
        // finish tests and leaves the flag unset.
        if (played) return;
    } else {
        played = true;
        Set(title.profile->BookMark->IsCompleted, title.contentId);
    }
    if (halfway && !Has(state.Halfway, title.contentId)) Set(state.Halfway, title.contentId);
    if (finished) Complete(title, entries);
}

}  // namespace

// ---------------------------------------------------------------- the triggers' save

void SingletonSceneBase::Save() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    switch (bundle->ClassType()) {
        case BundleType::Interactive: SaveInteractive(); break;
        case BundleType::Picture: SaveBook(); break;
        case BundleType::Games: SaveGame(); break;
        default: break;
    }
    // Also reached when the routine above returned early or the type has none.
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void SingletonSceneBase::SaveInteractive() {
    auto title = SelectedTitle();
    if (!title) return;
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    if (!sequencer) {
        engine::Debug::LogWarning(
            fmt::format("SingletonScene: no step sequencer left; the step of \"{}\" stays as saved", title->sceneName));
        return;
    }
    const int step = sequencer->targetStep();
    // NOTE: a completion step of 0 means the panel shell has not published one for this title; the story
    // is then never taken as finished (every step would be "at or past" it).
    const int last = DataControllerSynopsisScene::lastStep;
    // With a last step of 8, step 1 is half-way and step 8 or beyond is finished. With a last step
    // of 1, step 1 is both: the half-way mark is set and Complete then erases it.
    SaveEntry(*title, title->profile->UserState->Interactive, step, playedInteractive, step == 1,
              last > 0 && step >= last);
}

void SingletonSceneBase::SaveBook() {
    // Catching here lets Save go on to store the profile after a failure.
    try {
        auto title = SelectedTitle();
        if (!title) return;
        engine::PageCurlBook* book = engine::PageCurlBook::Current();
        if (!book) {
            engine::Debug::LogWarning(
                fmt::format("SingletonScene: no book left; the paper of \"{}\" stays as saved", title->sceneName));
            return;
        }
        const int paper = book->currentPaper;
        const int count = book->paperCount();
        // The direction decides which end is the finish. With 10 papers, a left book is half-way
        // on 1 to 9 and finished on 0; otherwise 2 to 9 is half-way and 10 is finished.
        const bool halfway = book->isleft ? paper != 0 && paper < count : paper > 1 && paper != count;
        const bool completed = book->isleft ? paper == 0 : paper == count;
        SaveEntry(*title, title->profile->UserState->Books, paper, playedStory, halfway, completed);
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("SingletonScene: saving the book failed: {}", error.what()));
    }
}

void SingletonSceneBase::SaveGame() {
    try {
        auto title = SelectedTitle();
        if (!title) return;
        engine::StepSequencer* sequencer = engine::StepSequencer::Current();
        if (!sequencer) {
            engine::Debug::LogWarning(fmt::format(
                "SingletonScene: no step sequencer left; the step of \"{}\" stays as saved", title->sceneName));
            return;
        }
        const int step = sequencer->targetStep();
        StoryStepMaster* current = DataControllerSynopsisScene::gameScenes.Get();
        StoryStepMaster* last = DataControllerSynopsisScene::lastGameScene.Get();
        // Without a last scene the value is -1, and finished stays false because it also requires
        // that scene to exist.
        const int lastStep = last ? last->LastStep : -1;
        // With a LastStep of 5, step 1 in a scene other than the last is half-way and step 5 in
        // the last scene is finished; step 5 in an earlier scene is neither.
        const bool halfway = step == 1 && current != last && step != lastStep;
        const bool finished = last && current == last && step == lastStep;
        Steps& entries = title->profile->UserState->Games;
        if (!entries) entries.emplace();
        const bool existed = entries->count(title->sceneName) > 0;
        (*entries)[title->sceneName] = step;
        // Follows the same rules as SaveEntry, with log lines added for a newly created entry.
        if (existed) {
            if (playedGames) return;
        } else {
            playedGames = true;
            Set(title->profile->BookMark->IsCompleted, title->contentId);
        }
        UserState& state = *title->profile->UserState;
        if (halfway) {
            if (!existed) engine::Debug::Log("Half Count for Game Reached ");
            if (!Has(state.Halfway, title->contentId)) Set(state.Halfway, title->contentId);
            // Skips no completion: half-way needs the current scene to differ from the last one,
            // finished needs them to be the same.
            return;
        }
        if (finished) {
            if (!existed) engine::Debug::Log("Full Count for Game Reached ");
            Complete(*title, entries);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("SingletonScene: saving the game failed: {}", error.what()));
    }
}

void SingletonSceneBase::ResetValues() {
    try {
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        if (!bundle) return;
        switch (bundle->ClassType()) {
            // With the flag cleared, the next save of an existing entry tests for half-way and
            // finish again instead of only updating the step.
            case BundleType::Interactive: playedInteractive = false; break;
            case BundleType::Games: playedGames = false; break;
            case BundleType::Picture: playedStory = false; break;
            default: break;
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("SingletonScene: resetting for a replay failed: {}", error.what()));
    }
}

// ---------------------------------------------------------------- "Content Finish"

AnalyticsEvent SingletonSceneBase::ContentFinishEvent() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    AnalyticsEvent event("Content Finish");
    // Without a bundle the event carries its name and no properties.
    if (!bundle) return event;
    const InGameScreen* overlay = InGameScreen::instance.Get();
    const float length = overlay ? overlay->currentStoryDuration : 0.0f;
    // The bundle type's numeric value indexes the name table, so the enum and its names must stay
    // in the same order.
    event.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())])})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", std::string("Synopsis Scene")})
        .Add({"Content Length", length})
        .Add({"Recommendation", false});
    return event;
}

void SingletonSceneBase::SendContentFinish() {
    try {
        AnalyticsMaster* analytics = AnalyticsMaster::Instance();
        if (!DataControllerSynopsisScene::catalogBundle || !analytics) return;
        analytics->TrackEvent(ContentFinishEvent(), true);
    } catch (...) {
        // The bookkeeping stays whatever the analytics do.
    }
}

// ---------------------------------------------------------------- replay registration

void SingletonSceneBase::RegisterForReplay() {
    // Removing first means a repeated registration leaves one binding, not two.
    RecommendationPanelScript::ReplayPressed.RemoveBound(this, kReplayTag);
    const engine::Ref<SingletonSceneBase> self(this);
    // The event is static and can outlive this singleton, so the callback goes through a handle.
    RecommendationPanelScript::ReplayPressed.AddBound(this, kReplayTag, [self] {
        if (SingletonSceneBase* singleton = self.Get()) singleton->ResetValues();
    });
}

void SingletonSceneBase::UnregisterFromReplay() {
    RecommendationPanelScript::ReplayPressed.RemoveBound(this, kReplayTag);
}

}  // namespace PLVRFramework
