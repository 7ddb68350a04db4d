#pragma once
// CategoryButton_CategoriesScreen: a category button of the categories page, with the category's picture.
#include "menu/storymenu/CategoryButton.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class CategoryButton_CategoriesScreen : public CategoryButton {
public:
    engine::Ref<engine::Image> buttonImage;

    using CategoryButton::Initialise;
    void Initialise(std::shared_ptr<Category> newCategory, engine::Sprite* sprite);

    void Fields(engine::FieldVisitor& visitor) override;
};
