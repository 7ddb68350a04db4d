/*
 * Turns a URL into a loaded bundle within one coroutine on the component: request, then load from
 * the received bytes, then a single callback at the end for all outcomes.
 */
#include "catalog/AssetBundleDownloader.h"

#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AssetBundle.h"

void AssetBundleDownloader::Awake() {
    engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Component);
}

void AssetBundleDownloader::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a removed duplicate leaves
    // the first copy registered.
    if (sharedInstance.Get() == this) sharedInstance.Reset();
}

void AssetBundleDownloader::DownloadAssetBundle(std::string url, BundleCallback callback) {
    StartCoroutine(Fetch(std::move(url), std::move(callback)));
}

engine::Routine AssetBundleDownloader::Fetch(std::string url, BundleCallback callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    co_await request->SendWebRequest(this);
    std::shared_ptr<engine::AssetBundle> bundle;
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogError("AssetBundleDownloader: " + request->error());
    } else if (auto loaded = engine::AssetBundle::LoadFromMemory(request->downloadHandler()->text()); !loaded.ok()) {
        engine::Debug::LogError("AssetBundleDownloader: " + loaded.error());
    } else {
        bundle = *loaded;
    }
    // Reached from both error branches too, where bundle is still null, so a caller waiting on the
    // callback gets an answer after a failure.
    if (callback) callback(std::move(bundle));
}
