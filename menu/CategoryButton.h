#pragma once
// ZQD::CategoryButton: a category button. In the home screen's sidebar it stands for a catalog container
// (Init) and opens its category page; in the search screen's filter strip it stands for a local category
// entry (assignComponent) and adds or removes that category from DataControllerSynopsisScene::catalogFilter.
//
// - Every press plays the tap sound and sends "Category Select" with "CategoryName" = the container's
//   display name (nothing without a container).
// - Init shows the local icon at once and then asks the image cache for the container's icon; a reply that
//   arrives after the button is gone is released. The button owns the last icon it received.
// - categoriesViewScene (sidebar, callable by name): sub-level 0, the container as
//   DataManager::CategoryToSubcategoryContainer, then "catalogViewScene".
// - CategoryButtonPress (filter, callable by name) toggles: add, then remove; ToggleFilterAddorRemove(add)
//   adds or removes without changing the toggle.
// - Needs an engine::Button on its object (QXButton). Main thread only.
#include <memory>
#include <string>

#include "catalog/CatalogContainer.h"
#include "framework/QXButton.h"
#include "menu/CategoryScriptable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ZQD {

class CategoryButton : public QXButton {
public:
    static constexpr const char* kCategorySelectEvent = "Category Select";

    CategoryButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RawImage> iconImage;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<QX::CatalogContainer> _container;
    CategoryContent _categoryContent;
    bool toggleSearchFilterSwitch = true;
    engine::Ref<engine::Image> contentButtonImage;
    engine::Ref<engine::Image> selectedSprite;
    engine::Ref<engine::Sprite> unselectedSprite;
    engine::Ref<engine::Texture> iconTexture;

    void Init(std::shared_ptr<QX::CatalogContainer> container, engine::Sprite* localIcon);
    void assignComponent(const CategoryContent& content);
    void OnButtonPressed() override;
    void categoriesViewScene();
    void CategoryButtonPress();
    void ToggleFilterAddorRemove(bool add);
    void AddtoFilterList(const std::string& content);
    void RemoveFromFilterList(const std::string& content);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string FilterName() const;
};

}  // namespace ZQD
