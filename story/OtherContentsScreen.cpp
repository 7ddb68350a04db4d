/*
 * Fills the end panel with stories to offer and runs the stored actions when it is left. Enabling
 * the object passes the active story to SetOtherContents, which gets its picks from
 * GetThreeRandomContents and hands them to the buttons in list order. Replay and End both hide the
 * panel before they run their action, so an action may show it again.
 */
#include "story/OtherContentsScreen.h"

#include <array>

#include "backend/AnalyticManager.h"
#include "catalog/Story.h"
#include "catalog/StoryLicenseManager.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/StoryButton_Related.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace {
// 0: Audio; 1: Picture and Video; 2: Interactive and Games.
int GroupOf(Story::StoryType type) {
    switch (type) {
        case Story::StoryType::Audio: return 0;
        case Story::StoryType::Picture:
        case Story::StoryType::Video: return 1;
        case Story::StoryType::Interactive:
        case Story::StoryType::Games: return 2;
    }
    // A value not named above joins the last group, which keeps the result a valid index into the
    // three groups.
    return 2;
}
}  // namespace

void OtherContentsScreen::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ButtonsList", ButtonsList);
    visitor.Field("ReplayButton", ReplayButton);
}

void OtherContentsScreen::Awake() {
    const engine::Ref<OtherContentsScreen> self(this);
    for (const auto& entry : ButtonsList) {
        StoryButton_Related* button = entry.Get();
        if (!button) continue;
        button->OnComplete.AddListener([self] {
            if (OtherContentsScreen* live = self.Get()) live->End();
        });
    }
}

void OtherContentsScreen::Show(std::function<void()> replay, std::function<void()> close) {
    // Must come before the activation: enabling the panel runs OnEnable, which may hide the button
    // again, and showing it afterwards would undo that.
    if (engine::GameObject* button = ReplayButton.Get()) button->SetActive(true);
    gameObject()->SetActive(true);
    RequestReplay = std::move(replay);
    RequestClose = std::move(close);
}

void OtherContentsScreen::OnEnable() {
    StoryManager* manager = StoryManager::Instance();
    const std::shared_ptr<Story> active = manager ? manager->activeStory() : nullptr;
    // The active story may be null here; the draw then excludes no story.
    if (manager) SetOtherContents(active);
    if (engine::GameObject* button = ReplayButton.Get()) button->SetActive(active && active->allowToReplay);
}

void OtherContentsScreen::SetOtherContents(const std::shared_ptr<Story>& story) {
    const std::vector<std::shared_ptr<Story>> contents = GetThreeRandomContents(story);
    for (std::size_t i = 0; i < ButtonsList.size(); ++i) {
        StoryButton_Related* button = ButtonsList[i].Get();
        if (!button) continue;
        // With two picks and three buttons, buttons 0 and 1 are filled and button 2 is hidden. A
        // missing button still uses up its index, so its pick is not offered.
        const bool used = i < contents.size();
        button->gameObject()->SetActive(used);
        if (used) button->Initialise(contents[i], "");
    }
}

// Unset values allow the story: no music flag counts as no music, no Android flag as shown.
// Without a ZorlaManager the music rule is not applied.
bool OtherContentsScreen::CanShowStory(const Story& story) {
    const ZorlaManager* app = ZorlaManager::Instance();
    if (app && !app->isMusicEnabled() && story.isContainMusic.value_or(false)) return false;
    return StoryLicenseManager::CanShowContent_Country(story) && story.showOnAndroid.value_or(true);
}

// The groups are visited in a fixed order, so without the shuffle at the end an audio pick would
// always take the first button. With three picks, slot 2 swaps with one of 0 to 2, then slot 1
// with 0 or 1.
std::vector<std::shared_ptr<Story>> OtherContentsScreen::GetThreeRandomContents(const std::shared_ptr<Story>& story) {
    std::vector<std::shared_ptr<Story>> picks;
    const StoryManager* manager = StoryManager::Instance();
    if (!manager) return picks;
    // Only the stories that may be offered take part in the draw.
    std::array<std::vector<std::shared_ptr<Story>>, 3> groups;
    for (const auto& candidate : manager->stories()) {
        if (!candidate) continue;
        // Compared by ID, so another object for the same story is left out too.
        if (story && candidate->storyID == story->storyID) continue;
        if (!CanShowStory(*candidate)) continue;
        groups[static_cast<std::size_t>(GroupOf(candidate->storyType))].push_back(candidate);
    }
    // An empty group has no valid index and is skipped. Range must exclude its upper end: a group
    // of four gives 0 to 3.
    for (const auto& group : groups)
        if (!group.empty())
            picks.push_back(group[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(group.size())))]);
    // Back to front, from the same seedable source.
    for (int i = static_cast<int>(picks.size()) - 1; i > 0; --i)
        std::swap(picks[static_cast<std::size_t>(i)], picks[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
    return picks;
}

void OtherContentsScreen::Replay() {
    // Must come before RequestReplay, which would otherwise run with the old resume mark still
    // set.
    if (AnalyticManager* analytics = AnalyticManager::Instance()) analytics->currentContentResume.clear();
    gameObject()->SetActive(false);
    if (RequestReplay) RequestReplay();
}

void OtherContentsScreen::End() {
    gameObject()->SetActive(false);
    if (RequestClose) RequestClose();
}

// The return to the synopsis is the callback of the unload. Without a story manager the panel
// still hides and RequestClose runs, but nothing more happens.
void OtherContentsScreen::Close() {
    End();
    StoryManager* manager = StoryManager::Instance();
    if (!manager) return;
    manager->StartUnloadingScene([] {
        if (ZorlaManager* app = ZorlaManager::Instance()) app->ReturnToSynopsis();
    });
}
