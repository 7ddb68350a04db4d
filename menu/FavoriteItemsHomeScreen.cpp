/*
 * Searches the catalog by typed words and chosen filters and shows the hits in a scroll view that
 * reuses its cells. Start takes the containers from the catalog manager and makes this screen the
 * view's data and cell source. The search button and the filter event both lead to
 * PopulateFavorites, which stores the outcome of Search in filteredData and refills the view; the
 * cells then come from GetObject, are filled by ProvideData and go back through ReturnObject. The
 * view and the event refer to this screen, so OnDestroy has to undo both links.
 */
#include "menu/FavoriteItemsHomeScreen.h"

#include <algorithm>
#include <exception>
#include <set>

#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogViewControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr std::uintptr_t kFilterTag = 0x5345;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The result points into the profile's own list, so use it at once and don't keep it: it ends when
// that list is replaced or the profile is released. Null stands for no profile as well as for no
// list.
const std::vector<std::string>* FavouritesOfChild() {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return profile && profile->favoriteItems ? &*profile->favoriteItems : nullptr;
}

}  // namespace

FavoriteItemsHomeScreen::~FavoriteItemsHomeScreen() = default;

void FavoriteItemsHomeScreen::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("inputText", inputText);
    v.Field("parent", parent);
    v.Field("poolTransform", poolTransform);
    v.Field("tileTemplate", tileTemplate);
    v.Field("scrollView", scrollView);
}

// ---------------------------------------------------------------- life cycle

void FavoriteItemsHomeScreen::Awake() {
    static const bool registered = engine::MethodRegistry::Register<FavoriteItemsHomeScreen>(
        "SearchButton", &FavoriteItemsHomeScreen::SearchButton);
    (void)registered;
}

void FavoriteItemsHomeScreen::Start() {
    const engine::Ref<FavoriteItemsHomeScreen> self(this);
    // The handler goes through a Ref, so an event that reaches it after the screen is gone does
    // nothing.
    DataControllerSynopsisScene::OnButtonTap.AddBound(this, kFilterTag, [self] {
        if (FavoriteItemsHomeScreen* screen = self.Get()) screen->ResetData();
    });
    if (CatalogManager* catalog = CatalogManager::SharedManager()) list = favlist = catalog->Containers();
    if (engine::LoopScrollView* view = scrollView.Get()) {
        view->dataSource = this;
        view->cellSource = this;
    }
    if (SceneSwitcher::CurrentScene() == SceneSwitcher::homeSearchScene) StartCoroutine(PrePopulate());
}

void FavoriteItemsHomeScreen::OnDestroy() {
    DataControllerSynopsisScene::OnButtonTap.RemoveAllBound(this);
    DetachFromView();
}

void FavoriteItemsHomeScreen::DetachFromView() {
    if (engine::LoopScrollView* view = scrollView.Get()) {
        // Each source is cleared only while it still points here, so a screen that has since taken
        // over the view keeps its own link.
        if (view->dataSource == this) view->dataSource = nullptr;
        if (view->cellSource == this) view->cellSource = nullptr;
    }
}

engine::Routine FavoriteItemsHomeScreen::PrePopulate() {
    co_await engine::NextFrame{};
    if (lastSearchTerm.empty()) co_return;
    // The remembered term has to be in the field before SearchButton runs, because the search
    // reads its text from there.
    if (engine::InputField* field = inputText.Get()) field->SetTextWithoutNotify(lastSearchTerm);
    SearchButton();
}

// ---------------------------------------------------------------- controls

void FavoriteItemsHomeScreen::SearchButton() {
    try {
        engine::InputField* field = inputText.Get();
        const std::string text = field ? field->text() : std::string();
        // Blank input is still searched for, but it does not replace the remembered term.
        if (!IsBlank(text)) lastSearchTerm = text;
        // Ends an earlier search that is still waiting for its frame, which could otherwise
        // overwrite the new results.
        StopAllCoroutines();
        search_ = StartCoroutine(PopulateFavorites());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("FavoriteItemsHomeScreen: search failed: ") + error.what());
    }
}

void FavoriteItemsHomeScreen::ResetData() {
    DataControllerSynopsisScene::FilterTap = false;
    RemoveExistingData();
    StartCoroutine(PopulateFavorites());
}

engine::Routine FavoriteItemsHomeScreen::PopulateFavorites() {
    engine::InputField* field = inputText.Get();
    const std::string text = field ? field->text() : std::string();
    // Copied and not referenced, because the coroutine can pause below and the shared filter may
    // change in the meantime.
    const std::vector<std::string> filter = DataControllerSynopsisScene::catalogFilter;
    filteredData.clear();
    // With neither text nor filter the search that follows finds nothing, since Search takes a
    // title only on the strength of one of them; the view is then emptied a frame later.
    if (filter.empty() && text.empty()) co_await engine::NextFrame{};
    filteredData = Search(list, text, filter);
    RefreshView();
    textQueue.clear();
    textQueue.push_back(text);
    co_await engine::NextFrame{};
}

void FavoriteItemsHomeScreen::RefreshView() {
    engine::LoopScrollView* view = scrollView.Get();
    if (!view) return;
    view->ClearCells();
    // The count has to match filteredData before the refill, since the cells are filled by index
    // from that list.
    view->totalCount = static_cast<int>(filteredData.size());
    view->RefillCells(0);
    view->RefreshCells();
    // An empty result has no cell 0 to scroll to.
    if (!filteredData.empty()) view->ScrollToCell(0, -1.0f);
}

// ---------------------------------------------------------------- the rules

bool FavoriteItemsHomeScreen::IsBlank(const std::string& text) {
    // An empty string counts as blank, because all_of is true for an empty range. The unsigned
    // char parameter is needed: isspace is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Changes A to Z only. Other bytes pass through, so UTF-8 text stays intact, but accented capitals
// keep their case.
std::string FavoriteItemsHomeScreen::Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Dropped characters leave no blank behind, so "Tom's Zoo!" becomes "Toms Zoo" and still splits
// into two words.
std::string FavoriteItemsHomeScreen::CleanName(const std::string& name) {
    std::string cleaned;
    cleaned.reserve(name.size());
    for (char c : name) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
        if (kept) cleaned.push_back(c);
    }
    return cleaned;
}

// Splits at the space character only and keeps empty pieces: "a  b" with two spaces gives "a", ""
// and "b", and an empty text gives one empty word. The result therefore has at least one entry.
std::vector<std::string> FavoriteItemsHomeScreen::SplitOnBlank(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

bool FavoriteItemsHomeScreen::RegionContentCheck(const QX::CatalogBundle& bundle) {
    return CatalogViewControllerScript::RegionContentCheck(bundle);
}

// Counts the distinct query words that occur inside some word of the text, ignoring ASCII case.
// Parts of words count here, but a query word counts once: "sea" and "star" against "Seaside Sea"
// give 1.
int FavoriteItemsHomeScreen::GetMatchingWords(const std::vector<std::string>& words, const std::string& text) {
    std::vector<std::string> counted;
    for (const std::string& textWord : SplitOnBlank(text)) {
        if (IsBlank(textWord)) continue;
        const std::string lowerText = Lower(textWord);
        for (const std::string& word : words) {
            if (IsBlank(word)) continue;
            const std::string lowerWord = Lower(word);
            if (lowerText.find(lowerWord) != std::string::npos && !Contains(counted, lowerWord))
                counted.push_back(lowerWord);
        }
    }
    return static_cast<int>(counted.size());
}

// Collects the names a title can be filtered by: each container that holds a bundle of the same
// display name and, if asked for, the favourites entry. Since titles are compared by name, a title
// listed in several containers gathers all of their names.
std::vector<std::string> FavoriteItemsHomeScreen::GetCategoriesOfContent(const Containers& containers,
                                                                         const QX::CatalogBundle& bundle,
                                                                         const std::vector<std::string>& filter) {
    std::vector<std::string> names;
    const bool favouritesAsked = Contains(filter, kFavouritesFilter);
    const std::vector<std::string>* favourites = FavouritesOfChild();
    const bool favourite = favourites && Contains(*favourites, bundle.itemId);
    for (const auto& container : containers) {
        if (!container) continue;
        for (const auto& other : container->bundles) {
            if (!other) continue;
            // Added again for each bundle passed, so the list can hold repeats; Search only tests
            // whether a name is present.
            if (favouritesAsked && favourite) names.push_back(kFavouritesFilter);
            if (other->displayName == bundle.displayName) names.push_back(container->displayName);
        }
    }
    return names;
}

std::vector<FavoriteItemsHomeScreen::Bundle> FavoriteItemsHomeScreen::Search(const Containers& containers,
                                                                             const std::string& text,
                                                                             const std::vector<std::string>& filter) {
    std::vector<Bundle> results;
    std::set<std::string> added;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // Holds display names, not item ids, so the test in the loop compares displayName. Without a
    // profile or a list nothing is hidden.
    const std::vector<std::string> hidden =
        profile && profile->hideContent ? *profile->hideContent : std::vector<std::string>{};
    const bool musicOff = ZorlaAppManager::MusicStatus() == MusicStatus::Off;
    // A favourite can sit in any container, so the favourites filter opens all of them, as an
    // empty filter does.
    const bool anyContainer = filter.empty() || Contains(filter, kFavouritesFilter);
    const std::vector<std::string> queryWords = SplitOnBlank(Lower(text));
    std::vector<std::string> titleWords;
    for (const auto& container : containers) {
        if (!container || !(anyContainer || Contains(filter, container->displayName))) continue;
        for (const auto& bundle : container->bundles) {
            if (!bundle || !RegionContentCheck(*bundle)) continue;
            if (bundle->customData.isContainMusic && musicOff) continue;
            if (Contains(hidden, bundle->displayName)) continue;
            bool taken = false;
            if (text.empty()) {
                if (!filter.empty()) {
                    const std::vector<std::string> categories = GetCategoriesOfContent(containers, *bundle, filter);
                    // Without text a title has to meet every filter entry. With favourites and
                    // "Songs" chosen, a favourite found only in "Tales" is left out, because
                    // "Songs" is not among its categories.
                    taken = std::all_of(filter.begin(), filter.end(),
                                        [&](const std::string& entry) { return Contains(categories, entry); });
                }
            } else {
                titleWords = SplitOnBlank(Lower(CleanName(bundle->displayName)));
                // One shared whole word is enough, unlike the partial matches in GetMatchingWords:
                // "red" finds "Red Fox" but not "Redwood".
                const bool matches = std::any_of(queryWords.begin(), queryWords.end(),
                                                 [&](const std::string& word) { return Contains(titleWords, word); });
                // With text it is enough that the container being walked is named in the filter;
                // the other entries need not fit.
                taken = matches && (filter.empty() || Contains(filter, container->displayName));
            }
            // The id is recorded only for a title that was taken, so one turned down in this
            // container can still be accepted from a later one. A second hit of the same id is
            // dropped, which leaves the results in order of first appearance.
            if (taken && added.insert(bundle->itemId).second) results.push_back(bundle);
        }
    }
    SortData(results, text);
    return results;
}

// Narrows the results more than it orders them. Titles equal to the whole query, ignoring ASCII
// case, are kept alone; otherwise only those with the highest count of matching words stay, in the
// order they were found. Blank text leaves the list untouched.
void FavoriteItemsHomeScreen::SortData(std::vector<Bundle>& results, const std::string& text) {
    if (results.empty() || IsBlank(text)) return;
    const std::string lowered = Lower(text);
    std::vector<Bundle> exact;
    for (const Bundle& bundle : results)
        if (Lower(bundle->displayName) == lowered) exact.push_back(bundle);
    if (!exact.empty()) {
        results = std::move(exact);
        return;
    }
    const std::vector<std::string> words = SplitOnBlank(lowered);
    std::vector<int> counts;
    counts.reserve(results.size());
    for (const Bundle& bundle : results) counts.push_back(GetMatchingWords(words, bundle->displayName));
    std::vector<Bundle> level;
    // Counts down from the number of query words and stops at the first level that has titles. For
    // "red fox", the titles "Red Hen", "Red Fox Den" and "Fox Tale" count 1, 2 and 1, so only "Red
    // Fox Den" remains. Level 0 is not visited, so a title without a match is dropped.
    for (int i = static_cast<int>(words.size()); i >= 1 && level.empty(); --i)
        for (std::size_t k = 0; k < results.size(); ++k)
            if (counts[k] == i) level.push_back(results[k]);
    results = std::move(level);
}

// Adds the child's favourites to what filteredData already holds, skipping ids that are present.
// It does not touch the view, so a caller has to run RefreshView to show them.
void FavoriteItemsHomeScreen::MyFavourites(const std::string& /*text*/) {
    const std::vector<std::string>* favourites = FavouritesOfChild();
    if (!favourites) return;
    for (const auto& container : list) {
        if (!container) continue;
        for (const auto& bundle : container->bundles) {
            if (!bundle || !Contains(*favourites, bundle->itemId)) continue;
            const bool present = std::any_of(filteredData.begin(), filteredData.end(),
                                             [&](const Bundle& b) { return b->itemId == bundle->itemId; });
            if (!present) filteredData.push_back(bundle);
        }
    }
}

// ---------------------------------------------------------------- cells

void FavoriteItemsHomeScreen::ProvideData(engine::RectTransform* cell, int index) {
    // The range test is needed because PopulateFavorites clears filteredData and may wait a frame
    // before it refreshes the view, which until then still has the old count.
    if (!cell || index < 0 || index >= static_cast<int>(filteredData.size())) return;
    const Bundle& bundle = filteredData[static_cast<std::size_t>(index)];
    if (auto* tile = cell->gameObject()->GetComponent<CatalogItemControllerScript>())
        tile->AssignComponents(bundle, false, 0);
    // A cell with a caption shows the title's name under its tile.
    if (auto* caption = cell->gameObject()->GetComponentInChildren<engine::Text>(true))
        caption->SetText(bundle->displayName);
}

// Reuses a parked cell before making a new one. The index is not needed, since ProvideData fills
// the cell afterwards.
engine::RectTransform* FavoriteItemsHomeScreen::GetObject(int /*index*/) {
    engine::Transform* pool = poolTransform.Get();
    engine::RectTransform* holder = parent.Get();
    if (pool && pool->childCount() > 0) {
        engine::Transform* cell = pool->GetChild(0);
        // Moving the cell out of the pool also takes it off the pool's child list, so the next
        // call gets a different one.
        cell->SetParent(holder, false);
        cell->gameObject()->SetActive(true);
        return dynamic_cast<engine::RectTransform*>(cell);
    }
    CatalogItemControllerScript* original = tileTemplate.Get();
    // With an empty pool and no template there is no cell to give, and the caller receives null.
    if (!original) return nullptr;
    CatalogItemControllerScript* made = engine::Instantiate(original, holder);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    return dynamic_cast<engine::RectTransform*>(made->transform());
}

// Parks the cell under the pool, where GetObject looks for it. Without a pool it is only hidden
// and stays under its present parent.
void FavoriteItemsHomeScreen::ReturnObject(engine::RectTransform* cell) {
    if (!cell) return;
    if (engine::Transform* pool = poolTransform.Get())
        cell->SetParent(pool, false);
    else
        cell->gameObject()->SetActive(false);
}
