#pragma once
// AddressableDownloadClient: the download of one scene-based title's content (its scene and the scene's
// dependencies) through the content-bundle system, on its own object named "DownloadAddressableClient"
// that is kept across scene loads.
//
// - One client per bundle item id, held in AddressablesDownLoadManager::DownloadBackGroundClients; the
//   manager makes it (Initialize) and chains its handlers to the client's two callbacks. A callback chained
//   twice reports twice.
// - DownlaodAddressables starts the download: the fraction done (0 to 1) goes out through
//   DownloadingProgress once per frame while it runs; on success CompletionCallBack(item id) is raised, the
//   "book_download" event is sent and the handle released; on failure FailureCallBack(item id, reason) is
//   raised instead and the connectivity polling the download started is stopped. Either way the client's
//   object is destroyed afterwards (the manager drops its table entry), so a client runs one download.
// - A start that fails (the client's object is inactive) is logged and retried once on a fresh client made
//   through the manager; a client destroyed mid-download releases its handle and reports nothing.
// - Main thread only.
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/services/ContentSystem.h"

namespace engine {
class Routine;
}

class AddressableDownloadClient : public engine::ScriptBehaviour {
public:
    static constexpr const char* kObjectName = "DownloadAddressableClient";
    static constexpr const char* kBookDownloadEvent = "book_download";

    AddressableDownloadClient() { OptOutOfFrameCalls(); }

    // Stores the item id and the scene key the download is for.
    void Initialize(std::string id, std::string sceneName);
    // Starts downloading the dependencies of addressableSceneName for item id `id` (see above).
    void DownlaodAddressables(const std::string& id);
    // Unhooks the completion handler from the running download and releases its handle.
    void Release();
    // Destroys this client component.
    void DestroyOBJ();

    std::string addressableItemID;
    std::string addressableSceneName;
    // The item id of the download running.
    std::string itemID;
    // The dependency download succeeded.
    bool downloaded = false;
    // The running dependency download (not released automatically).
    engine::ContentSystem::Handle temp;
    // The last fraction reported, 0 to 1.
    float progress = 0.0f;

    engine::Event<const std::string&, float> DownloadingProgress;
    engine::Event<const std::string&> CompletionCallBack;
    // (item id, why): the dependency download did not succeed.
    engine::Event<const std::string&, const std::string&> FailureCallBack;

protected:
    void OnDestroy() override;

private:
    friend class AddressablesDownLoadManager;

    // Starts the download routine; the reason it could not start, or empty.
    std::string StartDownload(const std::string& id);
    engine::Routine DownloadAsset(std::string key, std::string id);
    void OnComplete(engine::AsyncOperation& handle);
    static void SendBookDownloadEvent();

    engine::Event<engine::AsyncOperation&>::Token completedToken_ = 0;
};
