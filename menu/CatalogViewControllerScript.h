#pragma once
// CatalogViewControllerScript: one row of the home screen's catalog panel: the titles of one catalog
// container as catalog tiles on a grid three tiles high, one title optionally enlarged over 2 x 2 cells.
//
// What a caller must know:
// - PopulateItems(container, index) builds the row once. Titles are the container's bundles the current
//   child may see (GetAvailableBundles: hidden titles and titles of other regions left out, then the list
//   reversed, so the container's last bundle is shown first), without music titles while music is off.
//   A container with homeScreenItemsCount 0, or without titles to show, destroys its row.
// - The grid: columns = ceiling(min(n, titles) / 3), one more with an enlarged title; PlaceItems fills it
//   row by row and marks the three cells an enlarged tile covers (and, past the last title, the cells a
//   further enlarged tile would cover) as dummies. Dummy cells become invisible placeholder tiles that are
//   deactivated once the layout is frozen around the enlarged tile.
// - GetExpandedItemIndex maps the container's expandedItemIndex (an index into its bundles reversed) into
//   the shown list: -1 when that title is not shown, and -1 (one log line) when the index lies beyond the
//   container's bundles, so one bad record costs its enlarged tile, not the row.
// - RegionContentCheck is the country rule every catalog list applies (QX::BundleCustomData's rule with
//   DataControllerSynopsisScene::CurrencyCode).
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CatalogItemControllerScript;

class CatalogViewControllerScript : public engine::ScriptBehaviour {
public:
    static constexpr int kGridRows = 3;
    // Rows with at least this many titles make the heading's "more" button usable.
    static constexpr std::size_t kMoreButtonMinimum = 10;
    static constexpr float kExpandedShiftX = -15.0f;
    static constexpr float kExpandedShiftY = 15.0f;

    // One grid cell.
    struct PlacementData2D {
        bool isDummy = false;
        std::shared_ptr<QX::CatalogBundle> bundle;
        bool isExpanded = false;
    };
    // grid[row][column]; nullptr: an empty cell. The cells an enlarged tile covers share one dummy.
    using Grid = std::vector<std::vector<std::shared_ptr<PlacementData2D>>>;

    CatalogViewControllerScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Button> headingButton;
    engine::Ref<CatalogItemControllerScript> catalogItemTemplate;
    engine::Ref<engine::RectTransform> parent;
    float smallItemScale = 1.0f;
    float largeItemScale = 2.0f;
    std::shared_ptr<QX::CatalogContainer> _container;
    int ContainerIndex = 0;

    engine::Text* HeadingText() const { return headingText.Get(); }
    engine::Button* HeadingButton() const { return headingButton.Get(); }

    void PopulateItems(std::shared_ptr<QX::CatalogContainer> container, int containerIndex);
    std::vector<std::shared_ptr<QX::CatalogBundle>> GetAvailableBundles() const;
    static bool RegionContentCheck(const QX::CatalogBundle& bundle);
    // The three rules every catalog list applies to a title: the country rule, not hidden for the current
    // child, and no music title while music is off.
    static bool ShownToChild(const QX::CatalogBundle& bundle);
    static int GetExpandedItemIndex(const QX::CatalogContainer& container,
                                    const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles);
    static void AddDummyToPlacementData(Grid& grid, int row, int column, int maxRows, int maxColumns);
    // The grid for these titles: n is homeScreenItemsCount, expanded the enlarged title's position or -1.
    static Grid PlaceItems(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles, int n, int expanded);
    void ReAdjustExpandedItem(CatalogItemControllerScript* item,
                              const std::vector<CatalogItemControllerScript*>& toHideDummies);
    void CatalogViewScene();

    // The tiles of the row, in creation order (dummies included until they are deactivated).
    const std::vector<engine::Ref<CatalogItemControllerScript>>& Tiles() const { return tiles_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void ApplyLooks(const QX::CatalogContainer& container, std::size_t titleCount);
    CatalogItemControllerScript* CreateTile();
    void RemoveRow();

    std::vector<engine::Ref<CatalogItemControllerScript>> tiles_;
};
