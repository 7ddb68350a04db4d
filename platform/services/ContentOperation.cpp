/*
 * Adds up download progress for a handle and moves it to its final state, once. Progress is
 * computed from the held downloads and loads at the time of asking, not stored.
 */
#include "platform/services/ContentOperation.h"

#include <algorithm>

#include "platform/net/WebRequest.h"
#include "platform/services/BundleDownloadOperation.h"
#include "platform/services/BundleLoadOperation.h"

namespace engine {

const char* ContentOperationStatusName(ContentOperationStatus status) {
    switch (status) {
        case ContentOperationStatus::None: return "None";
        case ContentOperationStatus::Succeeded: return "Succeeded";
        case ContentOperationStatus::Failed: return "Failed";
    }
    return "None";
}

ContentOperation::~ContentOperation() = default;

DownloadStatus ContentOperation::GetDownloadStatus() const {
    DownloadStatus status;
    auto add = [&](const BundleDownloadOperation* download) {
        // A load may have no download yet, and a cache hit transfers nothing, so neither counts
        // towards the sums.
        if (!download || download->fromCache()) return;
        status.downloadedBytes += static_cast<std::int64_t>(download->downloadedBytes());
        // While the total is unknown it is 0, so the larger number is used: 300 bytes received
        // count as 300 of 300, and the total cannot fall below what has arrived.
        status.totalBytes += static_cast<std::int64_t>(std::max(download->totalBytes(), download->downloadedBytes()));
    };
    for (const auto& download : downloads_) add(download.get());
    for (const auto& load : loads_) add(load->download().get());
    status.isDone = isDone();
    return status;
}

float ContentOperation::percentComplete() const {
    if (isDone()) return 1.0f;
    const DownloadStatus download = GetDownloadStatus();
    if (download.totalBytes > 0) return download.Percent();
    return progress();
}

// The status is set before Complete(), so whatever runs on completion already sees the outcome. A
// second call changes nothing.
void ContentOperation::Succeed() {
    if (isDone()) return;
    status_ = ContentOperationStatus::Succeeded;
    SetProgress(1.0f);
    Complete();
}

void ContentOperation::Fail(std::string error) {
    if (isDone()) return;
    status_ = ContentOperationStatus::Failed;
    error_ = std::move(error);
    SetProgress(1.0f);
    Complete();
}

}  // namespace engine
