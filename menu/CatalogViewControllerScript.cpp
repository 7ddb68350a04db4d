/*
 * Turns one catalog container into a home screen row and opens the category page when its heading
 * is used. PopulateItems runs the build: it filters the titles, styles the heading, finds the
 * enlarged title's position, plans a grid of cells and creates tiles from it in row order. The
 * planning functions are static and touch no scene objects, so the grid is settled before a tile
 * exists. If one title is enlarged, the layout is then frozen so that its tile can overlap the
 * neighbouring cells. CatalogViewScene passes the container on through a static of DataManager.
 */
#include "menu/CatalogViewControllerScript.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "framework/ZorlaAppManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/store/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"

using Bundles = std::vector<std::shared_ptr<QX::CatalogBundle>>;

// _container and tiles_ are left out because PopulateItems supplies them; it also overwrites the
// visited ContainerIndex.
void CatalogViewControllerScript::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("headingText", headingText);
    v.Field("headingButton", headingButton);
    v.Field("catalogItemTemplate", catalogItemTemplate);
    v.Field("parent", parent);
    v.Field("smallItemScale", smallItemScale);
    v.Field("largeItemScale", largeItemScale);
    v.Field("ContainerIndex", ContainerIndex);
}

void CatalogViewControllerScript::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<CatalogViewControllerScript>(
        "CatalogViewScene", &CatalogViewControllerScript::CatalogViewScene);
    (void)registered;
}

// ---------------------------------------------------------------- which titles

bool CatalogViewControllerScript::RegionContentCheck(const QX::CatalogBundle& bundle) {
    // While no currency code is set, the rule is asked with an empty string instead of being
    // skipped.
    return bundle.customData.IsShownInRegion(DataControllerSynopsisScene::CurrencyCode.value_or(""));
}

bool CatalogViewControllerScript::ShownToChild(const QX::CatalogBundle& bundle) {
    if (!RegionContentCheck(bundle) || PlayerDataManager::IsHiddenForCurrentProfile(bundle.displayName)) return false;
    return !(bundle.customData.isContainMusic && ZorlaAppManager::MusicStatus() == MusicStatus::Off);
}

// Music titles stay in this list; PopulateItems takes them out itself. The result holds no null
// entries, which lets PopulateItems dereference each bundle without a check.
Bundles CatalogViewControllerScript::GetAvailableBundles() const {
    Bundles shown;
    if (!_container) return shown;
    try {
        for (const auto& bundle : _container->bundles) {
            if (!bundle || PlayerDataManager::IsHiddenForCurrentProfile(bundle->displayName)) continue;
            if (!RegionContentCheck(*bundle)) continue;
            shown.push_back(bundle);
        }
        // Bundles a, b, c come out as c, b, a. GetExpandedItemIndex relies on this order, so the
        // two must change together.
        std::reverse(shown.begin(), shown.end());
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("CatalogViewControllerScript: no titles for \"{}\": {}",
                                            _container->displayName, error.what()));
        // A half-read list is dropped rather than shown; PopulateItems then finds it empty and
        // removes the row.
        shown.clear();
    }
    return shown;
}

int CatalogViewControllerScript::GetExpandedItemIndex(const QX::CatalogContainer& container, const Bundles& bundles) {
    const int index = container.customData.expandedItemIndex;
    // A negative index means no title is enlarged, and PlaceItems reads it the same way.
    if (index < 0) return index;
    const std::size_t count = container.bundles.size();
    // This check also protects the subtraction below: with an index of count or more, count - 1 -
    // index would wrap around, as the type is unsigned.
    if (static_cast<std::size_t>(index) >= count) {
        engine::Debug::LogWarning(fmt::format(
            "CatalogViewControllerScript: \"{}\" names title {} to enlarge but lists {}; no title is enlarged",
            container.displayName, index, count));
        return -1;
    }
    // expandedItemIndex counts the container's bundles from the last one (the row shows them reversed).
    const std::shared_ptr<QX::CatalogBundle>& expanded = container.bundles[count - 1 - static_cast<std::size_t>(index)];
    // Equal sizes mean nothing was filtered out, so the reversed index is already the position in
    // the shown list.
    if (bundles.size() == count) return index;
    if (!expanded) return -1;
    // Filtering shifts positions, so the title is looked up by itemId. With five bundles and index
    // 1 the title is bundles[3]; if bundles[4] is hidden, the shown list starts with bundles[3]
    // and the result is 0.
    for (std::size_t i = 0; i < bundles.size(); ++i)
        if (bundles[i] && bundles[i]->itemId == expanded->itemId) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- the grid

void CatalogViewControllerScript::AddDummyToPlacementData(Grid& grid, int row, int column, int maxRows,
                                                          int maxColumns) {
    // Marks either all three neighbours or none. In a grid of three rows, a block starting in row
    // 1 fits (1 + 1 < 3) while one starting in row 2 does not; the last column is refused in the
    // same way.
    if (row + 1 >= maxRows || column + 1 >= maxColumns) return;
    auto dummy = std::make_shared<PlacementData2D>();
    dummy->isDummy = true;
    grid[row][column + 1] = dummy;
    grid[row + 1][column] = dummy;
    grid[row + 1][column + 1] = dummy;
}

// Cells are filled left to right, then downwards. n only decides the number of columns, not where
// filling stops: with n = 4 and ten titles there are (4 + 2) / 3 = 2 columns, so six titles are
// placed.
CatalogViewControllerScript::Grid CatalogViewControllerScript::PlaceItems(const Bundles& bundles, int n, int expanded) {
    // A negative n counts as 0, and an n above the number of titles is cut to it.
    const int shown = std::min(std::max(n, 0), static_cast<int>(bundles.size()));
    int columns = (shown + kGridRows - 1) / kGridRows;
    // An enlarged tile covers three cells besides its own, which is exactly one more column of
    // three. Seven titles give (7 + 2) / 3 = 3 columns, or 4 with one enlarged.
    if (expanded >= 0) ++columns;
    Grid grid(kGridRows, std::vector<std::shared_ptr<PlacementData2D>>(static_cast<std::size_t>(columns)));
    std::size_t next = 0;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Already marked as a dummy by an enlarged tile to the left or above; the next title
            // moves on to the next free cell.
            if (grid[row][column]) continue;
            if (next < bundles.size()) {
                const bool isExpanded = static_cast<int>(next) == expanded;
                if (isExpanded) AddDummyToPlacementData(grid, row, column, kGridRows, columns);
                auto cell = std::make_shared<PlacementData2D>();
                cell->bundle = bundles[next];
                cell->isExpanded = isExpanded;
                grid[row][column] = cell;
                ++next;
            } else {
                // Past the last title the cell itself stays null and only its neighbours are
                // marked, where a 2 x 2 block fits.
                AddDummyToPlacementData(grid, row, column, kGridRows, columns);
            }
        }
    }
    return grid;
}

// ---------------------------------------------------------------- building

void CatalogViewControllerScript::PopulateItems(std::shared_ptr<QX::CatalogContainer> container, int containerIndex) {
    // Without a catalog manager the row is left as it stands, neither filled nor removed.
    if (!CatalogManager::SharedManager()) return;
    _container = std::move(container);
    ContainerIndex = containerIndex;
    if (!_container) {
        RemoveRow();
        return;
    }
    Bundles bundles = GetAvailableBundles();
    const int n = _container->customData.homeScreenItemsCount;
    if (n == 0 || bundles.empty()) {
        RemoveRow();
        return;
    }
    // Must come before ApplyLooks and GetExpandedItemIndex, so that the title count and the
    // enlarged position refer to the list that is placed.
    if (ZorlaAppManager::MusicStatus() == MusicStatus::Off)
        std::erase_if(bundles, [](const auto& bundle) { return bundle->customData.isContainMusic; });

    ApplyLooks(*_container, bundles.size());

    const int expanded = GetExpandedItemIndex(*_container, bundles);
    const Grid grid = PlaceItems(bundles, n, expanded);
    const int columns = grid.empty() ? 0 : static_cast<int>(grid.front().size());
    // Catches what the earlier check could not: a list that held only music titles and is now
    // empty, or a negative n with no enlarged title.
    if (columns == 0) {
        RemoveRow();
        return;
    }
    if (engine::RectTransform* content = parent.Get())
        if (auto* layout = content->GetComponent<engine::GridLayoutGroup>()) {
            // Tiles are created in reading order without coordinates, so the layout must wrap at
            // the same column count PlaceItems used, or tiles and planned cells drift apart.
            layout->SetConstraint(engine::GridConstraint::FixedColumnCount);
            layout->SetConstraintCount(columns);
        }

    CatalogItemControllerScript* expandedTile = nullptr;
    std::vector<CatalogItemControllerScript*> dummies;
    for (const auto& cells : grid) {
        for (const auto& cell : cells) {
            // Null cells get no tile; dummy cells do, because a placeholder has to hold their slot
            // in the layout.
            if (!cell) continue;
            CatalogItemControllerScript* tile = CreateTile();
            if (!tile) continue;
            if (cell->isDummy) {
                tile->HideItem();
                dummies.push_back(tile);
            } else if (cell->isExpanded) {
                tile->AssignComponents(cell->bundle, false, containerIndex);
                tile->SetFrame(true);
                tile->HidebookMarkIcon();
                tile->ScaleMarkerBgIcon(0.6f, 0.6f);
                tile->ScaleItem(largeItemScale);
                tile->ScaleIconToHalf();
                tile->AnchorItem(0.0f, 1.0f);
                expandedTile = tile;
            } else {
                tile->AssignComponents(cell->bundle, false, containerIndex);
                tile->ScaleItem(smallItemScale);
            }
        }
    }
    // Only a row with an enlarged tile is frozen; other rows keep their layout components enabled.
    if (expandedTile) ReAdjustExpandedItem(expandedTile, dummies);
}

// Callers return right after this, since the row is on its way out and must not be filled further.
void CatalogViewControllerScript::RemoveRow() {
    // Inactive at once, so the panel's layout, computed this frame, leaves no gap for it.
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

// Returns null when the template, the content or the copy is missing; PopulateItems then skips
// that cell and carries on.
CatalogItemControllerScript* CatalogViewControllerScript::CreateTile() {
    CatalogItemControllerScript* original = catalogItemTemplate.Get();
    engine::RectTransform* content = parent.Get();
    if (!original || !content) {
        engine::Debug::LogError("CatalogViewControllerScript: the row has no tile template or content");
        return nullptr;
    }
    CatalogItemControllerScript* tile = engine::Instantiate(original, content);
    if (!tile) return nullptr;
    tile->gameObject()->SetActive(true);
    tiles_.emplace_back(tile);
    return tile;
}

void CatalogViewControllerScript::ApplyLooks(const QX::CatalogContainer& container, std::size_t titleCount) {
    engine::Color color;
    // A colour that does not parse leaves the image as the template set it; the title colour below
    // works the same way.
    if (engine::ColorUtility::TryParseHtmlString(container.customData.backgroundColor, color))
        if (auto* image = GetComponent<engine::Image>()) image->SetColor(color);
    if (engine::Text* heading = headingText.Get()) heading->SetText(container.displayName);
    // One static shared by the rows: each row built overwrites the title of the one before.
    DataControllerSynopsisScene::CatalogTitle = container.displayName;
    if (engine::ColorUtility::TryParseHtmlString(container.customData.titleColor, color)) {
        if (engine::Text* heading = headingText.Get()) heading->SetColor(color);
        if (engine::Button* button = headingButton.Get())
            if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(color);
    }
    // titleCount is the number of titles that may be shown, not the number placed, so a row can
    // show six and still pass the minimum of 10. Below the minimum the button is left as it was,
    // not switched off. It sits on the parent of headingButton.
    if (titleCount >= kMoreButtonMinimum)
        if (engine::Button* button = headingButton.Get())
            if (engine::Transform* above = button->transform()->parent())
                if (auto* more = above->GetComponent<engine::Button>()) more->SetInteractable(true);
}

// The steps depend on their order: lay out, switch the layout off, move the enlarged tile, hide
// the placeholders. Moved earlier, the tile could be put back by the grid; hidden earlier, the
// placeholders would give up their slots and later tiles would slide under the enlarged one.
void CatalogViewControllerScript::ReAdjustExpandedItem(CatalogItemControllerScript* item,
                                                       const std::vector<CatalogItemControllerScript*>& toHideDummies) {
    engine::Canvas::ForceUpdateCanvases();
    // The row takes its size from the grid once, now; after this nothing lays it out again.
    if (auto* row = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    if (engine::RectTransform* content = parent.Get()) {
        if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
        if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
        if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
    }
    if (item)
        if (auto* rect = item->GetComponent<engine::RectTransform>()) {
            // The shift is relative to where the grid put the tile: (100, -50) becomes (85, -35).
            // Running this twice on the same tile would shift it twice.
            const engine::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x + kExpandedShiftX, at.y + kExpandedShiftY});
        }
    for (CatalogItemControllerScript* dummy : toHideDummies)
        if (dummy) dummy->gameObject()->SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
}

void CatalogViewControllerScript::CatalogViewScene() {
    SoundsManager::PlayTapSound();
    // The container has to be stored before the scene is loaded, because spawnCategories reads it
    // from there. Without a container the earlier value stays and the scene is loaded all the
    // same.
    if (_container) {
        QX::CatalogContainer copy(*_container);  // the custom data's lists copy, but do not assign
        DataManager::CategoryToSubcategoryContainer = std::move(copy);
    }
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::catalogView));
}
