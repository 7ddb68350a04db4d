#pragma once
// StoryScreen_Category: one row of stories on the stories page: the category's name and one
// StoryButton_Synopsis per story of the category.
//
// - PopulateStories lists the category's stories that may be shown here (its storyIds, allowed in the
//   user's country, not marked hidden on Android), the one listed last in storyIds first. Buttons are
//   pooled: button i is reused for display position i, new ones come from the template.
// - SetBookVisibility shows the buttons IsBookCanBeShown allows; the "latest" category shows at most 10,
//   counting only the stories shown. A row that is enabled again re-runs it; a disabled row deactivates
//   its buttons.
// - Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Category;
class StoryButton_Synopsis;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class StoryScreen_Category : public engine::ScriptBehaviour {
public:
    static constexpr const char* kLatestCategoryId = "latest";
    static constexpr int kLatestMaxShown = 10;

    engine::Ref<StoryButton_Synopsis> storyButtonTemplate;
    engine::Ref<engine::Text> categoryText;
    engine::Ref<engine::RectTransform> storiesRectTransform;

    const std::shared_ptr<Category>& category() const { return category_; }
    void SetCategory(std::shared_ptr<Category> value) { category_ = std::move(value); }
    const std::vector<engine::Ref<StoryButton_Synopsis>>& buttons() const { return buttons_; }
    const std::vector<engine::Ref<StoryButton_Synopsis>>& buttonsForCategory() const { return buttonsForCategory_; }

    virtual void Initialise(std::shared_ptr<Category> newCategory);
    virtual void Show();
    virtual void Hide();
    virtual void PopulateStories();
    void SetBookVisibility();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    StoryScreen_Category() { OptOutOfFrameCalls(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Category> category_;
    std::vector<engine::Ref<StoryButton_Synopsis>> buttons_;
    std::vector<engine::Ref<StoryButton_Synopsis>> buttonsForCategory_;
};
