/*
 * Decides whether the overlay may hide and carries out the fades and button switching. Awake
 * subscribes to the story manager's events, or allows hiding at once when there is no manager.
 * Start gathers the canvas group and buttons and then consults the catalog bundle. Both routes end
 * in Decide, which either schedules ToggleHide or shows everything; isAllowHideUI gates each
 * toggle, and isHide holds the state the last one left.
 */
#include "story/AutoHideUI.h"

#include <cstdint>

#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "story/InGameScreen.h"

namespace {
// Adding and removing a handler must use the same owner and tag, so these constants are shared by
// Awake and OnDestroy.
constexpr std::uintptr_t kLoadedTag = 0x41484c44;
constexpr std::uintptr_t kUnloadTag = 0x4148554c;
}  // namespace

// ---------------------------------------------------------------- life cycle

void AutoHideUI::Awake() {
    StoryManager* manager = StoryManager::Instance();
    if (!manager) {
        isAllowHideUI = true;
        return;
    }
    storyManager_ = engine::Ref<StoryManager>(manager);
    // Removing first means a repeated Awake cannot leave the handler subscribed twice.
    manager->OnStoryLoaded.RemoveBound(this, kLoadedTag);
    manager->OnStoryLoaded.AddBound(this, kLoadedTag, [this](std::shared_ptr<Story> story) { OnStoryLoaded(story); });
    manager->OnStoryStartUnload.RemoveBound(this, kUnloadTag);
    manager->OnStoryStartUnload.AddBound(this, kUnloadTag,
                                         [this](std::shared_ptr<Story> story) { OnStoryStartUnload(story); });
}

void AutoHideUI::Start() {
    inGameScreen = engine::Ref<InGameScreen>(GetComponent<InGameScreen>());
    canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    buttons.clear();
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        buttons.emplace_back(button);
    // This comes after the buttons are collected, because Decide may enable them at once.
    OnStoryLoaded();
}

void AutoHideUI::OnDestroy() {
    // Invoke's delayed ToggleHide is dropped with the component.
    if (StoryManager* manager = storyManager_.Get()) {
        // The handlers capture this, so they must not outlive the component; storyManager_ is the
        // manager they were added to.
        manager->OnStoryLoaded.RemoveBound(this, kLoadedTag);
        manager->OnStoryStartUnload.RemoveBound(this, kUnloadTag);
    }
}

// ---------------------------------------------------------------- deciding by content type

void AutoHideUI::Decide(bool isPicture) {
    if (isPicture) {
        isAllowHideUI = true;
        // The method is looked up by this string, so renaming ToggleHide means changing it here
        // too.
        Invoke("ToggleHide", kHideDelaySeconds);
        return;
    }
    isAllowHideUI = false;
    Fade(1.0f);
    EnableButton(true);
}

void AutoHideUI::OnStoryLoaded() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // Without a selected bundle the flags stay as Awake left them.
    if (!bundle) return;
    Decide(bundle->ClassType() == BundleType::Picture);
}

void AutoHideUI::OnStoryLoaded(const std::shared_ptr<Story>& story) {
    if (!story) return;
    Decide(story->storyType == Story::StoryType::Picture);
}

void AutoHideUI::OnStoryStartUnload(const std::shared_ptr<Story>&) { isAllowHideUI = false; }

// ---------------------------------------------------------------- showing and hiding

void AutoHideUI::Fade(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::DOFade(group, alpha, kFadeSeconds);
}

void AutoHideUI::ToggleHide() {
    if (!isAllowHideUI) {
        Fade(1.0f);
        EnableButton(true);
        return;
    }
    if (isDragStarted) {
        isDragStarted = false;
        return;
    }
    // Both calls need the old isHide, so it flips last: from false the alpha goes to 0 and the
    // buttons go off, and the next call reverses that.
    Fade(isHide ? 1.0f : 0.0f);
    EnableButton(isHide);
    isHide = !isHide;
}

void AutoHideUI::DragStarted() { isDragStarted = true; }

void AutoHideUI::HideUI(bool isTrue) {
    Fade(isTrue ? 0.0f : 1.0f);
    EnableButton(!isTrue);
}

void AutoHideUI::EnableButton(bool isTrue) {
    for (const engine::Ref<engine::Button>& ref : buttons)
        if (engine::Button* button = ref.Get()) button->SetEnabled(isTrue);
}
