/*
 * Fills the category page with one scrolling row of tiles per subcategory of the container left in
 * DataManager::CategoryToSubcategoryContainer. That static must be set before Start runs, as the
 * page reads it only then. spawnCategories first creates the rows, then fills them with tiles, and
 * finally links their scrolling. The row, scroll view and key lists grow side by side, and the
 * later steps find a row by its position in them.
 */
#include "menu/CatalogViewScene.h"

#include <algorithm>

#include "catalog/CatalogContainer.h"
#include "framework/DataManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/categoryTuple.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollDragLink.h"
#include "platform/ui/ScrollRect.h"

void CatalogViewScene::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("_categoryButton", _categoryButton);
    visitor.Field("panel", panel);
    visitor.Field("_titleText", _titleText);
    visitor.Field("categoryTupleTemplate", categoryTupleTemplate);
    visitor.Field("scrollerContent", scrollerContent);
}

void CatalogViewScene::Start() {
    // catalogTitle stands in until spawnCategories sets the container's own name; it remains if no
    // container was stored.
    SetTitle(catalogTitle);
    spawnCategories();
}

void CatalogViewScene::SetTitle(const std::string& title) {
    if (engine::Text* text = _titleText.Get()) text->SetText(title);
}

void CatalogViewScene::spawnCategories() {
    const QX::CatalogContainer& container = DataManager::CategoryToSubcategoryContainer;
    if (container.itemId.empty()) return;
    // Set before the subcategory check, so a container without subcategories still gets its title.
    SetTitle(container.displayName);
    const auto& map = container.customData.SubcategoryDictionary;
    if (!map) return;
    categoryTuple* original = categoryTupleTemplate.Get();
    engine::GameObject* rowsHolder = scrollerContent.Get();
    if (!original || !rowsHolder) {
        engine::Debug::LogError("CatalogViewScene: the page has no row template or row holder");
        return;
    }

    std::vector<std::string> keys;
    for (const auto& [key, bundles] : *map) {
        // Keys already given a row are skipped, so calling this again for the same container adds
        // no second set of rows.
        if (std::find(existingCategories.begin(), existingCategories.end(), key) != existingCategories.end()) continue;
        existingCategories.push_back(key);
        categoryTuple* row = engine::Instantiate(original, rowsHolder->transform());
        // A failed copy adds to none of the lists below, which keeps keys[k] and categoryLists[k]
        // on the same row.
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->gameObject()->SetName(key);
        if (engine::Text* title = row->Title.Get()) title->SetText(key);
        row->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        categoryLists.emplace_back(row);
        scrollRects.push_back(row->scrollView);
        keys.push_back(key);
    }

    for (std::size_t k = 0; k < keys.size() && k < categoryLists.size(); ++k) {
        categoryTuple* row = categoryLists[k].Get();
        if (!row) continue;
        engine::GameObject* tiles = row->content.Get();
        int count = 0;
        // at() finds its key here, since keys was filled from this same map.
        for (const auto& bundle : map->at(keys[k])) {
            CatalogItemControllerScript* tile = _categoryButton.Get();
            engine::RectTransform* first = panel.Get();
            // A missing part skips the tile without counting it, so count is the number of tiles
            // really made.
            if (!tile || !first || !tiles || !bundle) continue;
            CatalogItemControllerScript* made = engine::Instantiate(tile, first);
            if (!made) continue;
            made->gameObject()->SetActive(true);
            made->AssignComponents(bundle, false, 0);
            // The tile is created and given its title under panel, and only then moved into the
            // row's own content.
            made->transform()->SetParent(tiles->transform(), false);
            // The row draws its tiles on its own canvas.
            if (auto* canvas = made->gameObject()->GetComponentInChildren<engine::Canvas>(true))
                engine::Object::DestroyImmediate(canvas);
            // Tiles beyond the limit are made but left inactive. They still count, so count can
            // exceed the number on show.
            if (count >= kVisibleTiles) made->gameObject()->SetActive(false);
            ++count;
        }
        engine::Debug::Log("COUNTER: " + std::to_string(count));
        // With fewer tiles than the limit nothing was held back, so the row's plus button is not
        // needed.
        if (count < kVisibleTiles)
            if (engine::GameObject* plus = row->plusBtn.Get()) plus->SetActive(false);
    }
    LinkRowScrolls();
}

// Each row hands the drags it does not take (up and down) to the row before it, the first row to the page
// around them, so a mostly sideways drag scrolls its row and a mostly vertical one the page.
void CatalogViewScene::LinkRowScrolls() {
    // Gives null for an index out of range, a view that is gone or a view without a ScrollRect, so
    // the loop needs just one check per pair.
    auto scrollOf = [this](std::size_t index) -> engine::ScrollRect* {
        engine::RectTransform* view = index < scrollRects.size() ? scrollRects[index].Get() : nullptr;
        return view ? view->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
    };
    // The test runs before the decrement: with three rows the body sees i = 2 and i = 1, then
    // stops. With no rows or one it never runs, so i - 1 stays in range.
    for (std::size_t i = scrollRects.size(); i-- > 1;) {
        engine::ScrollRect* row = scrollOf(i);
        engine::ScrollRect* before = scrollOf(i - 1);
        if (!row || !before) continue;
        auto* link = row->gameObject()->GetComponent<engine::ScrollDragLink>();
        // An existing link is reused, so linking again redirects it instead of adding a second
        // one.
        if (!link) link = row->gameObject()->AddComponent<engine::ScrollDragLink>();
        link->SetParentScrollView(before);
    }
}
