/*
 * Fills one row with story buttons and decides which of them are visible. PopulateStories matches
 * the model's stories against the category's id list, orders the matches and binds them to pooled
 * buttons, then hands over to SetBookVisibility. buttons_ is the pool and outlives each refill,
 * while buttonsForCategory_ holds the buttons bound by the last one. Initialise stores the
 * category and sets the heading without building anything, so PopulateStories has to follow it for
 * the stories to change.
 */
#include "menu/StoryScreen_Category.h"

#include <algorithm>

#include "catalog/Category.h"
#include "catalog/StoryLicenseManager.h"
#include "catalog/StoryManager.h"
#include "menu/StoryButton_Synopsis.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void StoryScreen_Category::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("storyButtonTemplate", storyButtonTemplate);
    visitor.Field("categoryText", categoryText);
    visitor.Field("storiesRectTransform", storiesRectTransform);
}

void StoryScreen_Category::Initialise(std::shared_ptr<Category> newCategory) {
    category_ = std::move(newCategory);
    if (engine::Text* text = categoryText.Get()) text->SetText(category_ ? category_->name : std::string());
}

void StoryScreen_Category::Show() { gameObject()->SetActive(true); }
void StoryScreen_Category::Hide() { gameObject()->SetActive(false); }

void StoryScreen_Category::PopulateStories() {
    buttonsForCategory_.clear();
    // The whole pool goes dark before the early return below, so a missing category or a shorter
    // list leaves no button of the previous fill on screen.
    for (const auto& pooled : buttons_)
        if (StoryButton_Synopsis* button = pooled.Get()) button->gameObject()->SetActive(false);
    const StoryManager* model = StoryManager::Instance();
    if (!category_ || !model) return;

    // Stories of the category, walked from the model's last story to its first.
    const std::vector<std::string>& ids = category_->storyIds;
    std::vector<std::pair<std::size_t, std::shared_ptr<Story>>> listed;
    const auto& stories = model->stories();
    for (auto it = stories.rbegin(); it != stories.rend(); ++it) {
        const std::shared_ptr<Story>& story = *it;
        if (!story) continue;
        const auto found = std::find(ids.begin(), ids.end(), story->catalogItem.itemId);
        if (found == ids.end()) continue;
        if (!StoryLicenseManager::CanShowContent(*story)) continue;
        // A story without the flag is listed; an explicit false drops it.
        if (story->showOnAndroid.has_value() && !*story->showOnAndroid) continue;
        listed.emplace_back(static_cast<std::size_t>(found - ids.begin()), story);
    }
    // With storyIds A, B, C the sort gives A, B, C and the reversal C, B, A. Stories that share an
    // item id get the same position; the stable sort keeps them in walk order, last to first, and
    // the reversal puts them back in model order.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::reverse(listed.begin(), listed.end());

    StoryButton_Synopsis* templateButton = storyButtonTemplate.Get();
    engine::Transform* parent = storiesRectTransform.Get();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        StoryButton_Synopsis* button = i < buttons_.size() ? buttons_[i].Get() : nullptr;
        if (!button) {
            if (!templateButton) {
                engine::Debug::LogWarning("StoryScreen_Category: no story-button template; the row stays empty");
                break;
            }
            engine::GameObject* copy = engine::Instantiate(templateButton->gameObject(), parent ? parent : transform());
            button = copy ? copy->GetComponent<StoryButton_Synopsis>() : nullptr;
            if (!button) break;
            // A pool slot whose button was destroyed is refilled in place, so index i keeps
            // matching display position i.
            if (i < buttons_.size())
                buttons_[i] = engine::Ref<StoryButton_Synopsis>(button);
            else
                buttons_.emplace_back(button);
        }
        button->gameObject()->SetActive(true);
        button->Initialise(listed[i].second, category_->name);
        buttonsForCategory_.emplace_back(button);
    }
    SetBookVisibility();
}

void StoryScreen_Category::SetBookVisibility() {
    const bool latest = category_ && category_->itemID == kLatestCategoryId;
    int shown = 0;
    for (const auto& held : buttonsForCategory_) {
        StoryButton_Synopsis* button = held.Get();
        if (!button) continue;
        // With 12 buttons in the latest category and the third not showable, the eleventh is the
        // tenth shown and the twelfth is switched off.
        if (latest && shown >= kLatestMaxShown) {
            button->gameObject()->SetActive(false);
        } else if (button->IsBookCanBeShown()) {
            button->gameObject()->SetActive(true);
            ++shown;
        } else {
            button->gameObject()->SetActive(false);
        }
    }
}

void StoryScreen_Category::OnEnable() {
    if (!buttonsForCategory_.empty()) SetBookVisibility();
}

void StoryScreen_Category::OnDisable() {
    for (const auto& pooled : buttons_)
        if (StoryButton_Synopsis* button = pooled.Get()) button->gameObject()->SetActive(false);
}
