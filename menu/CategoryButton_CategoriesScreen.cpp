/*
 * Extends the base category button with a picture, set after the base Initialise has taken the
 * category.
 */
#include "menu/CategoryButton_CategoriesScreen.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void CategoryButton_CategoriesScreen::Fields(engine::FieldVisitor& visitor) {
    CategoryButton::Fields(visitor);
    visitor.Field("buttonImage", buttonImage);
}

void CategoryButton_CategoriesScreen::Initialise(std::shared_ptr<Category> newCategory, engine::Sprite* sprite) {
    CategoryButton::Initialise(std::move(newCategory));
    // A null sprite is passed on too, replacing the template's picture.
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(sprite);
}
