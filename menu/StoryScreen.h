#pragma once
// StoryScreen: the stories page of the story menu: one row per home category (allCategories) or one
// category alone (singleCategory), and a slot that shows either the news button or the tips button.
//
// - Rows are built once, on the page's first frame, for the categories with showOnHome, in the story
//   model's order; ShowCategories shows or hides them by showOnHome.
// - Every time the page is enabled: the rows are shown again (re-running the music rule on their
//   buttons), then the slot shows the tips button until the title data's "InAppNewsNotification" says
//   there is news to show.
// - The back key on this page moves the app to the background (ZorlaManager::MinimiseApp).
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Category;
class InAppNewsButton;
class StoryScreen_Category;
class StoryScreen_Category_Extended;
class StoryScreen_Category_Minimal;
class TipsButton;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class StoryScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kNewsTitleDataKey = "InAppNewsNotification";

    StoryScreen() { UpdateOnlyOnInput(); }

    engine::Ref<engine::GameObject> allCategories;
    engine::Ref<engine::GameObject> singleCategory;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> logo;
    engine::Ref<StoryScreen_Category_Extended> extendedCategory;
    engine::Ref<engine::Transform> categoriesTransform;
    engine::Ref<StoryScreen_Category_Minimal> categoryTemplate;
    engine::Ref<InAppNewsButton> inAppNewsButton;
    engine::Ref<TipsButton> tipsButton;
    std::vector<engine::Ref<StoryScreen_Category>> categories;

    void PopulateCategories();
    void ShowCategories();
    void ShowAllCategories();
    void ShowSingleCategory(const std::shared_ptr<Category>& category);
    void InstantiateCategory(const std::shared_ptr<Category>& category);
    void CheckForInAppNewsState();
    // "Categories Page" while the single category shows, else "Home".
    std::string GetContentSourceScreenName() const;
    bool ShowsEitherView() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowNews(bool news);
    bool populated_ = false;
};
