#pragma once
// CategoriesView: the home screen's category sidebar, a collapsible panel of the main view that slides in
// from the left with one ZQD::CategoryButton per sidebar container of the catalog.
//
// What a caller must know:
// - The first sidebar to wake is instance; a second one destroys its own object.
// - At its first frame it slides to its collapsed place (collapsedXPosPortrait for an audio book shown in
//   portrait, else collapsedXPos) and, with a catalog manager, builds the buttons from
//   CatalogManager::GetSidebarContainers, one per frame, each with its local icon from _categoryScriptable.
// - The handle reports (isCollapsed, this) to the main view, which answers Expand or Collapse: a linear
//   0.25 s slide of the sidebar's parent rect (the object above this component) to anchored x 0 or the
//   collapsed place, with the sliding sound and the handle's turn.
// - While enabled it follows the orientation manager's UpdateSliderPosition: collapse, ask the main view to
//   hide its blur (DisableBlurBG), slide to the collapsed place of the new orientation.
// - quitButtonToShow is listened to by the quit button and raised by no code: the quit button stays hidden.
//   Destroying the sidebar drops its listeners.
// - Main thread only.
#include "menu/MainViewInteractableChild.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine
namespace ZQD {
class CategoryButton;
}
class CategoryScriptable;
class SidebarInteractButton;

class CategoriesView : public MainViewInteractableChild {
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kSettleSeconds = 0.3f;

    static inline engine::Ref<CategoriesView> instance;
    static inline engine::Event<bool> quitButtonToShow;
    static inline engine::Event<> DisableBlurBG;

    float collapsedXPos = -890.0f;
    float collapsedXPosPortrait = -1020.0f;
    engine::Ref<SidebarInteractButton> sidebarInteractButton;
    engine::Ref<ZQD::CategoryButton> categoryButtonTemplate;
    engine::Ref<engine::Transform> categoriesButtonsParent;
    engine::Ref<CategoryScriptable> _categoryScriptable;
    engine::Ref<engine::AudioSource> slidingSound;

    CategoriesView();

    void InitializeAndSetDefaultPos() override;
    void Collapse() override;
    void Expand() override;
    void UpdateSideBarPosition(bool isPortrait);
    void SetInitialPositionOfSlider(float x);
    bool IsSliderCollaps() const;
    static bool IsAudioBook();
    bool CollapseCheck() const { return isCollapsed; }
    void HomeButtonSideBar();
    engine::Routine PopulateCategoriesButtonItems();

    static void ResetForTests() {
        instance = {};
        quitButtonToShow.Clear();
        DisableBlurBG.Clear();
    }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RectTransform* SlidingRect() const;
    void Slide(float x, float seconds, bool linear);
    void PlaySlidingSound();
};

inline const engine::ResetRegistration registerCategoriesViewReset{engine::ResetStage::AppManagers, "CategoriesView",
                                                                   &CategoriesView::ResetForTests};
