/*
 * Binds a category and fills its list in one call, and on show moves the list to y 0 while keeping
 * its x.
 */
#include "menu/StoryScreen_Category_Extended.h"

#include "platform/ui/RectTransform.h"

void StoryScreen_Category_Extended::Initialise(std::shared_ptr<Category> newCategory) {
    StoryScreen_Category::Initialise(std::move(newCategory));
    PopulateStories();
}

void StoryScreen_Category_Extended::Show() {
    StoryScreen_Category::Show();
    if (engine::RectTransform* list = storiesRectTransform.Get())
        list->SetAnchoredPosition({list->anchoredPosition().x, 0.0f});
}
