/*
 * Fills a scrolling list with a cloned button for each category that passes the filter, taking the
 * categories from StoryManager and the pictures from ZorlaManager. Start makes the build, while
 * OnEnable only moves the list back to its top, so showing the page again reuses the buttons
 * already made. The story model therefore has to exist by the first frame.
 */
#include "menu/CategoriesScreen.h"

#include "catalog/Category.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/CategoryButton_CategoriesScreen.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/RectTransform.h"

void CategoriesScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("buttonTemplate", buttonTemplate);
    visitor.Field("categoryButtonsTransform", categoryButtonsTransform);
    visitor.Field("scrollContentRect", scrollContentRect);
}

void CategoriesScreen::Start() { PopulateCategories(); }

void CategoriesScreen::OnEnable() { ScrollToTop(); }

void CategoriesScreen::ScrollToTop() {
    // Only y is reset; x is kept, so a position of (12, 340) becomes (12, 0).
    if (engine::RectTransform* content = scrollContentRect.Get())
        content->SetAnchoredPosition({content->anchoredPosition().x, 0.0f});
}

void CategoriesScreen::PopulateCategories() {
    categoryButtons.clear();
    const StoryManager* model = StoryManager::Instance();
    CategoryButton_CategoriesScreen* source = buttonTemplate.Get();
    if (!model || !source) {
        engine::Debug::LogWarning("CategoriesScreen: no story model or button template; the page stays empty");
        return;
    }
    const ZorlaManager* app = ZorlaManager::Instance();
    // With no parent set, the buttons go under this component's own transform.
    engine::Transform* parent = categoryButtonsTransform.Get();
    for (const auto& category : model->categories()) {
        if (!category || !category->showOnCategorySelect) continue;
        engine::GameObject* copy = engine::Instantiate(source->gameObject(), parent ? parent : transform());
        auto* button = copy ? copy->GetComponent<CategoryButton_CategoriesScreen>() : nullptr;
        if (!button) continue;
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
        // The app manager is optional here: without it the button is still made, with a null
        // sprite.
        engine::Sprite* sprite =
            app ? app->GetCategoryTypeIcon(category->categoryData.iconName, CategoryButtonSprite::SpriteType::button)
                : nullptr;
        button->Initialise(category, sprite);
        categoryButtons.emplace_back(button);
    }
    ScrollToTop();
}
