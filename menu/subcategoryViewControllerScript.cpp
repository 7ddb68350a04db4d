/*
 * Builds a row's tiles from a list of titles and can later turn that row into the next navigation
 * level. Both PopulateItems overloads set the heading and pass candidates through AddTile, whose
 * result says whether a tile was really made. The row's key and heading text stay on the object
 * because CatalogViewScene reads them back when the heading is used. Navigation state lives in
 * DataManager's static members, so it outlasts this row.
 */
#include "menu/subcategoryViewControllerScript.h"

#include <exception>
#include <fmt/format.h>

#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogViewControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"

using Bundles = std::vector<std::shared_ptr<QX::CatalogBundle>>;

void subcategoryViewControllerScript::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("headingText", headingText);
    v.Field("headingButton", headingButton);
    v.Field("catalogItemTemplate", catalogItemTemplate);
    v.Field("parent", parent);
    v.Field("key", key);
    v.Field("hideHeadingCheck", hideHeadingCheck);
}

void subcategoryViewControllerScript::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<subcategoryViewControllerScript>(
        "CatalogViewScene", &subcategoryViewControllerScript::CatalogViewScene);
    (void)registered;
    ShowHeadingButton(false);
    DataControllerSynopsisScene::contentSource = "Categories";
}

bool subcategoryViewControllerScript::RegionContentCheck(const QX::CatalogBundle& bundle) {
    return CatalogViewControllerScript::RegionContentCheck(bundle);
}

// The button on the parent follows the heading button's state, but it is reached through that
// button: with no headingButton set, neither changes.
void subcategoryViewControllerScript::ShowHeadingButton(bool show) {
    engine::Button* button = headingButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(show);
    if (engine::Transform* above = button->transform()->parent())
        if (auto* more = above->GetComponent<engine::Button>()) more->SetInteractable(show);
}

// Returns false, with nothing added, for a null title, one the child may not see, or a row lacking
// its template or content parent. The keyed PopulateItems counts on this to know how many tiles
// exist.
bool subcategoryViewControllerScript::AddTile(const std::shared_ptr<QX::CatalogBundle>& bundle,
                                              const std::string& name) {
    if (!bundle || !CatalogViewControllerScript::ShownToChild(*bundle)) return false;
    CatalogItemControllerScript* original = catalogItemTemplate.Get();
    engine::RectTransform* content = parent.Get();
    if (!original || !content) return false;
    CatalogItemControllerScript* tile = engine::Instantiate(original, content);
    if (!tile) return false;
    tile->gameObject()->SetActive(true);
    tile->ScaleItem(kTileScale);
    tile->AssignComponents(bundle, false, 0);
    tile->SetContainerData(name);
    tiles_.emplace_back(tile);
    return true;
}

void subcategoryViewControllerScript::RemoveRow() {
    // Inactive at once, so the page's layout, computed this frame, leaves no gap for it.
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

// Tiles are appended to those already in the row, and the key is left as it was.
void subcategoryViewControllerScript::PopulateItems(const Bundles& bundles, const std::string& myClassName) {
    if (engine::Text* heading = headingText.Get()) {
        heading->SetText(myClassName);
        heading->gameObject()->SetActive(false);
    }
    ShowHeadingButton(false);
    for (const auto& bundle : bundles) AddTile(bundle, myClassName);
}

void subcategoryViewControllerScript::PopulateItems(const Bundles& bundles, const std::string& myClassName,
                                                    const std::string& rowKey) {
    try {
        if (engine::Text* heading = headingText.Get()) heading->SetText(myClassName);
        key = rowKey;
        // The minimum is compared with the unfiltered list, so hidden titles count towards it: 9
        // titles of which 3 are hidden give a heading and 6 tiles.
        if (bundles.size() >= kHeadingMinimum && !hideHeadingCheck) ShowHeadingButton(true);
        if (bundles.empty()) {
            RemoveRow();
            return;
        }
        int made = 0;
        for (const auto& bundle : bundles) {
            // The cap counts tiles made, not titles tried, so hidden titles use up no place. With
            // 12 titles and the first 3 hidden, titles 4 to 11 fill the 8 places.
            if (!hideHeadingCheck && made == kTilesWithHeading) break;
            if (AddTile(bundle, myClassName)) ++made;
        }
        if (made == 0) RemoveRow();
    } catch (const std::exception& error) {
        engine::Debug::LogError(
            fmt::format("subcategoryViewControllerScript: the row \"{}\" failed: {}", rowKey, error.what()));
    }
}

void subcategoryViewControllerScript::CatalogViewScene() {
    try {
        SoundsManager::PlayTapSound();
        // The current level is saved before the lines below overwrite the same three values;
        // pushed later, the stack would hold the new level instead of the one to return to.
        DataManager::subNavigationStackv.emplace(DataManager::subLevel, DataManager::subLevelString,
                                                 DataManager::subKey);
        if (engine::Text* heading = headingText.Get()) DataManager::subLevelString = heading->text();
        DataManager::subKey = key;
        ++DataManager::subLevel;
        if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
            navigator->LoadScene(std::string(SceneSwitcher::catalogView));
    } catch (const std::exception& error) {
        engine::Debug::LogError(
            fmt::format("subcategoryViewControllerScript: the drill-down failed: {}", error.what()));
    }
}
