/*
 * Looks after one row's layout: Start fits the grid to a short row, plusButtonFun reveals hidden
 * tiles and setScrollScale matches widths. All three work on content and do nothing to the layout
 * when it is unset.
 */
#include "menu/categoryTuple.h"

#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/GridLayoutGroup.h"

void categoryTuple::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Title", Title);
    visitor.Field("content", content);
    visitor.Field("plusBtn", plusBtn);
    visitor.Field("scrollView", scrollView);
}

void categoryTuple::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<categoryTuple>("plusButtonFun", &categoryTuple::plusButtonFun);
    (void)registered;
    // A reference whose row is gone reads as null, so a row waking later can take the place.
    if (!instance.Get()) instance = engine::Ref<categoryTuple>(this);
}

void categoryTuple::OnDestroy() {
    // Destroying any other row must leave the shared reference alone.
    if (instance.Get() == this) instance.Reset();
}

void categoryTuple::Start() {
    engine::GameObject* holder = content.Get();
    if (!holder) return;
    auto* grid = holder->GetComponent<engine::GridLayoutGroup>();
    const int tiles = holder->transform()->childCount();
    // Two tiles give two columns; four keep the grid's own count, and an empty row is skipped so
    // the count never becomes zero.
    if (grid && tiles > 0 && tiles <= 3 && grid->constraint() == engine::GridConstraint::FixedColumnCount)
        grid->SetConstraintCount(tiles);
}

void categoryTuple::plusButtonFun() {
    SoundsManager::PlayTapSound();
    engine::GameObject* holder = content.Get();
    if (!holder) return;
    engine::Transform* tiles = holder->transform();
    for (int i = 0; i < tiles->childCount(); ++i) tiles->GetChild(i)->gameObject()->SetActive(true);
}

void categoryTuple::setScrollScale() {
    engine::RectTransform* view = scrollView.Get();
    engine::GameObject* holder = content.Get();
    auto* inner = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
    if (!view || !inner) return;
    // Only the width is copied: content (900, 200) and view (400, 300) give (900, 300).
    view->SetSizeDelta({inner->sizeDelta().x, view->sizeDelta().y});
}
