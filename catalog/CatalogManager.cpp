#include "catalog/CatalogManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/DottedVersion.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/AllInOneCheats.h"
#include "framework/QXManager.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/services/BackendAccountRecords.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"

namespace {

constexpr std::uintptr_t kTitleDataEventTag = 0x4341;  // this manager's entry on the title-data event
constexpr const char* kRefreshMethod = "RefreshCatalogData";
constexpr const char* kCacheLoadMethod = "LoadDataFromCache";

// Whether the custom-data text names "jsonURL" (any letter case, as the general reader matches it) with a
// value that is not null. The record cannot tell an empty URL from none, and an empty one still puts the
// container in the download group (which then skips its subcategories).
bool NamesJsonUrl(const std::string& customData) {
    const engine::Result<nlohmann::json> parsed = engine::JsonText::Parse(customData);
    if (!parsed || !parsed->is_object()) return false;
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_null() || key.size() != 7) continue;
        std::string lower(key);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "jsonurl") return true;
    }
    return false;
}

void CopyBase(const engine::CatalogItem& from, QX::CatalogData& to) {
    to.itemId = from.itemId;
    to.className = from.itemClass;
    to.description = from.description;
    to.displayName = from.displayName;
    to.imageURL = from.itemImageUrl;
    to.isFavorite = false;
}

// Highest key first; equal keys keep catalog order.
template <class Key>
CatalogManager::ContainerList Ranked(const CatalogManager::ContainerList& tree,
                                     bool (*wanted)(const QX::CatalogContainer&), Key key) {
    CatalogManager::ContainerList ranked;
    for (const auto& container : tree)
        if (container && wanted(*container)) ranked.push_back(container);
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) { return key(*b) < key(*a); });
    return ranked;
}

}  // namespace

void CatalogManager::ContainersCache::Fields(engine::FieldVisitor& v) {
    QX::SharedRecordList(v, "containers", containers);
}

// ---- life cycle ----

void CatalogManager::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<CatalogManager>(kRefreshMethod, &CatalogManager::RefreshCatalogData) &&
        engine::MethodRegistry::Register<CatalogManager>(kCacheLoadMethod, &CatalogManager::LoadDataFromCache);
    (void)registered;
}

void CatalogManager::Awake() {
    CachedNetworkBehaviour::Awake();
    engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object);
}

void CatalogManager::Start() {
    // A copy on its way out neither seeds nor listens: the shared instance does both.
    if (sharedInstance.Get() != this) return;
    RegisterMethods();
    CachedNetworkBehaviour::Start();
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (!titleData) {
        engine::Debug::LogError("CatalogManager: no TitleDataManager in the scene, so the catalog is never fetched");
        return;
    }
    titleData->OnDataFetched.AddBound(this, kTitleDataEventTag, [self = engine::Ref<CatalogManager>(this)] {
        if (CatalogManager* alive = self.Get()) alive->OnInitialized();
    });
    subscribedToTitleData_ = true;
}

void CatalogManager::OnDestroy() {
    if (sharedInstance.Get() == this) {
        CancelInvoke();  // the refresh timer and a pending cache load
        sharedInstance.Reset();
        UnsubscribeFromTitleData();
    }
    CachedNetworkBehaviour::OnDestroy();
}

void CatalogManager::UnsubscribeFromTitleData() {
    if (!subscribedToTitleData_) return;
    subscribedToTitleData_ = false;
    if (TitleDataManager* titleData = TitleDataManager::SharedManager())
        titleData->OnDataFetched.RemoveBound(this, kTitleDataEventTag);
}

void CatalogManager::OnInitialized() {
    hasInitialized = true;
    CheckAndFetchData();
}

// ---- catalog version ----

std::string CatalogManager::CatalogVersion() {
    if (engine::Preferences::HasKey(kCatalogVersionKey)) return engine::Preferences::GetString(kCatalogVersionKey);
    if (TitleDataManager* titleData = TitleDataManager::SharedManager()) return titleData->DefaultCatalogVersion();
    return {};
}

void CatalogManager::SetCatalogVersion(const std::string& version) {
    engine::Preferences::SetString(kCatalogVersionKey, version);
    (void)engine::Preferences::Save();  // a failure is logged there and retried at the next save
}

// ---- fetching ----

void CatalogManager::CheckAndFetchData() {
    if (!hasInitialized || !isReadyToFetchData) return;
    RegisterMethods();
    FetchData();
    CancelInvoke(kRefreshMethod);
    int minutes = 1;
    if (TitleDataManager* titleData = TitleDataManager::SharedManager()) minutes = titleData->CatalogRefreshPeriod();
    // A period below a minute counts as 30, as for the remote configuration's own timer.
    const float seconds = static_cast<float>(TitleDataManager::RefreshPeriodMinutes(minutes, "CatalogManager")) * 60.0f;
    InvokeRepeating(kRefreshMethod, seconds, seconds);
}

void CatalogManager::RefreshCatalogData() {
    engine::Debug::Log("Refresh Catalog Data");
    FetchData();
}

void CatalogManager::FetchData() {
    if (isProcessingData) return;
    RegisterMethods();
    if (!IsInternetAvailable() || !IsLoggedIn()) {
        Invoke(kCacheLoadMethod, kCacheFallbackDelaySeconds);
        return;
    }
    isProcessingData = true;
    const unsigned fetchId = ++fetchId_;
    awaitingFetchId_ = fetchId;
    // A time-out left armed by an earlier error answer must not cut this request short.
    CancelTimeOut();
    SetupTimeOut(kFetchTimeOutSeconds);

    FetchRegion();

    engine::GetCatalogItemsRequest request;
    if (std::string version = CatalogVersion(); !version.empty()) request.catalogVersion = std::move(version);
    const engine::Ref<CatalogManager> self(this);
    BackendClient::Get().GetCatalogItems(
        request,
        [self, fetchId](const engine::GetCatalogItemsResult& result) {
            if (CatalogManager* alive = self.Get()) alive->OnCatalogItems(fetchId, result);
        },
        [self, fetchId](const engine::BackendError& error) {
            if (CatalogManager* alive = self.Get()) alive->OnCatalogError(fetchId, error);
        });
}

void CatalogManager::FetchRegion() {
    // The region rule of the catalog screens compares this code with the bundles' country lists. It is
    // asked for with each catalog request, so it is in place (or the last known one stays) when the
    // screens build their rows from the tree.
    engine::GetPlayerProfileRequest request;
    if (DataControllerSynopsisScene::playFabID) request.playFabId = *DataControllerSynopsisScene::playFabID;
    request.profileConstraints.showLocations = true;
    BackendClient::Get().GetPlayerProfile(
        request,
        [](const engine::GetPlayerProfileResult& result) {
            const auto& locations = result.playerProfile.locations;
            if (!locations.empty() && !locations.front().countryCode.empty())
                DataControllerSynopsisScene::CurrencyCode = locations.front().countryCode;
        },
        [](const engine::BackendError& error) {
            engine::Debug::LogWarning("CatalogManager: the player's region is unknown; the last one stays: " +
                                      error.errorMessage);
        });
}

void CatalogManager::OnTimedOut() {
    awaitingFetchId_ = 0;  // its answer, should it still come, is dropped
    LoadDataFromCache();
}

void CatalogManager::OnCatalogError(unsigned fetchId, const engine::BackendError& error) {
    if (hasTimedOut || fetchId != awaitingFetchId_) return;
    awaitingFetchId_ = 0;
    engine::Debug::LogWarning("QX Playfab Catalog Got error= " + error.GenerateErrorReport());
    // The error ends the request: its time-out would publish the cache a second time.
    CancelTimeOut();
    Invoke(kCacheLoadMethod, kCacheFallbackDelaySeconds);
}

void CatalogManager::OnCatalogItems(unsigned fetchId, const engine::GetCatalogItemsResult& result) {
    // Answered after its time-out (the cache was published then) or to an older request: dropped.
    if (hasTimedOut || fetchId != awaitingFetchId_) return;
    awaitingFetchId_ = 0;
    CancelTimeOut();
    // NOTE: the client reads a missing catalog list and an empty one alike; either would publish an empty
    // tree over a good one, so both fall back to the cache.
    if (result.catalog.empty()) {
        engine::Debug::Log("QX Playfab Catalog Got null");
        LoadDataFromCache();
        return;
    }
    BuildTree(result.catalog);
}

void CatalogManager::BuildTree(const std::vector<engine::CatalogItem>& catalog) {
    ContainerList containerList;
    BundleList bundleList;
    ItemList itemList;
    jsonUrlNamed_.clear();
    for (const engine::CatalogItem& item : catalog) {
        if (!item.itemContents.empty()) {
            auto container = std::make_shared<QX::CatalogContainer>();
            CopyBase(item, *container);
            container->bundlesIds = item.itemContents;
            // An unreadable text was logged by Read; the container keeps the defaults.
            if (auto custom = QX::ContainerCustomData::Read(item.customData, item.itemId))
                container->customData = std::move(*custom);
            if (NamesJsonUrl(item.customData)) jsonUrlNamed_.push_back(container.get());
            containerList.push_back(std::move(container));
        } else if (!item.bundledItems.empty()) {
            auto bundle = std::make_shared<QX::CatalogBundle>();
            CopyBase(item, *bundle);
            bundle->itemsIds = item.bundledItems;
            if (auto custom = QX::BundleCustomData::Read(item.customData, item.itemId))
                bundle->customData = std::move(*custom);
            bundleList.push_back(std::move(bundle));
        } else {
            auto record = std::make_shared<QX::CatalogItem>();
            CopyBase(item, *record);
            if (auto custom = QX::ItemCustomData::Read(item.customData, item.itemId))
                record->customData = std::move(*custom);
            itemList.push_back(std::move(record));
        }
    }
    SortData(std::move(containerList), std::move(itemList), std::move(bundleList));
}

// ---- tree building ----

bool CatalogManager::ShouldSkipBundleBecauseOfOldAppVersion(const QX::CatalogBundle& bundle) {
    const std::string& minimum = bundle.customData.minVerAndroid;
    if (minimum.empty()) return false;
    engine::Result<DottedVersion> required = DottedVersion::Parse(minimum);
    if (!required) {
        engine::Debug::LogWarningFormat("CatalogManager: bundle \"{}\" has an unreadable minVerAndroid; left out: {}",
                                        bundle.itemId, required.error());
        return true;
    }
    engine::Result<DottedVersion> installed = DottedVersion::Parse(engine::Application::Version());
    if (!installed) {
        engine::Debug::LogWarningFormat("CatalogManager: the app version does not read; bundle \"{}\" kept: {}",
                                        bundle.itemId, installed.error());
        return false;
    }
    return *required > *installed;
}

std::optional<std::vector<CatalogManager::TestContentEntry>> CatalogManager::GetTestContent() {
    const std::string text = AllInOneCheats::GetTestContent();
    if (text.empty()) return std::nullopt;
    std::vector<TestContentEntry> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('$', start);
        const std::string_view entry =
            std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t comma = entry.find(',');
        if (comma == std::string_view::npos) {
            engine::Debug::LogError(fmt::format(
                "CatalogManager: test content entry \"{}\" has no content id; the test content is ignored", entry));
            return std::nullopt;
        }
        const std::string_view rest = entry.substr(comma + 1);
        entries.push_back(
            TestContentEntry{std::string(entry.substr(0, comma)), std::string(rest.substr(0, rest.find(',')))});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return entries;
}

void CatalogManager::SortData(ContainerList containerList, ItemList itemList, BundleList bundleList) {
    const unsigned loadId = ++loadId_;

    BundleList valid;
    for (const auto& bundle : bundleList)
        if (bundle && !ShouldSkipBundleBecauseOfOldAppVersion(*bundle)) valid.push_back(bundle);

    if (const auto testContent = GetTestContent()) {
        for (const auto& bundle : valid)
            for (const TestContentEntry& entry : *testContent) {
                if (entry.contentId != bundle->itemId) continue;
                auto target = std::find_if(containerList.begin(), containerList.end(),
                                           [&](const auto& c) { return c && c->itemId == entry.categoryId; });
                if (target != containerList.end()) (*target)->bundlesIds.push_back(entry.contentId);
            }
    }

    // Links by id: the first record with an id wins (emplace keeps the first), as a scan in order would.
    std::unordered_map<std::string_view, const std::shared_ptr<QX::CatalogItem>*> itemsById;
    itemsById.reserve(itemList.size());
    for (const auto& item : itemList)
        if (item) itemsById.emplace(item->itemId, &item);
    for (const auto& bundle : valid) {
        bundle->items.clear();
        for (const std::string& id : bundle->itemsIds)
            if (auto found = itemsById.find(id); found != itemsById.end()) bundle->items.push_back(*found->second);
    }

    std::unordered_map<std::string_view, const std::shared_ptr<QX::CatalogBundle>*> bundlesById;
    bundlesById.reserve(valid.size());
    for (const auto& bundle : valid) bundlesById.emplace(bundle->itemId, &bundle);
    ContainerList downloads;
    for (const auto& container : containerList) {
        if (!container) continue;
        container->bundles.clear();
        for (const std::string& id : container->bundlesIds) {
            auto found = bundlesById.find(id);
            if (found != bundlesById.end() && (*found->second)->customData.showOnAndroid)
                container->bundles.push_back(*found->second);
        }
        const bool namesJsonUrl =
            !container->customData.jsonURL.empty() ||
            std::find(jsonUrlNamed_.begin(), jsonUrlNamed_.end(), container.get()) != jsonUrlNamed_.end();
        if (namesJsonUrl)
            downloads.push_back(container);
        else
            container->AssignSubcategories();
    }
    jsonUrlNamed_.clear();

    if (downloads.empty()) {
        FinishLoad(containerList);
        return;
    }
    auto pending = std::make_shared<int>(static_cast<int>(downloads.size()));
    auto tree = std::make_shared<ContainerList>(std::move(containerList));
    for (const auto& container : downloads) StartCoroutine(DownloadJson(container, loadId, pending, tree));
}

engine::Routine CatalogManager::DownloadJson(std::shared_ptr<QX::CatalogContainer> container, unsigned loadId,
                                             std::shared_ptr<int> pending, std::shared_ptr<ContainerList> tree) {
    const std::string url = container->customData.jsonURL;
    if (!url.empty()) {
        auto request = engine::WebRequest::Get(url);
        request->SetTimeout(kReplacementJsonTimeOutSeconds);
        co_await request->SendWebRequest(this);
        if (request->result() == engine::WebRequest::Result::Success) {
            // Read logs an unreadable reply once; the old custom data then stays.
            if (auto custom = QX::ContainerCustomData::Read(request->downloadHandler()->text(), container->itemId)) {
                container->customData = std::move(*custom);
                container->AssignSubcategories();
            }
        }
        // A failed request was logged by WebRequest; the old custom data stays.
    }
    // The last download of the current build saves and publishes; one of an abandoned build does nothing.
    if (--*pending == 0 && loadId == loadId_) FinishLoad(*tree);
}

void CatalogManager::FinishLoad(const ContainerList& tree) {
    SaveInCache(tree);
    AssignChildContainersAndCacheIcons(tree);
}

void CatalogManager::SaveInCache(const ContainerList& tree) const {
    ContainersCache cache;
    cache.containers = tree;
    // Field order is the cache file's documented form, and writing without a tree keeps a large catalog quick.
    if (engine::Status saved = SaveCache(engine::JsonRecord::ToTextInFieldOrder(cache)); !saved)
        engine::Debug::LogWarning("CatalogManager: could not write the catalog cache: " + saved.error());
}

// ---- publication ----

void CatalogManager::AssignChildContainersAndCacheIcons(ContainerList tree) {
    containers = std::move(tree);
    if (!containers.empty()) {
        homeContainers = Ranked(
            containers, +[](const QX::CatalogContainer& c) { return c.customData.showOnHome; },
            [](const QX::CatalogContainer& c) { return c.customData.orderPriority; });
        // Text order, character by character: "9" ranks above "10"; an absent (empty) priority is lowest.
        sideBarContainers = Ranked(
            containers, +[](const QX::CatalogContainer& c) { return c.customData.showInSidebar; },
            [](const QX::CatalogContainer& c) -> const std::string& { return c.customData.sidebarPriority; });
    }
    OnDataFetched.Invoke();
    if (QXManager* app = QXManager::Instance())
        app->UpdateAddressablesCatalog();
    else
        engine::Debug::LogWarning("CatalogManager: no QXManager, so the content-bundle catalog is not updated");
    isProcessingData = false;
}

std::optional<std::vector<std::string>> CatalogManager::GetContainerIdsForBundle(const std::string& targetId) const {
    std::vector<std::string> ids;
    for (const auto& container : containers) {
        if (!container) continue;
        for (const std::string& id : container->bundlesIds)
            if (id == targetId) ids.push_back(container->itemId);
    }
    return ids;
}

void CatalogManager::LoadDataFromCache() {
    engine::Result<std::string> text = GetCachedJson();
    ContainersCache cache;
    if (!text) {
        std::error_code ignored;
        engine::Debug::LogWarning(std::filesystem::exists(CacheFilePath(), ignored)
                                      ? "CatalogManager: the catalog cache does not read: " + text.error()
                                      : "CatalogManager: no catalog cache to load: " + text.error());
        PublishSeedOrKeep();
        return;
    }
    if (engine::Status read = engine::JsonRecord::FromJson(*text, cache); !read) {
        engine::Debug::LogWarning("CatalogManager: the catalog cache does not read: " + read.error());
        PublishSeedOrKeep();
        return;
    }
    engine::Debug::Log("Android catalog from cache are CatalogManager::ContainersCache");
    engine::Debug::Log(
        fmt::format("Android containers from cache are List<QX::CatalogContainer>({})", cache.containers.size()));
    AssignChildContainersAndCacheIcons(std::move(cache.containers));
}

void CatalogManager::PublishSeedOrKeep() {
    // The copy shipped with the app stands in for a cache file that is gone or broken, so an offline start
    // still shows the sample shelves; it also replaces the broken file for the next start.
    const std::filesystem::path seedPath = engine::Application::StreamingAssetsPath() / GetCacheFileName();
    std::ifstream seedFile(seedPath, std::ios::binary);
    std::string seedText((std::istreambuf_iterator<char>(seedFile)), std::istreambuf_iterator<char>());
    ContainersCache seed;
    if (seedFile.bad() || seedText.empty() || !engine::JsonRecord::FromJson(seedText, seed)) {
        engine::Debug::LogWarning("CatalogManager: no shipped catalog to fall back on; the catalog stays as it is");
        AssignChildContainersAndCacheIcons(containers);
        return;
    }
    engine::Debug::Log(
        fmt::format("CatalogManager: published the shipped catalog ({} containers) instead", seed.containers.size()));
    if (engine::Status saved = SaveCache(seedText); !saved)
        engine::Debug::LogWarning("CatalogManager: could not write the catalog cache: " + saved.error());
    AssignChildContainersAndCacheIcons(std::move(seed.containers));
}
