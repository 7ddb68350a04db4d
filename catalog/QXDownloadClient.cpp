/*
 * Connects one VorrelDownloader to a client's status and events. Create builds the client, hooks
 * the downloader's reports and sets the first status. Progress, completion and failure then travel
 * through a posted main-thread action to the client's own event, while an initial-state report is
 * handled directly inside the downloader's call.
 */
#include "catalog/QXDownloadClient.h"

#include <utility>

#include "platform/net/MainThreadDispatcher.h"

using Client = QXDownloadManager::QXDownloadClient;

std::shared_ptr<Client> Client::Create(std::string id, std::string url, std::string savePath, std::string fileName,
                                       int chunkSize) {
    auto client = std::make_shared<Client>(PrivateTag{}, std::move(id), std::move(url), std::move(savePath),
                                           std::move(fileName), chunkSize);
    // Attach waits until make_shared has returned because weak_from_this() is still empty inside a
    // constructor, so an action posted from there would find no client to lock.
    client->Attach();
    client->UpdateInitialState();
    return client;
}

Client::QXDownloadClient(PrivateTag, std::string id_, std::string url_, std::string savePath_, std::string fileName_,
                         int chunkSize)
    : id(std::move(id_)), url(std::move(url_)), savePath(std::move(savePath_)), fileName(std::move(fileName_)) {
    downloadManager = std::make_unique<VorrelDownloader>(id, fileName, savePath, chunkSize);
}

void Client::Attach() {
    // These handlers can hold a bare this because the client owns the downloader; the posted
    // actions may outlast the client and therefore hold it weakly.
    downloadManager->CallOnDownloadComplete += [this] { PostCompletion(); };
    downloadManager->CallWhenProgressChange += [this] { PostProgress(); };
    downloadManager->CallOnDownloadFailed += [this] { PostFailure(); };
    downloadManager->OnInitialStateUpdated += [this] { UpdateInitialState(); };
}

void Client::UpdateInitialState() {
    // A finished file wins over a cancelled downloader. The downloader pointer may be null and is
    // tested before its state is read. Whatever status stood before is overwritten.
    if (downloadManager->isCompleted)
        status_ = DownloadStatus::kComplete;
    else if (downloadManager->downloader &&
             downloadManager->downloader->state() == engine::ChunkedDownloader::State::Cancelled)
        status_ = DownloadStatus::kError;
    else
        status_ = DownloadStatus::kIdle;
    OnInitialStateUpdated.Invoke(id);
}

// The downloader reports inside its own frame work; the client's listeners hear it in a later frame, and
// a client dropped in between hears nothing. The action keeps the client alive while its events run, so a
// listener may drop it from inside them.
void Client::PostProgress() {
    engine::MainThreadDispatcher::Post([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->OnProgressUpdated.Invoke(self->id, self->downloadManager->Progress, true);
    });
}

void Client::PostCompletion() {
    engine::MainThreadDispatcher::Post([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->status_ = DownloadStatus::kComplete;
            self->OnDownloadCompleted.Invoke(self->id);
        }
    });
}

void Client::PostFailure() {
    engine::MainThreadDispatcher::Post([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            // Set before the event, so a listener that calls StartDownload from its failure
            // handler is seen as kError and gets a fresh client.
            self->status_ = DownloadStatus::kError;
            self->OnDownloadFailed.Invoke(self->id);
        }
    });
}

void Client::Stop() {
    downloadManager->CancelDownload();
    status_ = DownloadStatus::kCancelled;
}

void Client::DeleteSavedPackage() { downloadManager->DeleteDownloadMetaFile(); }

// Despite the callee's name the downloader stays in place: the manager calls this repeatedly on
// live clients.
void Client::SavePackage() { downloadManager->Destroy(); }
