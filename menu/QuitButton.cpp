/*
 * Connects a static show/hide event of CategoriesView to one button and the search bar beside it.
 * The event outlives any single button, so Awake binds the handler and OnDestroy has to unbind it.
 */
#include "menu/QuitButton.h"

#include <cstdint>

#include "menu/CategoriesView.h"
#include "platform/engine/Application.h"
#include "platform/engine/MethodRegistry.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x0917;
}

void QuitButton::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("searchBar", searchBar);
    v.Field("quitButton", quitButton);
}

void QuitButton::Awake() {
    // A function-local static registers the click handler once, at the first Awake, however many
    // buttons wake.
    static const bool registered =
        engine::MethodRegistry::Register<QuitButton>("OnClickQuitButton", &QuitButton::OnClickQuitButton);
    (void)registered;
    // Dropping earlier bindings first keeps a repeated Awake from running the handler twice per
    // event.
    CategoriesView::quitButtonToShow.RemoveAllBound(this);
    const engine::Ref<QuitButton> self(this);
    CategoriesView::quitButtonToShow.AddBound(this, kHandlerTag, [self](bool show) {
        if (QuitButton* button = self.Get()) button->QuitButtonToShow(show);
    });
}

void QuitButton::OnDestroy() { CategoriesView::quitButtonToShow.RemoveAllBound(this); }

void QuitButton::QuitButtonToShow(bool show) {
    // Only x is switched; the bar keeps its current y.
    if (engine::RectTransform* bar = searchBar.Get())
        bar->SetAnchoredPosition({show ? kSearchBarXShown : kSearchBarXHidden, bar->anchoredPosition().y});
    if (engine::GameObject* button = quitButton.Get()) button->SetActive(show);
}

void QuitButton::OnClickQuitButton() { engine::Application::Quit(); }
