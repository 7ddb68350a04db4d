#pragma once
// DownloadManager: the story menu's small queue of plain GET fetches (story icons not yet on disk), a
// Singleton component of the menu scene "Zorla". Not ZQD::DownloadManager, the catalog front end's cover
// downloader: the two are different classes in different folders.
//
// - Download(url, fn) queues a fetch; at most one fetch starts per frame, and only while fewer than
//   MaxSimultaneousDownload fetches are in flight (those of an earlier visit included), first in, first out.
// - fn is called on the main thread with the finished request when it reports no error; a failed fetch
//   is logged and fn is not called (the screen keeps its placeholder). The request is released after fn
//   returns: take what you need (bytes, a decoded texture) inside fn.
// - StartQueueDownload() (at the first frame and on every return to the menu) drops waiting requests and
//   restarts currentTotalDownloading at 0; fetches still running complete and call back, and they are
//   still counted against the limit, while currentTotalDownloading never goes below zero.
// - RemoveQueue() drops waiting requests (the backend connection is down). Remove(ticket) drops one waiting
//   request, the one Download returned that ticket for (false when it has started or was dropped already).
// - The fetches are routines of this component: deactivating or destroying it drops them (no callback).
// - Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/Singleton.h"
#include "platform/engine/Routine.h"

namespace engine {
class WebRequest;
class Coroutine;
}  // namespace engine

class DownloadManager : public Singleton<DownloadManager> {
public:
    using DownloadCallback = std::function<void(engine::WebRequest& finished)>;

    using Ticket = std::uint64_t;

    struct Downloadable {
        std::string url;
        DownloadCallback fn;
        Ticket ticket = 0;
    };

    DownloadManager() { OptOutOfFrameCalls(); }

    void Fields(engine::FieldVisitor& visitor) override;

    void StartQueueDownload();
    // Queues a fetch; the ticket names this request for Remove (never 0).
    Ticket Download(std::string url, DownloadCallback fn);
    void RemoveQueue();
    bool Remove(Ticket ticket);
    // Whether that request is still waiting (not started, not dropped).
    bool IsQueued(Ticket ticket) const;

    // Serialized: set on the component in the menu scene. Below 1 lets nothing start (logged once).
    int MaxSimultaneousDownload = 1;

    // Fetches of this visit that are running.
    int currentTotalDownloading() const { return counts_->currentTotalDownloading; }
    // Every fetch in flight, this visit's and earlier ones'.
    int RunningCount() const { return counts_->running; }
    // Waiting requests.
    std::size_t QueuedCount() const { return queue ? queue->size() : 0; }

protected:
    void Start() override;

private:
    engine::Routine QueueRoutine();
    engine::Routine Fetch(Downloadable request, int visit);

    std::unique_ptr<std::deque<Downloadable>> queue;
    std::shared_ptr<engine::Coroutine> queueRoutine_;
    // Shared with the fetch routines, whose frames may be destroyed after this component.
    struct Counts {
        int currentTotalDownloading = 0;
        int running = 0;
        int visit = 0;  // which StartQueueDownload a fetch belongs to
    };
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
    bool warnedLimit_ = false;
    Ticket nextTicket_ = 0;
};
