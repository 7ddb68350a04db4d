/*
 * Builds a category page as rows of titles and handles moving between its levels. The level, key,
 * title and back stack live in static DataManager fields, so they outlast the page: BackSwitch
 * changes them and reloads the scene, and Start of the new page reads them to choose
 * PopulateSubLevel or PopulateChildren. Both coroutines wait for the container, ask FindSubLevel
 * for keys and make rows through CreateRow. The heading text also serves as the key under which
 * the scroll position is kept.
 */
#include "menu/SubcategoryPanelScript.h"

#include <algorithm>
#include <fmt/format.h>

#include "catalog/CatalogContainer.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/QXExtensions.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "menu/subcategoryViewControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"

namespace {

using SubcategoryMap = QX::ContainerCustomData::NamedLists<std::shared_ptr<QX::CatalogBundle>>;

// Points into the container held by DataManager, without a copy; null means the container has no
// subcategories.
const SubcategoryMap* Subcategories() {
    const auto& map = DataManager::CategoryToSubcategoryContainer.customData.SubcategoryDictionary;
    return map ? &*map : nullptr;
}

bool ContainerSet() { return !DataManager::CategoryToSubcategoryContainer.itemId.empty(); }

}  // namespace

void SubcategoryPanelScript::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("subcategoryViewTemplate", subcategoryViewTemplate);
    v.Field("parent", parent);
    v.Field("titleText", titleText);
    v.Field("homeButton", homeButton);
    v.Field("backButton", backButton);
}

void SubcategoryPanelScript::Start() {
    // The listeners hold a Ref and look the page up on each click, so a click that arrives after
    // the page is gone does nothing.
    const engine::Ref<SubcategoryPanelScript> self(this);
    if (engine::Button* button = homeButton.Get())
        button->onClick.AddListener([self] {
            if (SubcategoryPanelScript* page = self.Get()) page->HomeSwitch();
        });
    if (engine::Button* button = backButton.Get())
        button->onClick.AddListener([self] {
            if (SubcategoryPanelScript* page = self.Get()) page->BackSwitch();
        });
    const bool deeper = DataManager::subLevel != 0 && Subcategories();
    if (engine::Button* button = backButton.Get()) button->gameObject()->SetActive(deeper);
    if (deeper) {
        SetTitle(DataManager::subLevelString);
        StartCoroutine(PopulateSubLevel(DataManager::subKey, DataManager::subLevel));
    } else {
        StartCoroutine(PopulateChildren());
    }
    // The heading is the lookup key, so the SetTitle call of the deeper branch has to come before
    // this point.
    if (engine::Text* title = titleText.Get())
        if (DataControllerSynopsisScene::SubcategoryScrollPos.count(title->text()))
            if (engine::RectTransform* content = parent.Get())
                content->SetAnchoredPosition({DataControllerSynopsisScene::SubcategoryScrollPosFor(title->text()),
                                              content->anchoredPosition().y});
    QX::CatalogContainer copy(DataManager::CategoryToSubcategoryContainer);  // lists copy, but do not assign
    DataManager::LastSelectedContainer = std::move(copy);
    DataManager::LastSelectedSubLevel = DataManager::subLevel;
}

void SubcategoryPanelScript::OnDestroy() {
    // Either object may already be gone during teardown; the position is then not stored.
    engine::Text* title = titleText.Get();
    engine::RectTransform* content = parent.Get();
    if (title && content)
        DataControllerSynopsisScene::StoreSubcategoryScrollPos(title->text(), content->anchoredPosition().x);
}

std::vector<std::string> SubcategoryPanelScript::FindSubLevel(int level, const std::string& key) {
    std::vector<std::string> keys;
    const SubcategoryMap* map = Subcategories();
    if (!map) return keys;
    for (const auto& [name, bundles] : *map) {
        // The underscore count is the level: for level 1 and key "A", "A_x" is taken, while "A"
        // has no underscore and "A_x_1" has two. An empty key takes the whole level.
        if (std::count(name.begin(), name.end(), '_') != level) continue;
        if (!key.empty() && name.find(key) == std::string::npos) continue;
        keys.push_back(name);
    }
    return keys;
}

void SubcategoryPanelScript::SetTitle(const std::string& title) {
    if (engine::Text* text = titleText.Get()) text->SetText(title);
}

void SubcategoryPanelScript::Relayout() {
    if (engine::RectTransform* content = parent.Get()) QXExtensions::ForceUpdateHorizontalLayout(content);
}

subcategoryViewControllerScript* SubcategoryPanelScript::CreateRow() {
    subcategoryViewControllerScript* original = subcategoryViewTemplate.Get();
    engine::RectTransform* content = parent.Get();
    if (!original || !content) {
        engine::Debug::LogError("SubcategoryPanelScript: the page has no row template or content");
        return nullptr;
    }
    subcategoryViewControllerScript* row = engine::Instantiate(original, content);
    if (!row) return nullptr;
    // Makes the row visible even when the template itself is kept inactive.
    row->gameObject()->SetActive(true);
    _subcategoryViewController = engine::Ref<subcategoryViewControllerScript>(row);
    rows_.emplace_back(row);
    return row;
}

engine::Routine SubcategoryPanelScript::PopulateChildren() {
    // The container gets one extra frame to arrive; if it is still unset, the page stays without
    // rows.
    if (!ContainerSet()) co_await engine::NextFrame{};
    if (!ContainerSet()) co_return;
    const QX::CatalogContainer& container = DataManager::CategoryToSubcategoryContainer;
    SetTitle(container.displayName);
    const SubcategoryMap* map = Subcategories();
    if (!map) {
        // Without subcategories the container's own bundles make up a single row.
        if (subcategoryViewControllerScript* row = CreateRow())
            row->PopulateItems(container.bundles, container.displayName);
        Relayout();
        co_await engine::NextFrame{};
        co_return;
    }
    for (const std::string& key : FindSubLevel(0, "")) {
        const auto found = map->find(key);
        if (found == map->end()) continue;
        if (subcategoryViewControllerScript* row = CreateRow()) row->PopulateItems(found->second, key, key);
    }
    // The top level is the root of the navigation, so what a deeper visit left behind is cleared
    // here.
    DataManager::subLevel = 0;
    DataManager::subLevelString.clear();
    DataManager::subKey.clear();
    DataManager::subNavigationStackv = {};
    Relayout();
}

// key is taken by value because the coroutine can go on running after the caller's string has
// changed.
engine::Routine SubcategoryPanelScript::PopulateSubLevel(std::string key, int level) {
    if (!ContainerSet()) co_await engine::NextFrame{};
    if (!ContainerSet()) co_return;
    SetTitle(DataManager::subLevelString);
    const SubcategoryMap* map = Subcategories();
    if (!map) co_return;
    const std::vector<std::string> keys = FindSubLevel(level, key);
    if (keys.empty()) {
        const auto found = map->find(DataManager::subKey);
        if (found == map->end()) {
            engine::Debug::LogWarning(
                fmt::format("SubcategoryPanelScript: \"{}\" has no subcategory \"{}\"; its row is left out",
                            DataManager::CategoryToSubcategoryContainer.displayName, DataManager::subKey));
        } else if (subcategoryViewControllerScript* row = CreateRow()) {
            row->HideHeading();
            row->PopulateItems(found->second, DataManager::subLevelString, DataManager::subKey);
        }
    } else {
        for (const std::string& subKey : keys) {
            const auto found = map->find(subKey);
            if (found == map->end()) continue;
            // "A_x_1" gives "1". Without an underscore rfind returns npos, npos + 1 wraps to 0 and
            // the whole key becomes the name.
            const std::string name = subKey.substr(subKey.rfind('_') + 1);
            if (subcategoryViewControllerScript* row = CreateRow()) row->PopulateItems(found->second, name, subKey);
            // One row is built per frame, which spreads the cost of a long level.
            co_await engine::WaitForEndOfFrame{};
        }
    }
    Relayout();
}

void SubcategoryPanelScript::HomeSwitch() {
    SoundsManager::PlayTapSound();
    DataManager::subLevel = 0;
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::homeScene));
}

void SubcategoryPanelScript::BackSwitch() {
    SoundsManager::PlayTapSound();
    if (DataManager::subNavigationStackv.size() < 2) {
        DataManager::subLevel = 0;
    } else {
        // The entry is copied out before pop destroys it. An entry (1, "x", "A_x") makes the
        // reloaded page run PopulateSubLevel("A_x", 1) under the title "x".
        const auto [level, title, subKey] = DataManager::subNavigationStackv.top();
        DataManager::subNavigationStackv.pop();
        DataManager::subLevelString = title;
        DataManager::subLevel = level;
        DataManager::subKey = subKey;
    }
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::catalogView));
}
