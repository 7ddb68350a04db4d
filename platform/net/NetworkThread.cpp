/*
 * Runs libcurl transfers on one background thread that owns the multi handle's work. Public calls
 * only queue a command and wake that thread; Run applies the commands, drives the transfers,
 * collects finished ones and sleeps until there is more to do. Each accepted transfer ends through
 * Finish, which calls its completion callback on the network thread and undoes the counts Add
 * raised. The thread starts on demand and stops through Shutdown, and it can be started again
 * afterwards.
 */
#include "platform/net/NetworkThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/engine/Debug.h"
#include "platform/engine/RealTimePacing.h"

namespace engine {

namespace {

// Set by Run for as long as the thread lives. Add, Execute and Shutdown consult it to avoid taking
// `lifecycle` on the network thread.
std::atomic<std::thread::id> networkThreadId{};

struct AddCommand {
    NetworkThread::TransferId id;
    CURL* easy;
    NetworkThread::CompletionCallback onComplete;
    NetworkThread::ProgressCallback onProgress;
};
struct RemoveCommand {
    NetworkThread::TransferId id;
};
struct ExecuteCommand {
    std::function<void()> action;
};
struct StopCommand {};

using Command = std::variant<AddCommand, RemoveCommand, ExecuteCommand, StopCommand>;

// One transfer while it is in the multi handle. Network thread only.
struct Entry {
    NetworkThread::TransferId id = 0;
    CURL* easy = nullptr;
    NetworkThread::CompletionCallback onComplete;
    NetworkThread::ProgressCallback onProgress;
};

// Called by libcurl, where a nonzero return aborts the transfer; the callback's true therefore
// maps to 0. Exceptions stop here because they must not unwind through C code.
int ProgressThunk(void* clientp, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* entry = static_cast<Entry*>(clientp);
    try {
        return entry->onProgress(dlTotal, dlNow, ulTotal, ulNow) ? 0 : 1;
    } catch (...) {
        Debug::LogException("NetworkThread: a progress callback threw; the transfer is stopped");
        return 1;
    }
}

// Runs foreign code and logs what it throws. An exception that left the thread function would
// terminate the process.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(fmt::format("NetworkThread: {} threw: {}", what, e.what()));
    } catch (...) {
        Debug::LogException(fmt::format("NetworkThread: {} threw", what));
    }
}

}  // namespace

struct NetworkThread::State {
    // Serialises starting and stopping the thread (not taken on the network thread itself).
    std::mutex lifecycle;
    // Joinable exactly from EnsureStarted until Shutdown has joined it, which is how both tell
    // whether a thread exists.
    std::thread thread;

    std::mutex queueMutex;
    std::deque<Command> commands;

    CURLM* multi = nullptr;
    std::atomic<TransferId> nextId{0};
    std::atomic<std::size_t> active{0};
    std::atomic<bool> running{false};

    // Network thread only.
    std::unordered_map<TransferId, std::unique_ptr<Entry>> entries;

    void Push(Command command) {
        {
            std::lock_guard lock(queueMutex);
            commands.push_back(std::move(command));
        }
        // curl_multi_wakeup may be called from any thread. A wakeup sent before the poll begins
        // makes that poll return at once, so a command pushed just before the sleep is not left
        // waiting.
        curl_multi_wakeup(multi);
    }

    // Must be called with `lifecycle` held, off the network thread.
    void EnsureStarted() {
        if (thread.joinable()) return;
        running.store(true);
        thread = std::thread([this] { Run(); });
    }

    // The callback comes before the decrement, so a transfer still counts as active while its
    // callback runs.
    void Finish(Entry& entry, TransferEnd end) {
        Guarded("a completion callback", [&] { entry.onComplete(entry.easy, end); });
        active.fetch_sub(1);
        RealTimePacing::End();
    }

    void Start(AddCommand& command) {
        auto entry = std::make_unique<Entry>();
        entry->id = command.id;
        entry->easy = command.easy;
        entry->onComplete = std::move(command.onComplete);
        entry->onProgress = std::move(command.onProgress);
        // The raw pointer stays valid when the unique_ptr moves into the map, since the Entry
        // itself does not move. CollectFinished reads it back to find the transfer.
        curl_easy_setopt(entry->easy, CURLOPT_PRIVATE, entry.get());
        if (entry->onProgress) {
            curl_easy_setopt(entry->easy, CURLOPT_XFERINFOFUNCTION, &ProgressThunk);
            curl_easy_setopt(entry->easy, CURLOPT_XFERINFODATA, entry.get());
            curl_easy_setopt(entry->easy, CURLOPT_NOPROGRESS, 0L);
        }
        CURLMcode rc = curl_multi_add_handle(multi, entry->easy);
        if (rc != CURLM_OK) {
            Debug::LogError(fmt::format("NetworkThread: libcurl refused a transfer: {}", curl_multi_strerror(rc)));
            // The entry is not in the map yet, so End could not find it; finishing it directly
            // still delivers the completion.
            Finish(*entry, TransferEnd{CURLE_FAILED_INIT, false});
            return;
        }
        entries.emplace(entry->id, std::move(entry));
    }

    // An unknown id is ignored, which makes a Remove that arrives after the transfer has finished
    // harmless. The handle leaves the multi before the callback runs, so the callback gets an easy
    // handle that is no longer in use there.
    void End(TransferId id, TransferEnd end) {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        std::unique_ptr<Entry> entry = std::move(it->second);
        entries.erase(it);
        curl_multi_remove_handle(multi, entry->easy);
        Finish(*entry, end);
    }

    void EndAll() {
        while (!entries.empty()) End(entries.begin()->first, TransferEnd{CURLE_ABORTED_BY_CALLBACK, true});
    }

    // Applies queued commands; false once a stop was seen.
    bool ApplyCommands() {
        // Commands run from a private batch without the lock, because callbacks and actions may
        // push new ones. Those wait for the next call.
        std::deque<Command> batch;
        {
            std::lock_guard lock(queueMutex);
            batch.swap(commands);
        }
        bool keepRunning = true;
        for (auto& command : batch) {
            if (auto* add = std::get_if<AddCommand>(&command)) {
                if (!keepRunning) {
                    // Added by a callback while stopping: it ends before it starts.
                    Entry entry{add->id, add->easy, std::move(add->onComplete), {}};
                    Finish(entry, TransferEnd{CURLE_ABORTED_BY_CALLBACK, true});
                } else {
                    Start(*add);
                }
            } else if (auto* remove = std::get_if<RemoveCommand>(&command)) {
                End(remove->id, TransferEnd{CURLE_ABORTED_BY_CALLBACK, true});
            } else if (auto* execute = std::get_if<ExecuteCommand>(&command)) {
                Guarded("an Execute action", [&] { execute->action(); });
            } else {
                // The rest of the batch is still processed after a stop, so no completion or
                // Execute action queued behind it is lost.
                keepRunning = false;
            }
        }
        return keepRunning;
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Entry* entry = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&entry));
            CURLcode code = message->data.result;
            // `message` is invalid once the handle is removed; `entry` stays valid until End erases it.
            if (entry) End(entry->id, TransferEnd{code, false});
        }
    }

    void Run() {
        networkThreadId.store(std::this_thread::get_id());
        for (;;) {
            if (!ApplyCommands()) break;
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            CollectFinished();
            // Commands issued by callbacks above are applied before sleeping.
            {
                std::lock_guard lock(queueMutex);
                if (!commands.empty()) continue;
            }
            // Sleeps until a socket is ready, a wakeup arrives or 1000 ms have passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        EndAll();
        // Anything a completion added while ending: end it too.
        while (true) {
            {
                std::lock_guard lock(queueMutex);
                if (commands.empty()) break;
            }
            // The return value does not matter here. A transfer added this late is started
            // normally and then aborted by EndAll, so its completion still fires; the loop repeats
            // until callbacks queue nothing more.
            ApplyCommands();
            EndAll();
        }
        running.store(false);
        networkThreadId.store(std::thread::id{});
    }
};

NetworkThread& NetworkThread::Get() {
    static NetworkThread instance;
    return instance;
}

// Global initialisation must come before any other libcurl use, and call_once keeps it to a single
// run.
NetworkThread::NetworkThread() : state_(std::make_unique<State>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->multi = curl_multi_init();
    // Like a browser: a few connections per host, reused, with the rest of the requests queued. Without a
    // limit a burst of calls opens a connection each and servers that keep connections alive stall.
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
}

// The thread must be joined before the cleanup, since Run uses the multi handle until it returns.
NetworkThread::~NetworkThread() {
    Shutdown();
    curl_multi_cleanup(state_->multi);
}

// Returns the transfer's id, or 0 when refused; ids start at 1. From another thread, the
// completion may already have run by the time this returns.
NetworkThread::TransferId NetworkThread::Add(CURL* easy, CompletionCallback onComplete, ProgressCallback onProgress) {
    if (!easy || !onComplete) {
        Debug::LogError("NetworkThread: Add needs an easy handle and a completion callback");
        return 0;
    }
    TransferId id = state_->nextId.fetch_add(1) + 1;
    // Counted before the push, because the network thread could finish the transfer and decrement
    // first.
    state_->active.fetch_add(1);
    RealTimePacing::Begin();
    AddCommand command{id, easy, std::move(onComplete), std::move(onProgress)};
    // No `lifecycle` lock on this path: Shutdown holds it while joining, so a callback that waited
    // for it would deadlock. The thread is evidently running, so it needs no start either.
    if (IsNetworkThread()) {
        state_->Push(std::move(command));
    } else {
        std::lock_guard lock(state_->lifecycle);
        state_->EnsureStarted();
        state_->Push(std::move(command));
    }
    return id;
}

// Only queues the request. The transfer ends later on the network thread, with
// CURLE_ABORTED_BY_CALLBACK passed to its completion callback unless it finished first.
void NetworkThread::Remove(TransferId id) {
    if (id == 0) return;
    state_->Push(RemoveCommand{id});
}

void NetworkThread::Execute(std::function<void()> action) {
    if (!action) return;
    if (IsNetworkThread()) {
        state_->Push(ExecuteCommand{std::move(action)});
        return;
    }
    std::lock_guard lock(state_->lifecycle);
    state_->EnsureStarted();
    state_->Push(ExecuteCommand{std::move(action)});
}

// Blocks until the remaining transfers have been aborted and their callbacks have returned.
// Holding `lifecycle` throughout makes an Add from another thread wait and then start a fresh
// thread.
void NetworkThread::Shutdown() {
    // Joining from the network thread would mean waiting for itself.
    if (IsNetworkThread()) {
        Debug::LogError("NetworkThread: Shutdown called on the network thread; ignored");
        return;
    }
    std::lock_guard lock(state_->lifecycle);
    if (!state_->thread.joinable()) return;
    state_->Push(StopCommand{});
    state_->thread.join();
}

std::size_t NetworkThread::ActiveCount() const { return state_->active.load(); }

bool NetworkThread::IsRunning() const { return state_->running.load(); }

bool NetworkThread::IsNetworkThread() {
    auto id = networkThreadId.load();
    return id != std::thread::id{} && id == std::this_thread::get_id();
}

}  // namespace engine
