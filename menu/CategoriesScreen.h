#pragma once
// CategoriesScreen: the categories page of the story menu: one button per category with
// showOnCategorySelect, in the story model's order, built once on the page's first frame (categories added
// later appear only when the page is made again). The list scrolls back to the top every time the page is
// enabled. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class CategoryButton;
class CategoryButton_CategoriesScreen;

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class CategoriesScreen : public engine::ScriptBehaviour {
public:
    CategoriesScreen() { OptOutOfFrameCalls(); }

    engine::Ref<CategoryButton_CategoriesScreen> buttonTemplate;
    engine::Ref<engine::Transform> categoryButtonsTransform;
    engine::Ref<engine::RectTransform> scrollContentRect;
    std::vector<engine::Ref<CategoryButton>> categoryButtons;

    void PopulateCategories();
    void ScrollToTop();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
};
