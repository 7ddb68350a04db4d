/*
 * Runs queued web requests with a limit on how many are in flight. Download() only appends to the
 * queue; QueueRoutine() looks at it once per frame and starts a Fetch(), which sends the request
 * and passes a successful response to the callback. The routines share counts_, where running
 * enforces the limit and visit tells apart the fetches begun before and after a restart.
 */
#include "catalog/storymenu/DownloadManager.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/net/WebRequest.h"

void DownloadManager::Fields(engine::FieldVisitor& visitor) {
    Singleton<DownloadManager>::Fields(visitor);
    visitor.Field("MaxSimultaneousDownload", MaxSimultaneousDownload);
}

void DownloadManager::Start() { StartQueueDownload(); }

void DownloadManager::StartQueueDownload() {
    // The new queue drops requests still waiting, and their callbacks are not called. The running
    // count is left alone because earlier fetches still hold their slots.
    queue = std::make_unique<std::deque<Downloadable>>();
    counts_->currentTotalDownloading = 0;
    ++counts_->visit;
    if (!queueRoutine_ || !queueRoutine_->IsRunning()) queueRoutine_ = StartCoroutine(QueueRoutine());
}

DownloadManager::Ticket DownloadManager::Download(std::string url, DownloadCallback fn) {
    if (!queue) queue = std::make_unique<std::deque<Downloadable>>();
    const Ticket ticket = ++nextTicket_;
    queue->push_back(Downloadable{std::move(url), std::move(fn), ticket});
    return ticket;
}

// Reaches waiting requests only: once a fetch has taken a request off the queue, this returns
// false and the fetch goes on.
bool DownloadManager::Remove(Ticket ticket) {
    if (!queue || ticket == 0) return false;
    for (auto it = queue->begin(); it != queue->end(); ++it) {
        if (it->ticket != ticket) continue;
        queue->erase(it);
        return true;
    }
    return false;
}

void DownloadManager::RemoveQueue() {
    if (queue) queue->clear();
}

bool DownloadManager::IsQueued(Ticket ticket) const {
    if (!queue || ticket == 0) return false;
    for (const Downloadable& waiting : *queue)
        if (waiting.ticket == ticket) return true;
    return false;
}

engine::Routine DownloadManager::QueueRoutine() {
    for (;;) {
        if (MaxSimultaneousDownload < 1 && !warnedLimit_) {
            warnedLimit_ = true;
            engine::Debug::LogWarning("DownloadManager: MaxSimultaneousDownload is below 1, no fetch can start");
        }
        if (counts_->running < MaxSimultaneousDownload && queue && !queue->empty()) {
            // The request leaves the queue before the start is tried, so one that throws is logged
            // and dropped instead of blocking those behind it. At most one fetch starts per frame.
            Downloadable next = std::move(queue->front());
            queue->pop_front();
            try {
                StartCoroutine(Fetch(std::move(next), counts_->visit));
            } catch (const std::exception& error) {
                engine::Debug::LogError(std::string("DownloadManager: could not start a fetch: ") + error.what());
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine DownloadManager::Fetch(Downloadable request, int visit) {
    // Counted while this frame lives, so a fetch stopped with its component still gives its slot back.
    struct Slot {
        std::shared_ptr<Counts> counts;
        int visit;
        bool released = false;
        void Release() {
            if (released) return;
            released = true;
            // A fetch from visit 1 that ends during visit 2 lowers running but leaves the
            // restarted total alone.
            --counts->running;
            // A fetch of an earlier visit does not count against this one's restarted counter.
            if (visit == counts->visit && counts->currentTotalDownloading > 0) --counts->currentTotalDownloading;
        }
        ~Slot() { Release(); }
    };
    ++counts_->running;
    ++counts_->currentTotalDownloading;
    Slot slot{counts_, visit};

    std::shared_ptr<engine::WebRequest> web = engine::WebRequest::Get(request.url);
    co_await web->SendWebRequest(this);
    // The slot is given back before the callback runs, so a slow or throwing callback does not
    // hold it; the destructor's second Release() then does nothing.
    slot.Release();
    if (web->result() == engine::WebRequest::Result::Success) {
        if (request.fn) request.fn(*web);
    } else {
        engine::Debug::LogError("DownloadManager: " + web->error());
    }
}
