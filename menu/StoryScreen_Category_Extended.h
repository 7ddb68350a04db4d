#pragma once
// StoryScreen_Category_Extended: the single-category view of the stories page. It populates on every
// Initialise and scrolls its story list back to the top on every Show.
#include "menu/StoryScreen_Category.h"

class StoryScreen_Category_Extended : public StoryScreen_Category {
public:
    void Initialise(std::shared_ptr<Category> newCategory) override;
    void Show() override;
};
