#pragma once
// MyFavorites: the favourites screen ("MyFavorites"): a tile per favourite of the current child, in
// catalog order (containers, then bundles), each item id once at the place of its first container.
//
// - Left out: titles the child has hidden (by display name) and ids the catalog no longer holds; they
//   stay in the child's list. When no tile is made (no favourites, or all of them left out) the empty
//   hint (heartIcon) shows instead.
// - One live instance: a second copy that comes alive while the first lives destroys its own object.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/RectTransform.h"

class CatalogItemControllerScript;

class MyFavorites : public engine::ScriptBehaviour {
public:
    static constexpr float kTileScale = 1.3f;

    MyFavorites() { OptOutOfFrameCalls(); }

    static inline engine::Ref<MyFavorites> instance;

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<CatalogItemControllerScript> tileTemplate;
    engine::Ref<engine::GameObject> heartIcon;
    std::vector<std::shared_ptr<QX::CatalogContainer>> list;
    std::vector<std::shared_ptr<QX::CatalogBundle>> favoriteDuplicateRemoval;
    int favListIndex = 0;
    bool favFound = false;

    void playFaborPlayPrefs(int count);
    void duplicateRemovalFavoriteScene(const std::vector<std::string>& ids, engine::RectTransform* parent);
    void SpawnFavorites(const std::vector<std::string>& ids);

    const std::vector<engine::Ref<CatalogItemControllerScript>>& Tiles() const { return tiles_; }

    static void ResetForTests() { instance = {}; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowHint(bool shown);
    std::vector<engine::Ref<CatalogItemControllerScript>> tiles_;
};

inline const engine::ResetRegistration registerMyFavoritesReset{engine::ResetStage::AppManagers, "MyFavorites",
                                                                &MyFavorites::ResetForTests};
