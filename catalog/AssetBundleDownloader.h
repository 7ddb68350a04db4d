#pragma once
// AssetBundleDownloader: a long-lived component that fetches a content bundle by URL into memory and
// loads it. No flow of the app calls it; it is kept for scenes that want a bundle outside the cache.
//
// - The first copy to wake is sharedInstance and keeps its object across scene loads; destroying it
//   clears sharedInstance.
// - DownloadAssetBundle(url, callback) calls back once, in a later frame: with the loaded bundle, or with
//   null after one error line (the request failed, or the bytes are not a bundle / a bundle of that name
//   is already loaded). Destroying the component first drops the call.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AssetBundle;
}

class AssetBundleDownloader : public engine::ScriptBehaviour {
public:
    using BundleCallback = std::function<void(std::shared_ptr<engine::AssetBundle>)>;

    AssetBundleDownloader() { OptOutOfFrameCalls(); }

    static inline engine::Ref<AssetBundleDownloader> sharedInstance;

    void DownloadAssetBundle(std::string url, BundleCallback callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Fetch(std::string url, BundleCallback callback);
};
