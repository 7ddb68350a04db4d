/*
 * One class serves two uses, told apart by the setter that was called: Init fills _container,
 * assignComponent fills _categoryContent. The container feeds the press event and the category
 * page, while the entry's sprite supplies the name that the filter methods pass on. Results leave
 * through static state of DataManager and DataControllerSynopsisScene, so they outlast the button
 * and the scene it sits in.
 */
#include "menu/CategoryButton.h"

#include <exception>

#include "backend/AnalyticsMaster.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/LoadImage.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

namespace ZQD {

void CategoryButton::Fields(engine::FieldVisitor& v) {
    QXButton::Fields(v);
    v.Field("titleText", titleText);
    v.Field("iconImage", iconImage);
    v.Field("icon", icon);
    v.Field("toggleSearchFilterSwitch", toggleSearchFilterSwitch);
    v.Field("contentButtonImage", contentButtonImage);
    v.Field("selectedSprite", selectedSprite);
    engine::SpriteRefAccess::Visit(v, "unselectedSprite", unselectedSprite);
}

void CategoryButton::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<CategoryButton>("categoriesViewScene", &CategoryButton::categoriesViewScene) &&
        engine::MethodRegistry::Register<CategoryButton>("CategoryButtonPress", &CategoryButton::CategoryButtonPress);
    (void)registered;
}

void CategoryButton::OnDestroy() {
    // Only a texture delivered by the image cache is ever stored in iconTexture. The local icon's
    // texture is shown without being stored, so the shared art is not destroyed with the button.
    if (engine::Texture* texture = iconTexture.Get()) engine::Object::Destroy(texture);
    iconTexture = {};
    QXButton::OnDestroy();
}

void CategoryButton::Init(std::shared_ptr<QX::CatalogContainer> container, engine::Sprite* localIcon) {
    // Stored before the test, so a null container replaces the previous one while the caption and
    // icon stay as they were.
    _container = std::move(container);
    if (!_container) return;
    if (engine::Text* caption = titleText.Get()) caption->SetText(_container->displayName);
    engine::RawImage* image = iconImage.Get();
    if (localIcon && image) {
        image->SetTexture(localIcon->texture());
        // The size is taken from the current texture, so this has to follow SetTexture.
        image->SetNativeSize();
    }
    if (LoadImage* cache = LoadImage::sharedInstance.Get()) {
        // The reply may come after the button is destroyed, when a captured this would dangle; the
        // Ref gives null instead.
        const engine::Ref<CategoryButton> self(this);
        cache->LoadSprite(_container->itemId, _container->customData.iconURL, _container->customData.iconVersion,
                          [self](engine::Texture* texture, const std::string&) {
                              CategoryButton* button = self.Get();
                              if (!button) {
                                  if (texture) engine::Object::Destroy(texture);
                                  return;
                              }
                              // A failed load leaves the picture alone, so a local icon set above
                              // stays visible.
                              if (!texture) return;
                              // The reply may carry the texture already held, for instance after a
                              // second Init. Destroying it then would leave the image pointing at
                              // a dead texture, hence the comparison.
                              if (engine::Texture* previous = button->iconTexture.Get();
                                  previous && previous != texture)
                                  engine::Object::Destroy(previous);
                              button->iconTexture = engine::Ref<engine::Texture>(texture);
                              if (engine::RawImage* shown = button->iconImage.Get()) {
                                  shown->SetTexture(texture);
                                  shown->SetNativeSize();
                              }
                          });
    }
}

void CategoryButton::assignComponent(const CategoryContent& content) {
    _categoryContent = content;
    engine::Sprite* sprite = content.icons.Get();
    // The caption comes from the sprite's name, not from containerId; an entry without a sprite
    // gets an empty caption.
    if (engine::Text* caption = titleText.Get()) caption->SetText(sprite ? sprite->name() : std::string());
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

void CategoryButton::OnButtonPressed() {
    // Played outside the try and before the container test, so filter buttons, which
    // assignComponent gives no container, still make the sound.
    SoundsManager::PlayTapSound();
    try {
        if (!_container) return;
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
            analytics->TrackEvent(AnalyticsEvent(kCategorySelectEvent).Add({"CategoryName", _container->displayName}),
                                  true);
    } catch (const std::exception&) {
        // Analytics never stands in the child's way.
    }
}

void CategoryButton::categoriesViewScene() {
    // The sub-level and the container are written before LoadScene, because the catalog page reads
    // the container from DataManager when it is built.
    DataManager::subLevel = 0;
    if (_container) {
        QX::CatalogContainer copy(*_container);  // the custom data's lists copy, but do not assign
        DataManager::CategoryToSubcategoryContainer = std::move(copy);
    }
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::catalogView));
}

// Uses the same sprite name as the caption, so the label and the filter entry agree, and adding
// and removing use the same text.
std::string CategoryButton::FilterName() const {
    const engine::Sprite* sprite = _categoryContent.icons.Get();
    return sprite ? sprite->name() : std::string();
}

void CategoryButton::AddtoFilterList(const std::string& content) {
    DataControllerSynopsisScene::SetCatalogFilter(content, true);
    engine::Debug::Log("added " + content);
}

void CategoryButton::RemoveFromFilterList(const std::string& content) {
    DataControllerSynopsisScene::SetCatalogFilter(content, false);
    engine::Debug::Log("Removed " + content);
}

void CategoryButton::CategoryButtonPress() {
    const std::string name = FilterName();
    // The flag says what the next press does. From its default of true, the first press adds the
    // name and shows the mark, the second removes it and hides the mark, and the third adds it
    // again.
    if (toggleSearchFilterSwitch) {
        AddtoFilterList(name);
        if (engine::Image* mark = selectedSprite.Get()) mark->gameObject()->SetActive(true);
        toggleSearchFilterSwitch = false;
    } else {
        RemoveFromFilterList(name);
        if (engine::Image* mark = selectedSprite.Get()) mark->gameObject()->SetActive(false);
        toggleSearchFilterSwitch = true;
    }
}

void CategoryButton::ToggleFilterAddorRemove(bool add) {
    const std::string name = FilterName();
    if (add) {
        AddtoFilterList(name);
    } else {
        RemoveFromFilterList(name);
        // Only removal touches the background, putting the unselected sprite back; adding changes
        // the filter alone.
        if (engine::Image* background = contentButtonImage.Get()) background->SetSprite(unselectedSprite.Get());
    }
}

}  // namespace ZQD
