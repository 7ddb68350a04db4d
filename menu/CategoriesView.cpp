/*
 * Drives a panel with two states, open and collapsed, and fills it with buttons. The moves all end
 * in Slide, which tweens the parent rect and not this object, while isCollapsed records the state
 * that Collapse and Expand test first. Requests arrive from two sides: the handle's press goes out
 * through OnInteractButtonAction, and orientation changes come in through UpdateSliderPosition. A
 * coroutine launched by Start builds the buttons independently of the sliding.
 */
#include "menu/CategoriesView.h"

#include <cstdint>
#include <exception>
#include <fmt/format.h>

#include "catalog/BundleType.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/OrientationManager.h"
#include "framework/SceneSwitcher.h"
#include "menu/CategoryButton.h"
#include "menu/CategoryScriptable.h"
#include "menu/FavoriteItemsHomeScreen.h"
#include "menu/SidebarInteractButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x51DEBA;
}

CategoriesView::CategoriesView() {
    OptOutOfFrameCalls();
    // Matches the collapsed place the panel is first sent to; if this began as false, the first
    // Expand would return at its guard.
    isCollapsed = true;
}

void CategoriesView::Fields(engine::FieldVisitor& v) {
    MainViewInteractableChild::Fields(v);
    v.Field("collapsedXPos", collapsedXPos);
    v.Field("collapsedXPosPortrait", collapsedXPosPortrait);
    v.Field("sidebarInteractButton", sidebarInteractButton);
    v.Field("categoryButtonTemplate", categoryButtonTemplate);
    v.Field("categoriesButtonsParent", categoriesButtonsParent);
    v.Field("_categoryScriptable", _categoryScriptable);
    v.Field("slidingSound", slidingSound);
}

void CategoriesView::Awake() {
    // The local static makes the registration run once, however many sidebars wake.
    static const bool registered =
        engine::MethodRegistry::Register<CategoriesView>("HomeButtonSideBar", &CategoriesView::HomeButtonSideBar);
    (void)registered;
    // The return keeps a duplicate from overwriting instance while its object is being destroyed.
    if (instance.Get() && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<CategoriesView>(this);
}

void CategoriesView::Start() {
    MainViewInteractableChild::Start();
    if (!CatalogManager::SharedManager()) return;
    try {
        StartCoroutine(PopulateCategoriesButtonItems());
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("CategoriesView: the category buttons were not built: {}", error.what()));
    }
}

void CategoriesView::OnEnable() {
    // The handler looks the view up through a Ref at each call, so it does nothing once the view
    // is gone.
    const engine::Ref<CategoriesView> self(this);
    ZQD::GameOrientaion::OrientationManager::UpdateSliderPosition.AddBound(this, kHandlerTag, [self](bool portrait) {
        if (CategoriesView* view = self.Get()) view->UpdateSideBarPosition(portrait);
    });
}

// Pairs with OnEnable; without it, switching the view off and on would leave two handlers bound.
void CategoriesView::OnDisable() { ZQD::GameOrientaion::OrientationManager::UpdateSliderPosition.RemoveAllBound(this); }

void CategoriesView::OnDestroy() {
    MainViewInteractableChild::OnDestroy();
    quitButtonToShow.Clear();
    // A duplicate destroyed in Awake also gets here, and must not clear the surviving sidebar's
    // entry.
    if (instance.Get() == this) instance = {};
}

// Null when there is no parent or the parent is not a RectTransform, so callers test the result.
engine::RectTransform* CategoriesView::SlidingRect() const {
    engine::Transform* above = transform()->parent();
    return above ? dynamic_cast<engine::RectTransform*>(above) : nullptr;
}

// Linear serves the opening and closing slides, OutQuad the settling moves made through
// SetInitialPositionOfSlider.
void CategoriesView::Slide(float x, float seconds, bool linear) {
    if (engine::RectTransform* rect = SlidingRect())
        engine::DOAnchorPosX(rect, x, seconds)->SetEase(linear ? engine::Ease::Linear : engine::Ease::OutQuad);
}

void CategoriesView::PlaySlidingSound() {
    if (engine::AudioSource* sound = slidingSound.Get()) sound->Play();
}

void CategoriesView::InitializeAndSetDefaultPos() {
    if (IsAudioBook() && !IsSliderCollaps())
        SetInitialPositionOfSlider(collapsedXPosPortrait);
    else
        SetInitialPositionOfSlider(collapsedXPos);
    if (SidebarInteractButton* handle = sidebarInteractButton.Get())
        handle->Init([self = engine::Ref<CategoriesView>(this)] {
            CategoriesView* view = self.Get();
            if (view && view->OnInteractButtonAction) view->OnInteractButtonAction(view->isCollapsed, view);
        });
}

void CategoriesView::SetInitialPositionOfSlider(float x) { Slide(x, kSettleSeconds, false); }

// An exact comparison with the portrait place only. With the default values, x = -1020 gives true,
// while -890 or a point midway through a slide gives false.
bool CategoriesView::IsSliderCollaps() const {
    engine::RectTransform* rect = SlidingRect();
    return rect && rect->anchoredPosition().x == collapsedXPosPortrait;
}

// Needs an orientation manager, a selected audio bundle and a portrait screen together. The same
// bundle in landscape gives false, so Collapse then uses collapsedXPos.
bool CategoriesView::IsAudioBook() {
    if (!ZQD::GameOrientaion::OrientationManager::Instance()) return false;
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio && engine::Screen::IsPortrait();
}

void CategoriesView::Collapse() {
    // Returning before the sound and Animate keeps repeated calls silent and runs the handle's
    // animation once per change of state, in step with the panel.
    if (isCollapsed) return;
    PlaySlidingSound();
    Slide(IsAudioBook() ? collapsedXPosPortrait : collapsedXPos, kSlideSeconds, true);
    if (SidebarInteractButton* handle = sidebarInteractButton.Get()) handle->Animate();
    isCollapsed = true;
}

void CategoriesView::Expand() {
    if (!isCollapsed) return;
    PlaySlidingSound();
    Slide(0.0f, kSlideSeconds, true);
    if (SidebarInteractButton* handle = sidebarInteractButton.Get()) handle->Animate();
    isCollapsed = false;
}

void CategoriesView::UpdateSideBarPosition(bool isPortrait) {
    Collapse();
    DisableBlurBG.Invoke();
    // Runs even when Collapse returned early: a panel that is already collapsed still has to move
    // between the two places, by default from -890 to -1020 when the screen turns to portrait.
    SetInitialPositionOfSlider(isPortrait ? collapsedXPosPortrait : collapsedXPos);
}

void CategoriesView::HomeButtonSideBar() {
    // The term is static and outlives a scene change, so it is emptied before the load.
    FavoriteItemsHomeScreen::lastSearchTerm.clear();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::homeSearchScene));
}

engine::Routine CategoriesView::PopulateCategoriesButtonItems() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) co_return;
    // The coroutine keeps its own list across the waits below, so the loop does not depend on the
    // catalog's list staying unchanged between frames.
    const CatalogManager::ContainerList containers = catalog->GetSidebarContainers();
    for (const auto& container : containers) {
        // Looked up again on each pass, because the template or the parent may be destroyed during
        // the wait.
        ZQD::CategoryButton* original = categoryButtonTemplate.Get();
        engine::Transform* into = categoriesButtonsParent.Get();
        if (original && into && container) {
            if (ZQD::CategoryButton* button = engine::Instantiate(original, into)) {
                button->gameObject()->SetActive(true);
                const CategoryScriptable* icons = _categoryScriptable.Get();
                button->Init(container, icons ? icons->GetIcon(container->itemId) : nullptr);
            }
        }
        // Spreads the cost of cloning over time. A skipped container waits as well, so 8
        // containers take 8 frames.
        co_await engine::NextFrame{};
    }
}
