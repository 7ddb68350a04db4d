/*
 * Keeps a persistent count of finished stories and opens the rating screen when the count reaches
 * a computed target. Start subscribes to the story manager, each event runs OnStoryCompleted, and
 * OnDestroy unsubscribes with the stored token.
 */
#include "account_ui/InAppReviewManager.h"

#include <memory>

#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/GraphicRaycaster.h"

void InAppReviewManager::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("totalBookCompleted", totalBookCompleted);
    visitor.Field("totalBookCompletedAccumulate", totalBookCompletedAccumulate);
    visitor.Field("recommendRayCaster", recommendRayCaster);
}

int InAppReviewManager::BookCompleteCount() { return engine::Preferences::GetInt(kBookCompleteCountKey, 0); }

void InAppReviewManager::SetBookCompleteCount(int count) { engine::Preferences::SetInt(kBookCompleteCountKey, count); }

void InAppReviewManager::Start() {
    StoryManager* stories = StoryManager::Instance();
    if (!stories) {
        engine::Debug::LogWarning("InAppReviewManager: no StoryManager; finished stories are not counted");
        return;
    }
    // Kept so that OnDestroy removes the token from the same manager that issued it; it stays
    // empty when there was none.
    stories_ = engine::Ref<StoryManager>(stories);
    const engine::Ref<InAppReviewManager> self(this);
    token_ = stories->OnStoryCompleted.Add([self](std::shared_ptr<Story>) {
        if (InAppReviewManager* manager = self.Get()) manager->OnStoryCompleted();
    });
}

void InAppReviewManager::OnDestroy() {
    if (StoryManager* stories = stories_.Get()) stories->OnStoryCompleted.Remove(token_);
}

void InAppReviewManager::OnStoryCompleted() {
    const int count = BookCompleteCount() + 1;
    // Stored before the opt-out check, so counting goes on even after the parent has chosen never
    // to be asked.
    SetBookCompleteCount(count);
    if (engine::Preferences::HasKey(kNeverShowKey)) return;
    int target = totalBookCompleted;
    if (engine::Preferences::HasKey(kRemindMeLaterKey))
        target += engine::Preferences::GetInt(kRemindMeLaterKey, 0) * totalBookCompletedAccumulate;
    // With the defaults 3 and 5, the prompt is due at 3 stories, after one postponement at 3 + 1 *
    // 5 = 8, and after two at 13.
    if (count == target) ShowRatePopup();
}

void InAppReviewManager::ShowRatePopup() {
    if (engine::GraphicRaycaster* raycaster = recommendRayCaster.Get()) raycaster->SetEnabled(false);
    if (ScreenManager* router = ScreenManager::Instance())
        router->ChangeScreen(ScreenManager::MenuScreen::RateMyApp);
    else
        engine::Debug::LogWarning("InAppReviewManager: no ScreenManager; the rate prompt does not open");
}
