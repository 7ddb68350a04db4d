#pragma once
// SimilarItemList: the synopsis page's strip of titles similar to the selected one
// (DataControllerSynopsisScene::catalogBundle).
// - A candidate is similar when it shares at least 3 container pairs with the selected title: for each
//   of the two, the names of the containers holding a bundle of its display name (once per such bundle),
//   and a pair is one equal name in both lists. Left out: titles hidden by the country rule, music titles
//   while music is off, titles hidden for the current child, the selected title's own display name, and
//   an item id chosen once already.
// - The choice (PopulateFavorites) runs at the first frame, writes each chosen bundle's count into its
//   similarCategoryCount and raises onPopulateEnd; SimilarItemsSpawn (subscribed at the first frame,
//   removed when destroyed) makes the tiles, highest count first, equal counts in catalog order. On
//   "SynopsisScene" each tile's button works only after "similar_items_button_delay" seconds.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"

class CatalogItemControllerScript;

class SimilarItemList : public engine::ScriptBehaviour {
public:
    static constexpr int kMinimumPairs = 3;

    SimilarItemList() { OptOutOfFrameCalls(); }

    engine::Ref<CatalogItemControllerScript> tileTemplate;
    engine::Ref<engine::RectTransform> panel;

    std::vector<std::string> categoriesListindex;
    std::vector<std::string> similarCategoriesListindex;
    std::vector<std::shared_ptr<QX::CatalogBundle>> similarBundles;
    std::vector<std::string> duplicateRemoval;
    int similarCount = 0;
    engine::Event<> onPopulateEnd;

    engine::Routine PopulateFavorites();
    void SpawnSimilarItems(const QX::CatalogBundle& bundle);
    void SimilarItemsSpawn();
    static bool RegionContentCheck(const QX::CatalogBundle& bundle);

    const std::vector<engine::Ref<CatalogItemControllerScript>>& Tiles() const { return tiles_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::string> ContainersHolding(const std::string& displayName) const;
    std::vector<engine::Ref<CatalogItemControllerScript>> tiles_;
};
