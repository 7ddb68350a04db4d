#pragma once
// CatalogManager: the content catalog of the catalog front end. It fetches the backend's catalog items,
// builds the container → bundle → item tree (QX::CatalogContainer and the records under it), filters
// it for this platform and app version, adds the developer test content, applies containers' replacement
// custom data, keeps the tree in "cache_catalog.json" and publishes it.
//
// What a caller must know:
// - It lives on an object of the loading scene. The first one to wake is the shared instance
//   (SharedManager()) and keeps its object across scene loads; a later copy destroys its own object.
// - It fetches once both have happened: its cache file is in place (the base seeds it from the shipped
//   copy at the first frame) and TitleDataManager raised its data event (every such event, refreshes and
//   cache loads included, fetches again and restarts the refresh timer with the period known then,
//   TitleDataManager::CatalogRefreshPeriod minutes; one below a minute counts as 30).
// - Offline, not logged in, or on a backend error the cache file is published 0.5 s later; with no answer
//   within 10 s (scaled time), or an answer without catalog items, at once. A backend error ends the
//   request (its time-out is cancelled): one publication per fetch. An answer after its time-out, or to an
//   older request, is dropped. While a load runs (isProcessingData) further fetches do nothing.
// - Every publication replaces Containers() whole (screens that kept bundles of an older tree keep those
//   objects), raises OnDataFetched, then asks QXManager to update the content-bundle catalog. A publication
//   of no containers leaves the home and sidebar lists as they were.
// - After a backend load one bundle record is shared by every container that lists it, and one item
//   record by every bundle. A tree read back from the cache holds separate copies and no subcategories.
// - A cache file that is missing or does not read logs one line and publishes the copy shipped with the
//   app (Application::StreamingAssetsPath(), which then also replaces the cache file); without a readable
//   shipped copy it republishes the tree as it stands (empty before the first load). A load always ends.
// - With every backend request it also asks for the player profile's location and sets
//   DataControllerSynopsisScene::CurrencyCode to its country code (the region rule the screens apply);
//   a profile without a location, or an error, keeps the code held.
// - Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogItem.h"
#include "catalog/SharedRecordList.h"
#include "framework/CachedNetworkBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class Routine;
struct BackendError;
struct GetCatalogItemsResult;
struct CatalogItem;
}  // namespace engine

class CatalogManager : public CachedNetworkBehaviour {
public:
    using ContainerList = std::vector<std::shared_ptr<QX::CatalogContainer>>;
    using BundleList = std::vector<std::shared_ptr<QX::CatalogBundle>>;
    using ItemList = std::vector<std::shared_ptr<QX::CatalogItem>>;

    // The content of "cache_catalog.json": {"containers": [container, ...]}, each container in full with
    // its bundles and their items (a bundle listed by several containers is written inside each).
    struct ContainersCache {
        ContainerList containers;
        void Fields(engine::FieldVisitor& v);
    };

    // One entry of the developer test list: a content id to add to a category (container) id.
    struct TestContentEntry {
        std::string categoryId;
        std::string contentId;
    };

    static constexpr const char* kCatalogVersionKey = "catalogVersionKey";
    // Seconds the backend may take to answer a catalog request.
    static constexpr float kFetchTimeOutSeconds = 10.0f;
    // Delay of the cache load when offline, logged out or after an error answer.
    static constexpr float kCacheFallbackDelaySeconds = 0.5f;
    // Bound on one replacement custom-data download (real seconds), so a load always ends.
    static constexpr int kReplacementJsonTimeOutSeconds = 30;

    static CatalogManager* SharedManager() { return sharedInstance.Get(); }

    // The catalog version requested: the preference "catalogVersionKey", else the remote configuration's
    // default catalog version (empty without a TitleDataManager: the backend's primary catalog). Setting
    // stores the preference; the next request uses it.
    static std::string CatalogVersion();
    static void SetCatalogVersion(const std::string& version);

    // ---- the published tree ----
    const ContainerList& Containers() const { return containers; }
    // Containers with showOnHome, highest orderPriority first; empty before the first load with containers.
    const ContainerList& GetHomeScreenContainers() const { return homeContainers; }
    // Containers with showInSidebar, highest sidebarPriority (compared as text) first, absent ones last.
    const ContainerList& GetSidebarContainers() const { return sideBarContainers; }
    // The ids of the containers whose bundlesIds name targetId, once per mention, in catalog order; it
    // reads the id lists, so containers whose bundles dropped that bundle are named too.
    std::optional<std::vector<std::string>> GetContainerIdsForBundle(const std::string& targetId) const;

    // ---- loading ----
    // Logs "Refresh Catalog Data" and fetches (the refresh timer and the developer tools call it).
    void RefreshCatalogData();
    void FetchData();
    void CheckAndFetchData();
    void OnInitialized();

    // Sorts the backend's catalog items into containers, bundles and items (custom data parsed), then
    // SortData. What an answer in time runs; the benchmark runs it on a generated catalog.
    void BuildTree(const std::vector<engine::CatalogItem>& catalog);
    // Builds the tree from the three lists of one backend answer, saves and publishes it (after the
    // replacement custom-data downloads, when any container asks for one).
    void SortData(ContainerList containers, ItemList items, BundleList bundles);
    // True when the bundle's minVerAndroid is set and newer than the installed app version. A value that
    // is no version logs one warning and counts as too new (the bundle is left out).
    static bool ShouldSkipBundleBecauseOfOldAppVersion(const QX::CatalogBundle& bundle);
    // The developer test list (AllInOneCheats::GetTestContent): entries split at "$", each at "," into
    // category and content id. Nothing for an empty text; an entry without a content id voids the whole
    // list and logs why.
    static std::optional<std::vector<TestContentEntry>> GetTestContent();
    // Writes the tree to the cache file (crash-safely); a failure logs one line.
    void SaveInCache(const ContainerList& tree) const;
    // Publishes a tree: Containers, the home and sidebar lists, OnDataFetched, the content-catalog update.
    void AssignChildContainersAndCacheIcons(ContainerList tree);

    // ---- CachedNetworkBehaviour ----
    std::string GetCacheFileName() const override { return "cache_catalog.json"; }
    void OnReadyToFetchData() override { CheckAndFetchData(); }
    // Publishes the cache file's tree as stored (no filtering, linking or subcategories).
    void LoadDataFromCache() override;
    // Publishes the cache at once; the timed-out request's answer is dropped.
    void OnTimedOut() override;

    // The shared instance back to none (tests; the object itself is the runtime's).
    static void ResetForTests() { sharedInstance.Reset(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCatalogItems(unsigned fetchId, const engine::GetCatalogItemsResult& result);
    void OnCatalogError(unsigned fetchId, const engine::BackendError& error);
    bool IsCurrentFetch(unsigned fetchId) const { return fetchId == fetchId_ && isProcessingData; }
    engine::Routine DownloadJson(std::shared_ptr<QX::CatalogContainer> container, unsigned loadId,
                                 std::shared_ptr<int> pending, std::shared_ptr<ContainerList> tree);
    void FinishLoad(const ContainerList& tree);
    void PublishSeedOrKeep();
    void FetchRegion();
    void UnsubscribeFromTitleData();
    static void RegisterMethods();

    static inline engine::Ref<CatalogManager> sharedInstance;

    ContainerList containers;
    ContainerList homeContainers;
    ContainerList sideBarContainers;

    unsigned fetchId_ = 0;          // numbers the backend requests, so an answer to an older one is recognised
    unsigned awaitingFetchId_ = 0;  // the request whose answer is still wanted; 0: none
    unsigned loadId_ = 0;           // numbers the tree builds, so downloads of an abandoned build publish nothing
    // Containers of the answer being built whose custom data names a jsonURL (possibly empty).
    std::vector<const QX::CatalogContainer*> jsonUrlNamed_;
    bool subscribedToTitleData_ = false;
};

inline const engine::ResetRegistration registerCatalogManagerReset{engine::ResetStage::AppManagers, "CatalogManager",
                                                                   &CatalogManager::ResetForTests};
