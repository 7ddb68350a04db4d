/*
 * Serves content by key from one shared catalog: it fetches and saves the catalog, fills the
 * bundle cache, and loads scenes, templates and assets out of bundles. A public call registers a
 * running operation and waits for the catalog; calls that load content then take a reference to
 * the bundles they need before using them. Succeed or Fail ends the operation and takes it off the
 * running list. The shared State also counts references, and its generation number lets callbacks
 * from before a reset drop out.
 */
#include "platform/services/ContentSystem.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/serial/Instantiate.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/BundleCache.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

namespace engine {

namespace {

// An entry starts with 0 references; the callbacks waiting in AcquireBundles add theirs as soon as
// they are told that the bundle is there.
struct LoadedBundle {
    std::shared_ptr<AssetBundle> bundle;
    int references = 0;
    bool external = false;  // loaded by someone else (AssetBundle, BundleCache): never unloaded here
};

class ContentSystemReset final : public FrameSystem {
public:
    void Reset() override;
};

struct State {
    // Stored without trailing slashes. Unlike the rest of the content state, it survives Reset.
    std::string baseUrl;
    std::optional<ContentCatalog> catalog;
    // Set from StartInitialize to FinishInitialize. While it is set, further callers share this
    // handle instead of starting a second fetch.
    std::shared_ptr<ContentOperation> initializing;
    // Callbacks to run when the current initialization ends, whether it succeeded or not.
    std::vector<std::function<void(const Status&)>> waitingForCatalog;
    std::map<std::string, LoadedBundle, std::less<>> bundles;
    // Bundle loads in flight, with what waits on each.
    std::map<std::string, std::vector<std::function<void(const Status&)>>, std::less<>> loading;
    // Operations still running: they live until they end, whoever else holds them.
    std::vector<std::shared_ptr<ContentOperation>> running;
    // Lets ReleaseInstance find the operation behind a GameObject. The pointers are weak, so being
    // listed here does not keep an operation alive.
    std::vector<std::weak_ptr<ContentOperation>> instances;
    // Listeners sitting in SceneManager's event for loads still under way, kept here so that Reset
    // can take them out.
    std::vector<Event<Scene, LoadSceneMode>::Token> sceneWatches;
    // Goes up by one with each reset. Callbacks remember the number they started with and do
    // nothing if it has changed.
    std::uint64_t generation = 0;
    ContentSystemReset reset;
};

// The static State lasts for the rest of the program, so the pointer to its reset hook handed to
// the runtime stays valid.
State& TheState() {
    static State state;
    Runtime::Get().AddSystem(&state.reset);
    return state;
}

// Forgets the bookkeeping without reporting to those who wait: pending callbacks are dropped, not
// called. Clearing the bundles lets go of the shared pointers and does not call Unload.
void ContentSystemReset::Reset() {
    State& s = TheState();
    ++s.generation;  // callbacks of the old generation find nothing to do
    s.catalog.reset();
    s.initializing.reset();
    s.waitingForCatalog.clear();
    s.bundles.clear();
    s.loading.clear();
    s.running.clear();
    s.instances.clear();
    // These listeners live in SceneManager's event, outside this State, so they must be removed
    // there one by one before the tokens are forgotten.
    for (auto token : s.sceneWatches) SceneManager::sceneLoaded.Remove(token);
    s.sceneWatches.clear();
}

// Runs an action in a later frame (so nothing completes inside the call that started it), unless the
// system was reset meanwhile.
void Later(std::function<void()> action) {
    MainThreadDispatcher::Install();
    const std::uint64_t generation = TheState().generation;
    // The generation is noted when posting and compared when running: an action posted in
    // generation 3 is skipped if a reset has made it 4 by then.
    MainThreadDispatcher::Post([generation, action = std::move(action)] {
        if (TheState().generation == generation) action();
    });
}

bool SameGeneration(std::uint64_t generation) { return TheState().generation == generation; }

}  // namespace

// ---------------------------------------------------------------- the machinery

struct ContentSystem::Impl {
    // The running list keeps the operation alive even if the caller drops the handle at once. Most
    // later callbacks hold it only weakly and depend on that, so an operation started here has to
    // end through Succeed or Fail, which take it off the list.
    template <class Op>
    static std::shared_ptr<Op> Start(std::string debugName) {
        auto op = std::make_shared<Op>(std::move(debugName));
        TheState().running.push_back(op);
        return op;
    }

    // Release on a running operation just sets a flag; what the operation holds is given back
    // here, after its completion has been announced.
    static void Finished(const std::shared_ptr<ContentOperation>& op) {
        std::erase(TheState().running, op);
        if (op->released_) ReleaseHoldings(op);  // released while it ran
    }

    static void Succeed(const std::shared_ptr<ContentOperation>& op) {
        // op is a reference, and a completion handler may clear the very pointer it refers to. The
        // copy keeps the operation alive until Finished is through with it.
        auto keep = op;
        op->Succeed();
        Finished(keep);
    }

    // `logged`: the cause was logged where it happened (the cache, the catalog read); one line is enough.
    static void Fail(const std::shared_ptr<ContentOperation>& op, std::string error, bool logged = false) {
        auto keep = op;
        if (!logged) Debug::LogError(error);
        // References are given back before completion is announced, so a handler reacting to the
        // failure no longer finds this operation holding bundles.
        ReleaseBundles(op);
        op->Fail(std::move(error));
        Finished(keep);
    }

    // ---- the catalog ----

    static std::string SavedCatalogText(const std::string& catalogText) {
        // The URL goes with the copy, so a copy from another server is never taken for this one's.
        Result<nlohmann::json> catalog = JsonText::Parse(catalogText);
        // Text that does not parse is stored as null, which FromJson refuses on the way back in
        // because it needs an object.
        nlohmann::json saved = {{"url", ContentSystem::CatalogUrl()}, {"catalog", catalog.ok() ? *catalog : nullptr}};
        return JsonText::Write(saved, JsonStyle::Pretty);
    }

    // A failed write is just a warning: the catalog in memory works without it, and what is lost
    // is the fallback for a later start without the server.
    static void SaveCatalog(const std::string& text) {
        Status written = WriteFileAtomically(ContentSystem::SavedCatalogPath(), SavedCatalogText(text));
        if (!written.ok()) Debug::LogWarning("ContentSystem: cannot save the content catalog: " + written.error());
    }

    // The errors are worded to fit in brackets behind the download error that StartInitialize
    // reports.
    static Result<ContentCatalog> LoadSavedCatalog() {
        const auto path = ContentSystem::SavedCatalogPath();
        if (!FileExists(path)) return Error("there is no saved copy");
        Result<std::string> text = ReadWholeFile(path);
        if (!text.ok()) return Error(text.error());
        Result<nlohmann::json> saved = JsonText::Parse(*text);
        if (!saved.ok()) return Error("the saved copy is unreadable: " + saved.error());
        // is_object() has to be asked first, because value() throws on JSON that is not an object.
        // A copy whose stored URL differs from the current catalog URL is refused even if it is
        // otherwise good.
        if (!saved->is_object() || saved->value("url", std::string()) != ContentSystem::CatalogUrl() ||
            !saved->contains("catalog"))
            return Error("the saved copy is from another content server");
        Result<ContentCatalog> catalog = ContentCatalog::FromJson((*saved)["catalog"]);
        if (!catalog.ok()) return Error("the saved copy is invalid: " + catalog.error());
        return catalog;
    }

    using CatalogFetched = std::function<void(Result<std::pair<ContentCatalog, std::string>>)>;

    // Hands `then` either the parsed catalog with its raw text or an error, and leaves the current
    // catalog alone; the caller decides what to replace. `then` is not called if the operation is
    // gone or the system was reset in the meantime.
    static void FetchCatalog(const std::shared_ptr<ContentOperation>& op, CatalogFetched then) {
        const std::string url = ContentSystem::CatalogUrl();
        if (TheState().baseUrl.empty()) {
            // Posted instead of called directly, so that the operation does not fail inside the
            // call that returned its handle.
            Later([then] { then(Error("no content base URL is set (ContentSystem::SetBaseUrl)")); });
            return;
        }
        auto request = WebRequest::Get(url);
        request->SetTimeout(ContentSystem::kCatalogTimeoutSeconds);
        op->request_ = request;
        // The operation holds the request, so a handler that held the operation strongly could
        // keep both alive in a circle.
        std::weak_ptr<ContentOperation> weak = op;
        const std::uint64_t generation = TheState().generation;
        request->SendWebRequest()->completed.Add([weak, generation, url, then](AsyncOperation&) {
            auto alive = weak.lock();
            if (!alive || !SameGeneration(generation)) return;
            // Moving the request out also empties request_, so the operation no longer holds it
            // once the answer has been read.
            auto done = std::move(alive->request_);
            if (!done || done->result() != WebRequestResult::Success)
                return then(Error(fmt::format("cannot download the content catalog from {}: {}", Url::ForLog(url),
                                              done ? done->error() : "request gone")));
            std::string text = done->downloadHandler() ? done->downloadHandler()->text() : std::string();
            Result<ContentCatalog> catalog = ContentCatalog::Parse(text);
            if (!catalog.ok())
                return then(Error(
                    fmt::format("the content catalog from {} is invalid: {}", Url::ForLog(url), catalog.error())));
            // The raw text travels along because SaveCatalog writes from it.
            then(std::pair{std::move(*catalog), std::move(text)});
        });
    }

    static void StartInitialize(const std::shared_ptr<ContentOperation>& op) {
        State& s = TheState();
        s.initializing = op;
        // InitializeAsync has already listed its operation through Start, while WhenCatalogReady
        // passes a new one. The search keeps either from being listed twice.
        if (std::find(s.running.begin(), s.running.end(), op) == s.running.end()) s.running.push_back(op);
        // A good download replaces both the catalog and the saved copy. A failed one falls back to
        // the saved copy, and initialization still succeeds, with a warning. If both fail, the
        // error carries both reasons, as in \"cannot download ... (there is no saved copy)\".
        FetchCatalog(op, [](Result<std::pair<ContentCatalog, std::string>> fetched) {
            State& state = TheState();
            if (fetched.ok()) {
                state.catalog = std::move(fetched->first);
                SaveCatalog(fetched->second);
                return FinishInitialize(Ok());
            }
            Result<ContentCatalog> saved = LoadSavedCatalog();
            if (saved.ok()) {
                Debug::LogWarning("ContentSystem: " + fetched.error() + "; using the saved copy");
                state.catalog = std::move(*saved);
                return FinishInitialize(Ok());
            }
            FinishInitialize(Error(fmt::format("{} ({})", fetched.error(), saved.error())));
        });
    }

    static void FinishInitialize(const Status& status) {
        State& s = TheState();
        // The handle and the waiting list are taken out of the State before anything is called. A
        // handler that asks for the catalog again then finds no initialization under way, and
        // cannot add to the list being walked below.
        auto op = std::move(s.initializing);
        auto waiting = std::move(s.waitingForCatalog);
        s.waitingForCatalog.clear();
        if (op) {
            if (status.ok())
                Succeed(op);
            else
                Fail(op, "ContentSystem: " + status.error());
        }
        // Runs after the initialization's own handle has completed, and on failure too, so that
        // waiting operations can fail instead of hanging.
        for (auto& then : waiting) then(status);
    }

    // Runs `then` once the catalog is there (in a later frame in any case), starting InitializeAsync when
    // nobody has.
    static void WhenCatalogReady(std::function<void(const Status&)> then) {
        State& s = TheState();
        if (s.catalog) return Later([then] { then(Ok()); });
        // Queued before the fetch is started, so FinishInitialize finds the callback however soon
        // the fetch ends.
        s.waitingForCatalog.push_back(std::move(then));
        if (!s.initializing) StartInitialize(std::make_shared<ContentOperation>("InitializeAsync"));
    }

    // Runs `body` with the operation once the catalog is there; fails it otherwise.
    template <class Op, class Body>
    static void WithCatalog(const std::shared_ptr<Op>& op, std::string what, Body body) {
        std::weak_ptr<Op> weak = op;
        WhenCatalogReady([weak, what, body](const Status& status) {
            auto alive = weak.lock();
            if (!alive) return;
            // The catalog's own failure was logged once already.
            if (!status.ok())
                return Fail(alive, fmt::format("ContentSystem: cannot {}: {}", what, status.error()), true);
            // The catalog is passed by reference into the shared State, and an update may replace
            // it later. A body that goes on to wait must copy what it needs first, as
            // LoadSceneAsync does with its location.
            body(alive, *TheState().catalog);
        });
    }

    // Replaces the current catalog and returns the names that differ. The comparison comes first
    // because the move overwrites the old catalog; with no old one the list is empty. Bundles
    // already loaded are left as they are.
    static std::vector<std::string> Apply(ContentCatalog catalog, const std::string& text) {
        State& s = TheState();
        std::vector<std::string> changed =
            s.catalog ? ContentCatalog::ChangedBundles(*s.catalog, catalog) : std::vector<std::string>{};
        s.catalog = std::move(catalog);
        SaveCatalog(text);
        Debug::Log(fmt::format("ContentSystem: content catalog updated, {} bundle(s) changed", changed.size()));
        return changed;
    }

    // ---- bundles ----

    static void BundleLoaded(const std::string& name, const Status& status) {
        // On success the caller must have put the bundle into s.bundles already, because the
        // waiting callbacks count their references on that entry.
        State& s = TheState();
        auto it = s.loading.find(name);
        if (it == s.loading.end()) return;
        // The list is moved out and its entry erased before the callbacks run, since they may
        // start other loads and change the map. After a failure the missing entry also means that
        // the next request tries again.
        auto waiting = std::move(it->second);
        s.loading.erase(it);
        for (auto& then : waiting) then(status);
    }

    // Every failure it reports has been logged (here or by the cache).
    static void StartBundleLoad(const std::shared_ptr<ContentOperation>& op, const std::string& name) {
        // Needs a catalog and an entry for the name in `loading`; without that entry BundleLoaded
        // would find nobody to tell.
        State& s = TheState();
        auto refuse = [&](std::string error) {
            Debug::LogError("ContentSystem: " + error);
            BundleLoaded(name, Error(std::move(error)));
        };
        const CatalogBundle* entry = s.catalog->FindBundle(name);
        if (!entry) return refuse(fmt::format("bundle '{}' is not in the catalog", name));
        // A bundle that is already loaded outside this system is used if its version matches the
        // catalog, and marked so that it is not unloaded here. Another version is refused instead
        // of being passed off as the one the catalog lists.
        if (auto existing = AssetBundle::GetLoaded(name)) {
            if (existing->versionHash() != entry->hash)
                return refuse(fmt::format("bundle '{}' is already loaded in version '{}', the catalog has '{}'", name,
                                          existing->versionHash(), entry->hash));
            s.bundles[name] = LoadedBundle{existing, 0, true};
            return BundleLoaded(name, Ok());
        }
        BundleRequest request{ContentCatalog::ResolveUrl(entry->url, s.baseUrl), entry->hash, name, entry->size};
        auto load = BundleCache::LoadFromCacheOrDownload(std::move(request));
        // Kept for GetDownloadStatus. An operation that joins a load somebody else started gets no
        // entry, so its byte counts cover just the loads it began itself.
        op->loads_.push_back(load);
        std::weak_ptr<BundleLoadOperation> weak = load;
        const std::uint64_t generation = s.generation;
        load->completed.Add([weak, name, generation](AsyncOperation&) {
            auto done = weak.lock();
            if (!done || !SameGeneration(generation)) return;
            if (!done->assetBundle()) return BundleLoaded(name, Error(done->error()));
            // The entry must exist before BundleLoaded runs, as the callbacks add their references
            // to it.
            TheState().bundles[name] = LoadedBundle{done->assetBundle(), 0, false};
            BundleLoaded(name, Ok());
        });
    }

    // Does nothing for an unknown bundle or one still referenced. A bundle marked external is
    // merely forgotten, as its owner decides when it is unloaded.
    static void UnloadIfUnused(const std::string& name) {
        State& s = TheState();
        auto it = s.bundles.find(name);
        if (it == s.bundles.end() || it->second.references > 0) return;
        // The pointer and the flag are copied out because erase invalidates the iterator. Unload
        // comes last, so anything it sets off no longer finds the bundle listed.
        auto bundle = std::move(it->second.bundle);
        const bool external = it->second.external;
        s.bundles.erase(it);
        if (!external && bundle) bundle->Unload(true);
    }

    // Takes one reference to each bundle (loading what is not loaded); then(status) once all are there.
    // On failure the references taken so far stay with the operation (Fail releases them).
    static void AcquireBundles(const std::shared_ptr<ContentOperation>& op, const std::vector<std::string>& names,
                               std::function<void(const Status&)> then) {
        // Shared by the callbacks of one AcquireBundles call. The count starts at the full number
        // of names, so bundles that arrive at once cannot bring it to zero early: with three
        // names, two already loaded, it goes from 3 to 1 and waits for the third.
        struct Gather {
            std::size_t pending;
            std::string firstError;
            std::function<void(const Status&)> then;
        };
        if (names.empty()) return then(Ok());
        auto gather = std::make_shared<Gather>(Gather{names.size(), {}, std::move(then)});
        std::weak_ptr<ContentOperation> weak = op;
        State& s = TheState();
        for (const std::string& name : names) {
            auto arrived = [weak, gather, name](const Status& status) {
                auto alive = weak.lock();
                if (status.ok()) {
                    if (alive) {
                        ++TheState().bundles[name].references;
                        alive->heldBundles_.push_back(name);
                    } else {
                        UnloadIfUnused(name);
                    }
                } else if (gather->firstError.empty()) {
                    gather->firstError = status.error();
                }
                // After a failure it still waits for the remaining bundles. By the time `then`
                // runs, the references that were taken are all on the operation, and Fail can give
                // them back together. The first error is the one reported.
                if (--gather->pending == 0 && alive)
                    gather->then(gather->firstError.empty() ? Ok() : Status(Error(gather->firstError)));
            };
            // If everything is loaded already, `then` runs before this method returns. WithCatalog
            // has moved the work to a later frame by then, so the handle still does not complete
            // inside the call that created it.
            if (s.bundles.contains(name)) {
                arrived(Ok());
            } else if (auto it = s.loading.find(name); it != s.loading.end()) {
                it->second.push_back(std::move(arrived));
            } else {
                // The callback must be in the list before the load starts, because StartBundleLoad
                // can refuse the bundle or find it loaded at once, and BundleLoaded calls just
                // what is listed at that moment.
                s.loading[name].push_back(std::move(arrived));
                StartBundleLoad(op, name);
            }
        }
    }

    static void ReleaseBundles(const std::shared_ptr<ContentOperation>& op) {
        // The names are moved out first, so releasing the same operation twice lowers the counts
        // once.
        auto held = std::move(op->heldBundles_);
        op->heldBundles_.clear();
        State& s = TheState();
        for (const std::string& name : held) {
            auto it = s.bundles.find(name);
            // The entry may be gone, for example after a reset cleared the bundles.
            if (it == s.bundles.end()) continue;
            --it->second.references;
            UnloadIfUnused(name);
        }
    }

    // ---- scenes ----

    // Unloads the handle's scene (letting a held load through first); then(status) once it is gone.
    static void UnloadScene(const std::shared_ptr<ContentOperation>& handle, std::function<void(const Status&)> then) {
        auto state = handle->scene_.state();
        if (!state) return Later([then] { then(Error("the handle has no scene")); });
        auto proceed = [state, then] {
            // Read here and not on entry, because the scene is filled in when SceneManager
            // announces it, which for a held load happens after this method was called.
            Scene scene = state->scene;
            if (!scene.IsValid() || !scene.isLoaded()) return then(Ok());  // already gone (a single load replaced it)
            auto unload = SceneManager::UnloadSceneAsync(scene);
            if (!unload)
                return then(Error(fmt::format("the scene manager would not unload scene '{}'", state->sceneName)));
            unload->completed.Add([then](AsyncOperation&) { then(Ok()); });
        };
        if (state->load && !state->load->isDone()) {
            // A load held back by allowSceneActivation would not finish by itself, so it is let
            // through first and the scene is unloaded when the load completes.
            state->load->allowSceneActivation = true;
            state->load->completed.Add([proceed](AsyncOperation&) { proceed(); });
        } else {
            Later(proceed);
        }
    }

    // Gives back whatever the operation holds. An instance is destroyed before the bundles it came
    // from lose their reference, and a scene has to be gone before its bundles are let go.
    static void ReleaseHoldings(const std::shared_ptr<ContentOperation>& op) {
        if (op->holdsInstance_) {
            op->holdsInstance_ = false;
            // Get() gives null if the game destroyed the instance itself, and then there is
            // nothing left to destroy.
            if (GameObject* instance = op->instance_.Get()) Object::Destroy(instance);
        }
        if (op->scene_.state()) {
            auto state = op->scene_.state();
            op->scene_ = SceneInstance();
            // Unloading a scene takes more than this call, so a separate holder takes over the
            // scene and the bundle references. The released handle is empty at once, while the
            // callback below keeps the holder alive until the scene is gone.
            auto holder = std::make_shared<ContentOperation>("Release(" + op->debugName() + ")");
            holder->scene_ = SceneInstance(state);
            holder->heldBundles_ = std::move(op->heldBundles_);
            op->heldBundles_.clear();
            const std::uint64_t generation = TheState().generation;
            UnloadScene(holder, [holder, generation](const Status& status) {
                if (!SameGeneration(generation)) return;
                if (!status.ok()) {
                    // Its bundles stay: the scene still uses them.
                    Debug::LogWarning("ContentSystem: " + status.error() + "; its bundles stay loaded");
                    return;
                }
                ReleaseBundles(holder);
            });
            return;
        }
        ReleaseBundles(op);
    }
};

// ---------------------------------------------------------------- settings

void ContentSystem::SetBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Setting another base URL does not discard a catalog that is already loaded; the new value
    // applies to later fetches and to relative bundle URLs resolved from now on.
    TheState().baseUrl = std::move(url);
}

const std::string& ContentSystem::BaseUrl() { return TheState().baseUrl; }

std::string ContentSystem::CatalogUrl() {
    const std::string& base = TheState().baseUrl;
    // An empty base gives an empty URL, because ResolveUrl would otherwise return the bare file
    // name behind a slash.
    return base.empty() ? std::string() : ContentCatalog::ResolveUrl(kCatalogFileName, base);
}

// The path is the same for every base URL, which is why the saved copy carries the URL it came
// from.
std::filesystem::path ContentSystem::SavedCatalogPath() {
    return Application::PersistentDataPath() / "content" / "catalog.json";
}

// ---------------------------------------------------------------- catalog

ContentSystem::Handle ContentSystem::InitializeAsync() {
    // While an initialization is running its handle is shared. With a catalog present, a new
    // handle succeeds in a later frame without a request. A failed initialization leaves neither
    // behind, so calling again makes a fresh attempt.
    State& s = TheState();
    if (s.initializing) return s.initializing;
    auto op = Impl::Start<ContentOperation>("InitializeAsync");
    if (s.catalog) {
        Later([op] { Impl::Succeed(op); });
        return op;
    }
    Impl::StartInitialize(op);
    return op;
}

bool ContentSystem::IsInitialized() { return TheState().catalog.has_value(); }

// The pointer is good until a catalog update or a reset replaces what it leads to, so it should
// not be kept across frames.
const ContentCatalog* ContentSystem::Catalog() {
    const State& s = TheState();
    return s.catalog ? &*s.catalog : nullptr;
}

std::shared_ptr<ContentOperationOf<std::vector<std::string>>> ContentSystem::CheckForCatalogUpdates() {
    using Op = ContentOperationOf<std::vector<std::string>>;
    // Fetches the catalog and compares it without replacing the current one. If none was loaded
    // yet, WithCatalog loads one first, and the comparison then needs a second request.
    auto op = Impl::Start<Op>("CheckForCatalogUpdates");
    Impl::WithCatalog(op, "check for catalog updates", [](const std::shared_ptr<Op>& op, const ContentCatalog&) {
        std::weak_ptr<Op> weak = op;
        Impl::FetchCatalog(op, [weak](Result<std::pair<ContentCatalog, std::string>> fetched) {
            auto alive = weak.lock();
            if (!alive) return;
            if (!fetched.ok())
                return Impl::Fail(alive, "ContentSystem: cannot check for catalog updates: " + fetched.error());
            State& s = TheState();
            alive->result_.clear();
            // Whole documents are compared, so a change in a field this program does not read
            // counts as an update too. The result holds the catalog's URL when something differs
            // and is empty otherwise.
            if (!s.catalog || fetched->first.document() != s.catalog->document())
                alive->result_.push_back(CatalogUrl());
            Impl::Succeed(alive);
        });
    });
    return op;
}

std::shared_ptr<ContentOperationOf<std::vector<std::string>>> ContentSystem::UpdateCatalogs(std::vector<std::string>) {
    using Op = ContentOperationOf<std::vector<std::string>>;
    // The list passed in has no name and is not used, as there is a single catalog to update.
    auto op = Impl::Start<Op>("UpdateCatalogs");
    Impl::WithCatalog(op, "update the catalog", [](const std::shared_ptr<Op>& op, const ContentCatalog&) {
        std::weak_ptr<Op> weak = op;
        // Fetched again even right after CheckForCatalogUpdates: the server may have moved on since.
        Impl::FetchCatalog(op, [weak](Result<std::pair<ContentCatalog, std::string>> fetched) {
            auto alive = weak.lock();
            if (!alive) return;
            if (!fetched.ok()) return Impl::Fail(alive, "ContentSystem: cannot update the catalog: " + fetched.error());
            State& s = TheState();
            // An unchanged document succeeds with an empty result and is not written to disk
            // again.
            if (s.catalog && fetched->first.document() == s.catalog->document()) return Impl::Succeed(alive);
            alive->result_ = Impl::Apply(std::move(fetched->first), fetched->second);
            Impl::Succeed(alive);
        });
    });
    return op;
}

// ---------------------------------------------------------------- locations and downloads

std::shared_ptr<ContentOperationOf<std::vector<ContentLocation>>> ContentSystem::LoadResourceLocationsAsync(
    std::string key) {
    using Op = ContentOperationOf<std::vector<ContentLocation>>;
    // An unknown key succeeds here with an empty list, whereas the calls that download or load
    // content fail on one.
    auto op = Impl::Start<Op>("LoadResourceLocationsAsync(" + key + ")");
    Impl::WithCatalog(op, "locate '" + key + "'", [key](const std::shared_ptr<Op>& op, const ContentCatalog& catalog) {
        op->result_ = catalog.Locate(key);
        Impl::Succeed(op);
    });
    return op;
}

std::shared_ptr<ContentOperationOf<std::int64_t>> ContentSystem::GetDownloadSizeAsync(std::string key) {
    using Op = ContentOperationOf<std::int64_t>;
    // Adds up the announced sizes of the bundles whose version is not cached. A bundle of unknown
    // size adds 0: with 48213 bytes for one and no size for its dependency, the result is 48213,
    // and it drops to 0 once the first is cached.
    auto op = Impl::Start<Op>("GetDownloadSizeAsync(" + key + ")");
    Impl::WithCatalog(op, "size up '" + key + "'", [key](const std::shared_ptr<Op>& op, const ContentCatalog& catalog) {
        if (!catalog.HasKey(key)) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
        std::int64_t bytes = 0;
        for (const CatalogBundle* bundle : catalog.BundlesFor(key))
            if (!BundleCache::IsVersionCached(ContentCatalog::ResolveUrl(bundle->url, TheState().baseUrl),
                                              bundle->hash))
                bytes += bundle->size;
        op->result_ = bytes;
        Impl::Succeed(op);
    });
    return op;
}

ContentSystem::Handle ContentSystem::DownloadDependenciesAsync(std::string key) {
    // Brings the key's bundles into the cache without loading them or taking references, so there
    // is nothing to keep the handle for afterwards.
    auto op = Impl::Start<ContentOperation>("DownloadDependenciesAsync(" + key + ")");
    Impl::WithCatalog(
        op, "download '" + key + "'",
        [key](const std::shared_ptr<ContentOperation>& op, const ContentCatalog& catalog) {
            if (!catalog.HasKey(key)) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
            struct Gather {
                std::size_t pending = 0;
                std::string firstError;
            };
            auto gather = std::make_shared<Gather>();
            std::weak_ptr<ContentOperation> weak = op;
            for (const CatalogBundle* bundle : catalog.BundlesFor(key)) {
                BundleRequest request{ContentCatalog::ResolveUrl(bundle->url, TheState().baseUrl), bundle->hash,
                                      bundle->name, bundle->size};
                if (BundleCache::IsVersionCached(request.url, request.versionHash)) continue;
                auto download = BundleCache::Download(std::move(request));
                op->downloads_.push_back(download);
                // The count grows as downloads are started. That works because a download does not
                // complete inside the Download call; otherwise the count could reach zero before
                // the loop was through.
                ++gather->pending;
                // The handler belongs to the download, so a strong pointer to it in there would
                // keep the download alive through itself.
                std::weak_ptr<BundleDownloadOperation> weakDownload = download;
                download->completed.Add([weak, weakDownload, gather, key](AsyncOperation&) {
                    auto done = weakDownload.lock();
                    if (done && !done->succeeded() && gather->firstError.empty()) gather->firstError = done->error();
                    // Waits for the remaining downloads even after a failure, so bundles that can
                    // be fetched still reach the cache.
                    if (--gather->pending > 0) return;
                    auto alive = weak.lock();
                    if (!alive) return;
                    if (gather->firstError.empty()) return Impl::Succeed(alive);
                    // The cache logged the bundle's own problem already.
                    Impl::Fail(alive, fmt::format("ContentSystem: cannot download '{}': {}", key, gather->firstError),
                               true);
                });
            }
            // With everything cached no handler was added, so the operation has to be ended here.
            if (gather->pending == 0) Impl::Succeed(op);
        });
    return op;
}

std::shared_ptr<ContentOperationOf<bool>> ContentSystem::ClearDependencyCacheAsync(std::string key) {
    using Op = ContentOperationOf<bool>;
    // The result is true when none of the key's bundles is left in the cache. Dependencies are
    // cleared as well, including those that other keys share.
    auto op = Impl::Start<Op>("ClearDependencyCacheAsync(" + key + ")");
    Impl::WithCatalog(
        op, "clear the cache of '" + key + "'", [key](const std::shared_ptr<Op>& op, const ContentCatalog& catalog) {
            if (!catalog.HasKey(key)) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
            bool cleared = true;
            for (const CatalogBundle* bundle : catalog.BundlesFor(key)) {
                const std::string url = ContentCatalog::ResolveUrl(bundle->url, TheState().baseUrl);
                // The bundle may be loaded through this system or directly by other code, so both
                // places are asked.
                if (TheState().bundles.contains(bundle->name) || AssetBundle::GetLoaded(bundle->name)) {
                    Debug::LogWarning(
                        fmt::format("ContentSystem: bundle '{}' is loaded; it stays in the cache", bundle->name));
                    cleared = false;
                    continue;
                }
                BundleCache::Evict(url);
                // Evict's effect is checked by asking the cache again, and a version that is still
                // there turns the result to false.
                if (BundleCache::IsVersionCached(url, bundle->hash)) cleared = false;
            }
            op->result_ = cleared;
            Impl::Succeed(op);
        });
    return op;
}

// ---------------------------------------------------------------- content

ContentSystem::SceneHandle ContentSystem::LoadSceneAsync(std::string key, LoadSceneMode mode, bool activateOnLoad,
                                                         int priority) {
    using Op = ContentOperationOf<SceneInstance>;
    // Goes through the catalog, the bundles and SceneManager in turn. The bundle references stay
    // on the operation after success, since the scene goes on using the bundles until it is
    // unloaded.
    auto op = Impl::Start<Op>("LoadSceneAsync(" + key + ")");
    Impl::WithCatalog(
        op, "load scene '" + key + "'",
        [key, mode, activateOnLoad, priority](const std::shared_ptr<Op>& op, const ContentCatalog& catalog) {
            std::vector<ContentLocation> locations = catalog.Locate(key);
            if (locations.empty()) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
            // A label over several bundles yields several locations; the first one is used.
            ContentLocation location = locations.front();
            std::weak_ptr<Op> weak = op;
            Impl::AcquireBundles(
                op, location.bundles, [weak, key, location, mode, activateOnLoad, priority](const Status& status) {
                    auto op = weak.lock();
                    if (!op) return;
                    if (!status.ok())
                        return Impl::Fail(
                            op, fmt::format("ContentSystem: cannot load scene '{}': {}", key, status.error()), true);
                    // The entry is known to exist, because location.bundles ends with bundleName
                    // and the acquisition has just succeeded.
                    const auto& bundle = TheState().bundles[location.bundleName].bundle;
                    std::string sceneName = location.internalId;
                    if (sceneName.empty() && !bundle->GetAllSceneNames().empty())
                        sceneName = bundle->GetAllSceneNames().front();
                    if (sceneName.empty() || !bundle->manifest().scenes.contains(sceneName))
                        return Impl::Fail(op, fmt::format("ContentSystem: bundle '{}' has no scene '{}' (key '{}')",
                                                          location.bundleName, sceneName, key));
                    // The manifest may list a scene that SceneManager does not know, so this is
                    // checked before asking for a load.
                    if (!SceneManager::HasScene(sceneName))
                        return Impl::Fail(
                            op, fmt::format("ContentSystem: scene '{}' of bundle '{}' is not registered (its name "
                                            "is taken)",
                                            sceneName, location.bundleName));
                    auto state = std::make_shared<SceneInstance::State>();
                    state->sceneName = sceneName;
                    // The scene handle is known only once the load has run: catch it as it is announced.
                    state->watch = SceneManager::sceneLoaded.Add([state](Scene scene, LoadSceneMode) {
                        if (scene.name() == state->sceneName) state->scene = scene;
                    });
                    // Also stored in the State, so that a reset can remove the listener if the
                    // load's own handler does not get to do it.
                    TheState().sceneWatches.push_back(state->watch);
                    auto load = SceneManager::LoadSceneAsync(sceneName, mode);
                    load->allowSceneActivation = activateOnLoad;
                    load->priority = priority;
                    state->load = load;
                    op->scene_ = SceneInstance(state);
                    // Both copies share one state: scene_ is what releasing the handle unloads,
                    // result_ is what the caller works with.
                    op->result_ = op->scene_;
                    const std::uint64_t generation = TheState().generation;
                    // NOTE: the state owns the load, so the load's handler holds the state weakly (else neither is
                    // ever freed). The watch above keeps the state alive until this handler has run.
                    std::weak_ptr<SceneInstance::State> weakState = state;
                    load->completed.Add([weak, weakState, generation](AsyncOperation&) {
                        auto state = weakState.lock();
                        if (!state || !SameGeneration(generation)) return;
                        SceneManager::sceneLoaded.Remove(state->watch);
                        std::erase(TheState().sceneWatches, state->watch);
                        auto alive = weak.lock();
                        if (!alive || alive->isDone()) return;  // a held load succeeded when it was queued
                        // A valid scene, caught by the watch, is the sign of success. Without one,
                        // scene_ is emptied first, so that a later release does not try to unload
                        // a scene that was never there.
                        if (state->scene.IsValid()) return Impl::Succeed(alive);
                        alive->scene_ = SceneInstance();
                        Impl::Fail(alive, fmt::format("ContentSystem: scene '{}' failed to load", state->sceneName));
                    });
                    // A held load does not complete until it is activated, so waiting for it would
                    // leave the caller without the result needed to activate it. The handler above
                    // later sees that the operation is done and just cleans up.
                    if (!activateOnLoad) Impl::Succeed(op);
                });
        });
    return op;
}

ContentSystem::SceneHandle ContentSystem::UnloadSceneAsync(const SceneHandle& handle) {
    using Op = ContentOperationOf<SceneInstance>;
    auto op = Impl::Start<Op>("UnloadSceneAsync(" + (handle ? handle->result().sceneName() : std::string()) + ")");
    // Refuses a null handle, a load that failed or is still running, a handle released before, and
    // one without a scene. The failure is posted so that the caller can add a handler first.
    if (!handle || handle->status() != ContentOperationStatus::Succeeded || !handle->IsValid() ||
        !handle->scene_.state()) {
        Later([op] {
            Impl::Fail(op,
                       "ContentSystem: UnloadSceneAsync needs the handle of a scene that loaded and was not released");
        });
        return op;
    }
    op->result_ = handle->result_;
    // Marked before the unloading starts, so a Release or a second unload in the meantime is
    // turned away instead of giving the bundles back twice.
    handle->released_ = true;
    std::weak_ptr<Op> weak = op;
    // A strong pointer on purpose: it keeps the bundle references in place until the scene is
    // gone, even if the caller drops the handle right away.
    std::shared_ptr<ContentOperation> loaded = handle;
    Impl::UnloadScene(loaded, [weak, loaded](const Status& status) {
        auto alive = weak.lock();
        if (!status.ok()) {
            if (alive) Impl::Fail(alive, "ContentSystem: " + status.error());
            return;
        }
        loaded->scene_ = SceneInstance();
        Impl::ReleaseBundles(loaded);
        if (alive) Impl::Succeed(alive);
    });
    return op;
}

ContentSystem::InstanceHandle ContentSystem::InstantiateAsync(std::string key, Transform* parent,
                                                              bool instantiateInWorldSpace) {
    using Op = ContentOperationOf<Ref<GameObject>>;
    auto op = Impl::Start<Op>("InstantiateAsync(" + key + ")");
    // Loading may take many frames, and the parent can be destroyed meanwhile; the Ref then reads
    // as null where a plain pointer would dangle. hadParent tells that case from a call made
    // without a parent.
    Ref<Transform> parentRef(parent);
    const bool hadParent = parent != nullptr;
    Impl::WithCatalog(
        op, "instantiate '" + key + "'",
        [key, parentRef, hadParent, instantiateInWorldSpace](const std::shared_ptr<Op>& op,
                                                             const ContentCatalog& catalog) {
            std::vector<ContentLocation> locations = catalog.Locate(key);
            if (locations.empty()) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
            ContentLocation location = locations.front();
            std::weak_ptr<Op> weak = op;
            Impl::AcquireBundles(
                op, location.bundles,
                [weak, key, location, parentRef, hadParent, instantiateInWorldSpace](const Status& status) {
                    auto op = weak.lock();
                    if (!op) return;
                    if (!status.ok())
                        return Impl::Fail(
                            op, fmt::format("ContentSystem: cannot instantiate '{}': {}", key, status.error()), true);
                    const auto& bundle = TheState().bundles[location.bundleName].bundle;
                    // A key that names a whole bundle has an empty id, so the key itself is tried
                    // as the asset's name.
                    const std::string id = location.internalId.empty() ? key : location.internalId;
                    GameObject* original = bundle->Contains(id) ? bundle->LoadAsset<GameObject>(id) : nullptr;
                    if (!original)
                        return Impl::Fail(op, fmt::format("ContentSystem: bundle '{}' has no template '{}' (key '{}')",
                                                          location.bundleName, id, key));
                    // Fails instead of placing the instance at the top level, which is where a
                    // null parent would put it.
                    if (hadParent && !parentRef)
                        return Impl::Fail(op,
                                          fmt::format("ContentSystem: the parent for '{}' was destroyed first", key));
                    GameObject* instance = Instantiate(original, parentRef.Get(), instantiateInWorldSpace);
                    if (!instance) return Impl::Fail(op, fmt::format("ContentSystem: cannot instantiate '{}'", key));
                    op->instance_ = Ref<GameObject>(instance);
                    // From here on, releasing the handle destroys the instance and then gives the
                    // bundles back.
                    op->holdsInstance_ = true;
                    op->result_ = op->instance_;
                    TheState().instances.push_back(op);
                    Impl::Succeed(op);
                });
        });
    return op;
}

ContentSystem::AssetHandle ContentSystem::LoadAssetAsync(std::string key) {
    using Op = ContentOperationOf<Ref<Object>>;
    // The operation keeps its bundle references after success, so the bundle stays loaded for the
    // asset until the handle is released.
    auto op = Impl::Start<Op>("LoadAssetAsync(" + key + ")");
    Impl::WithCatalog(
        op, "load asset '" + key + "'", [key](const std::shared_ptr<Op>& op, const ContentCatalog& catalog) {
            std::vector<ContentLocation> locations = catalog.Locate(key);
            if (locations.empty()) return Impl::Fail(op, fmt::format("ContentSystem: unknown key '{}'", key));
            ContentLocation location = locations.front();
            std::weak_ptr<Op> weak = op;
            Impl::AcquireBundles(op, location.bundles, [weak, key, location](const Status& status) {
                auto op = weak.lock();
                if (!op) return;
                if (!status.ok())
                    return Impl::Fail(op, fmt::format("ContentSystem: cannot load asset '{}': {}", key, status.error()),
                                      true);
                const auto& bundle = TheState().bundles[location.bundleName].bundle;
                const std::string id = location.internalId.empty() ? key : location.internalId;
                Object* asset = bundle->Contains(id) ? bundle->LoadAssetObject(id) : nullptr;
                if (!asset)
                    return Impl::Fail(op, fmt::format("ContentSystem: bundle '{}' has no asset '{}' (key '{}')",
                                                      location.bundleName, id, key));
                op->result_ = Ref<Object>(asset);
                Impl::Succeed(op);
            });
        });
    return op;
}

// Does not cancel anything: an operation that is still running goes on to its end and gives up
// what it holds then. A second release is reported and otherwise ignored, so the counts go down
// once.
void ContentSystem::Release(const Handle& handle) {
    if (!handle) return;
    if (handle->released_) {
        Debug::LogWarning("ContentSystem: " + handle->debugName() + " was released already");
        return;
    }
    handle->released_ = true;
    if (handle->isDone()) Impl::ReleaseHoldings(handle);
    // else: Finished() releases it when it ends
}

// Returns false for null and for an object that no live, unreleased InstantiateAsync operation
// holds; the object is then left alone.
bool ContentSystem::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto& instances = TheState().instances;
    std::erase_if(instances, [](const std::weak_ptr<ContentOperation>& op) { return op.expired(); });
    for (const auto& weak : instances) {
        auto op = weak.lock();
        if (op && op->holdsInstance_ && op->instance_.Get() == instance) {
            Release(op);
            // Erasing from the list being walked is fine here because the loop is left right after
            // it.
            std::erase_if(instances, [&](const std::weak_ptr<ContentOperation>& o) { return o.lock() == op; });
            return true;
        }
    }
    return false;
}

// Gives 0 both for a bundle that is not listed and for one that is listed but not held.
int ContentSystem::BundleReferenceCount(std::string_view bundleName) {
    const State& s = TheState();
    auto it = s.bundles.find(bundleName);
    return it == s.bundles.end() ? 0 : it->second.references;
}

}  // namespace engine
