#pragma once
// CatalogManager: the content catalog of the catalog front end, kept in "cache_catalog.json". The first
// one to wake becomes the shared instance (SharedManager()) and keeps its object across scene loads; a
// later copy destroys its own object. For now it seeds its cache file and carries the data event
// (OnDataFetched); fetching and the catalog tree come with the catalog work.
// - Main thread only.
#include <string>

#include "framework/CachedNetworkBehaviour.h"
#include "platform/engine/Ref.h"

class CatalogManager : public CachedNetworkBehaviour {
public:
    static CatalogManager* SharedManager() { return sharedInstance.Get(); }

    std::string GetCacheFileName() const override { return "cache_catalog.json"; }
    void LoadDataFromCache() override {}
    void OnReadyToFetchData() override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CatalogManager> sharedInstance;
};
