/*
 * Runs one content download as a coroutine and turns its outcome into events. DownlaodAddressables
 * goes through StartDownload to DownloadAsset, which opens the handle in temp, hooks OnComplete to
 * it and then reports the fraction frame by frame. OnComplete settles the result, raises the
 * matching callback and destroys the object. The handle must be released once: Release does it
 * after a success, OnDestroy in the remaining cases, and both go by temp->IsValid(). Initialize
 * has to come first, because the content key is read from addressableSceneName.
 */
#include "catalog/AddressableDownloadClient.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

void AddressableDownloadClient::Initialize(std::string id, std::string sceneName) {
    addressableItemID = std::move(id);
    addressableSceneName = std::move(sceneName);
}

void AddressableDownloadClient::DownlaodAddressables(const std::string& id) {
    const std::string failure = StartDownload(id);
    if (failure.empty()) return;
    AddressablesDownLoadManager::LogFailedStart(id, addressableSceneName, failure);
    // The retry takes this client out of the manager's table and destroys its object, so it stays
    // the last step here.
    AddressablesDownLoadManager::RetryOnFreshClient(id, addressableSceneName);
}

// Hands the reason back instead of logging it, so the first attempt can answer with a retry while
// RetryOnFreshClient only logs.
std::string AddressableDownloadClient::StartDownload(const std::string& id) {
    itemID = id;
    downloaded = false;
    if (!gameObject()->activeInHierarchy()) return "the download client's object is inactive";
    if (!StartCoroutine(DownloadAsset(addressableSceneName, id))) return "the download routine did not start";
    return {};
}

// Key and id are taken by value because the coroutine goes on after its caller has returned, when
// references could dangle.
engine::Routine AddressableDownloadClient::DownloadAsset(std::string key, std::string id) {
    // Connectivity polling lets navigation restart the download when a lost connection comes back.
    try {
        InternetChecker::RegisterForInternetConnectivityCallbacks();
    } catch (const std::exception&) {}

    temp = engine::ContentSystem::DownloadDependenciesAsync(key);
    // The operation can finish after this component is gone, so the handler holds a Ref and does
    // nothing once it is empty.
    const engine::Ref<AddressableDownloadClient> self(this);
    completedToken_ = temp->completed.Add([self](engine::AsyncOperation& handle) {
        if (AddressableDownloadClient* client = self.Get()) client->OnComplete(handle);
    });

    // Fractions go out only while the operation is unfinished, so a listener may never see exactly
    // 1 and should take the end from CompletionCallBack. Validity is tested again each frame
    // because the handle can be released between frames.
    while (temp && temp->IsValid() && !temp->isDone()) {
        progress = temp->GetDownloadStatus().Percent();
        DownloadingProgress(id, progress);
        co_await engine::NextFrame{};
    }
}

void AddressableDownloadClient::OnComplete(engine::AsyncOperation& handle) {
    auto* operation = dynamic_cast<engine::ContentOperation*>(&handle);
    if (operation && operation->status() == engine::ContentOperationStatus::Succeeded) {
        downloaded = true;
        CompletionCallBack(itemID);
        InternetChecker::UnRegisterForInternetConnectivityCallbacks();
        SendBookDownloadEvent();
        Release();
    } else {
        // A failed download stops the connectivity polling it started; the launcher gives Play back and
        // the next attempt runs on a fresh client.
        InternetChecker::UnRegisterForInternetConnectivityCallbacks();
        const std::string reason = operation ? operation->operationException() : "not a content download";
        engine::Debug::LogWarningFormat("AddressableDownloadClient: the download of '{}' (item {}) failed: {}",
                                        addressableSceneName, itemID, reason);
        // The failed handle is not released here; destroying the object below leads to OnDestroy,
        // which does it.
        FailureCallBack(itemID, reason);
    }
    // A client runs one download; a new attempt gets a new client.
    engine::Object::Destroy(gameObject());
}

void AddressableDownloadClient::SendBookDownloadEvent() {
    // Analytics never holds up a download, whatever goes wrong in building the event.
    try {
        const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
        if (!bundle) return;
        const auto typeName = engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())];
        AnalyticsEvent event(kBookDownloadEvent);
        event.Add({"-book name", bundle->displayName})
            .Add({"-book type", std::string(typeName)})
            .Add({"recommendation", DataControllerSynopsisScene::recommendationContent})
            .Add({"sub_content_name", std::string()});
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(event), true);
    } catch (const std::exception&) {}
}

// temp keeps its pointer after the release, so a second call finds an invalid handle and ends in
// the logged error instead of releasing twice.
void AddressableDownloadClient::Release() {
    if (!temp) return;
    try {
        temp->completed.Remove(completedToken_);
        completedToken_ = 0;
        if (!temp->IsValid()) throw std::runtime_error("the download handle was already released");
        engine::ContentSystem::Release(temp);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Exception During Release is ") + error.what());
    }
}

void AddressableDownloadClient::DestroyOBJ() { engine::Object::Destroy(this); }

// After a success Release has already made the handle invalid, so the test below skips it.
void AddressableDownloadClient::OnDestroy() {
    // A download cut short (the client removed mid-way) or one that failed still holds its handle.
    if (temp && temp->IsValid()) {
        temp->completed.Remove(completedToken_);
        completedToken_ = 0;
        engine::ContentSystem::Release(temp);
    }
}
