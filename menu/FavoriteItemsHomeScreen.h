#pragma once
// FavoriteItemsHomeScreen: the results strip of the search screen ("HomeSearch"): catalog tiles on a looped
// scroll view, filled from the typed text, from the category filter (DataControllerSynopsisScene::
// catalogFilter, changed by the filter buttons, which raise OnButtonTap), or both.
//
// What a caller must know:
// - Which titles (Search): every container in catalog order whose displayName is in the filter (any
//   container when the filter is empty or holds "My Favourites"), and its bundles in order, each item id
//   once. Left out: titles the country rule hides, music titles while music is off, titles hidden for the
//   current child (by display name).
//   - Empty text: a title is taken when the filter is not empty and every filter entry is among its
//     category names (GetCategoriesOfContent: the names of the containers holding its display name, and
//     "My Favourites" while it is a favourite of the child and the filter holds that entry).
//   - Text: a title matches when some word of the text (lower-cased, split on single blanks, NOT cleaned)
//     equals some word of its cleaned title (only ASCII letters, digits, blanks and hyphens kept,
//     lower-cased). With a filter, a match counts only under a container the filter names. So a word with
//     an apostrophe never matches, and "My Favourites" with a text finds nothing.
// - Order (SortData, non-blank text only): titles whose lower-cased name is the text are the whole result;
//   otherwise only the titles with the most matching words (GetMatchingWords: query words found inside
//   the raw title's words) stay, in catalog order.
// - lastSearchTerm is the last non-blank text searched in this process. Opening "HomeSearch" searches it
//   again (one frame after the first); the sidebar's search entry empties it first. A repeated search with
//   the same text shows the same results again.
// - The component is the scroll view's data and cell source; cells are the tile template's copies, kept in
//   poolTransform while out of view. A cell's text (if it has one) shows the title's name. It subscribes ResetData to OnButtonTap at its first frame and removes
//   it when destroyed.
// - Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/LoopScrollView.h"

class CatalogItemControllerScript;

namespace engine {
class Coroutine;
class InputField;
class RectTransform;
class Transform;
}  // namespace engine

class FavoriteItemsHomeScreen : public engine::ScriptBehaviour,
                                public engine::LoopScrollDataSource,
                                public engine::LoopScrollCellSource {
public:
    using Bundle = std::shared_ptr<QX::CatalogBundle>;
    using Containers = std::vector<std::shared_ptr<QX::CatalogContainer>>;

    // The filter entry that stands for the current child's favourites.
    static constexpr const char* kFavouritesFilter = "My Favourites";

    FavoriteItemsHomeScreen() { OptOutOfFrameCalls(); }
    ~FavoriteItemsHomeScreen() override;

    static inline std::string lastSearchTerm;

    engine::Ref<engine::InputField> inputText;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::Transform> poolTransform;
    engine::Ref<CatalogItemControllerScript> tileTemplate;
    engine::Ref<engine::LoopScrollView> scrollView;

    Containers list;
    Containers favlist;
    std::vector<Bundle> filteredData;
    std::deque<std::string> textQueue;
    std::vector<std::string> similarCategoriesListindex;

    // The search control: remembers a non-blank text, stops running searches and starts a new one.
    void SearchButton();
    // OnButtonTap: the filter changed; searches again (running searches go on).
    void ResetData();
    void RemoveExistingData() { textQueue.clear(); }
    engine::Routine PopulateFavorites();

    // The whole search over `containers` for the current child (see the header comment), ordered.
    static std::vector<Bundle> Search(const Containers& containers, const std::string& text,
                                      const std::vector<std::string>& filter);
    // Orders `results` for `text` (nothing for a blank text).
    static void SortData(std::vector<Bundle>& results, const std::string& text);
    // How many distinct query words are found inside words of text (both compared lower-cased).
    static int GetMatchingWords(const std::vector<std::string>& words, const std::string& text);
    // The category names of a title over `containers` for `filter`.
    static std::vector<std::string> GetCategoriesOfContent(const Containers& containers,
                                                           const QX::CatalogBundle& bundle,
                                                           const std::vector<std::string>& filter);
    static bool RegionContentCheck(const QX::CatalogBundle& bundle);
    // Appends every catalog bundle that is a favourite of the current child, each item id once.
    void MyFavourites(const std::string& text);

    // Helpers of the rules, public for tests and the benchmark.
    static std::string CleanName(const std::string& name);
    static std::string Lower(std::string text);
    static std::vector<std::string> SplitOnBlank(const std::string& text);
    static bool IsBlank(const std::string& text);

    // LoopScrollDataSource / LoopScrollCellSource
    void ProvideData(engine::RectTransform* cell, int index) override;
    engine::RectTransform* GetObject(int index) override;
    void ReturnObject(engine::RectTransform* cell) override;

    static void ResetForTests() { lastSearchTerm.clear(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PrePopulate();
    void RefreshView();
    void DetachFromView();

    std::shared_ptr<engine::Coroutine> search_;
};

inline const engine::ResetRegistration registerFavoriteItemsHomeScreenReset{
    engine::ResetStage::AppManagers, "FavoriteItemsHomeScreen", &FavoriteItemsHomeScreen::ResetForTests};
