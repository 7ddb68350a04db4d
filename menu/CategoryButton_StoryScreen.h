#pragma once
// CategoryButton_StoryScreen: a category button on the stories page; Initialise only stores the category
// (its label is the scene's).
#include "menu/storymenu/CategoryButton.h"

class CategoryButton_StoryScreen : public CategoryButton {
public:
    void Initialise(std::shared_ptr<Category> newCategory) override { category = std::move(newCategory); }
};
