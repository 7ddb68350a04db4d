/*
 * Owns the GameObjects and drives them frame by frame. Activation flows from SetActivityRecursive
 * through WakeAndEnable into the start queue, and a component joins the update passes once
 * RunPendingStarts has called its Start. Update lists and queues hold plain pointers paired with a
 * liveness handle, which is tested before the pointer is used because callbacks may destroy
 * objects. Destroy requests wait in destroyQueue_ until Step handles them at the end of the frame.
 * SecondsUntilDue combines the pending work with the systems' due times to say when another Step
 * is needed.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A snapshot of live pointers, safe to walk while callbacks change the tree.
template <class T>
std::vector<std::pair<T*, std::shared_ptr<Liveness>>> Snapshot(const std::vector<T*>& items) {
    // The handle is shared, so its flag can still be read after the item itself has been freed.
    std::vector<std::pair<T*, std::shared_ptr<Liveness>>> out;
    out.reserve(items.size());
    for (T* item : items) out.emplace_back(item, item->LivenessHandle());
    return out;
}
}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() = default;

// ---------------------------------------------------------------- objects

GameObject* Runtime::NewGameObject(std::string name, int sceneHandle) {
    // A negative handle means the active scene; 0 stands for the template list (see RootsOf).
    if (sceneHandle < 0) {
        if (!FindScene(activeScene)) {
            // Objects made before any scene is loaded go to a run-time scene of their own.
            int handle = CreateSceneRecord("Untitled", "", -1, false);
            scenes_[handle].loaded = true;
            SetActiveSceneHandle(handle);
        }
        sceneHandle = activeScene;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    objects_.emplace(go, std::move(owned));
    // The Transform comes first because RefreshActivity and the tree walks use transform()
    // unchecked. Activity is settled last, when the scene handle that SetActivityRecursive looks
    // up is in place.
    go->AddComponent(std::make_unique<Transform>());
    go->sceneHandle_ = sceneHandle;
    AddRoot(go, sceneHandle);
    RefreshActivity(go);
    return go;
}

void Runtime::AddRoot(GameObject* go, int sceneHandle, int index) {
    std::vector<GameObject*>* roots = RootsOf(sceneHandle);
    if (!roots) return;
    NoteHierarchyChanged();
    // A negative or too large index appends. With 3 roots, index 1 inserts before the second, and
    // 3 or more puts the object last.
    if (index < 0 || index > static_cast<int>(roots->size()))
        roots->push_back(go);
    else
        roots->insert(roots->begin() + index, go);
}

void Runtime::RemoveRoot(GameObject* go) {
    NoteHierarchyChanged();
    // Finds the list through the object's current scene handle, so this has to run before
    // MoveToScene changes it.
    if (auto* roots = RootsOf(go->sceneHandle_)) std::erase(*roots, go);
}

std::vector<GameObject*>* Runtime::RootsOf(int sceneHandle) {
    // Templates lie outside scenes_, in a list of their own under handle 0.
    if (sceneHandle == 0) return &templates_;
    auto it = scenes_.find(sceneHandle);
    return it == scenes_.end() ? nullptr : &it->second.roots;
}

void Runtime::MoveToScene(GameObject* go, int sceneHandle) {
    NoteHierarchyChanged();
    // Moves go and its subtree's scene membership; the caller has fixed the root lists.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneHandle_ = sceneHandle;
        for (Transform* child : g->transform()->Children()) stack.push_back(child->gameObject());
    }
}

void Runtime::MoveToPersistentScene(GameObject* go) {
    if (go->IsTemplate()) {
        Debug::LogWarning("DontDestroyOnLoad: '" + go->name() + "' is a template and lies in no scene");
        return;
    }
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects ('" + go->name() + "')");
        return;
    }
    if (!FindScene(persistentScene)) {
        persistentScene = CreateSceneRecord("DontDestroyOnLoad", "", -1, true);
        scenes_[persistentScene].loaded = true;
    }
    // Going on would take the object out and append it again, changing its place among the roots.
    if (go->sceneHandle_ == persistentScene) return;
    // The order matters: leave the old scene's list while the handle still names it, then relabel
    // the subtree, then join the new list.
    RemoveRoot(go);
    MoveToScene(go, persistentScene);
    AddRoot(go, persistentScene);
    Redraw::Request();  // the kept scene draws after the loaded ones: what lies on top may change
}

std::vector<GameObject*> Runtime::GameObjectsInOrder(bool includeTemplates) const {
    std::vector<GameObject*> order, stack;
    auto walk = [&](const std::vector<GameObject*>& roots) {
        // Roots and children are pushed in reverse so that they pop in order. Roots A and D, where
        // A has children B and C, come out as A, B, C, D.
        stack.assign(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            order.push_back(g);
            const auto& children = g->transform()->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    };
    for (int handle : loadedScenes) {
        auto* scene = FindScene(handle);
        if (scene && scene->loaded) walk(scene->roots);
    }
    if (auto* persistent = FindScene(persistentScene)) walk(persistent->roots);
    if (includeTemplates) walk(templates_);
    return order;
}

void Runtime::ForEachGameObject(const std::function<void(GameObject*)>& visit, bool includeTemplates) const {
    // Objects created by a visit are not visited, and those destroyed by an earlier visit are
    // skipped.
    for (auto& [go, alive] : Snapshot(GameObjectsInOrder(includeTemplates)))
        if (alive->alive) visit(go);
}

// ---------------------------------------------------------------- life cycle

void Runtime::OnComponentAdded(Component* c) {
    NoteHierarchyChanged();
    GameObject* go = c->gameObject();
    // On an inactive object nothing happens yet; SetActivityRecursive wakes the component when the
    // object becomes active.
    if (go->activeInHierarchy()) WakeAndEnable(go, c, c->LivenessHandle());
}

void Runtime::WakeAndEnable(GameObject* go, Component* c, const std::shared_ptr<Liveness>& alive) {
    // Awake runs once per component, even if it is disabled. The flag is set before the call, so a
    // nested activation can't wake it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        // Joining the lists here makes wake order the update order. An opt-out already set keeps
        // the component off its list; one set later is weeded out by RunPass.
        if (!c->noUpdate_) updaters_.push_back({c, alive});
        if (!c->noLateUpdate_) lateUpdaters_.push_back({c, alive});
        if (!c->noFixedUpdate_) fixedUpdaters_.push_back({c, alive});
        c->Awake();
    }
    // Tested afresh because Awake may have destroyed the component, disabled it or deactivated its
    // object. alive comes first, as c may no longer exist. enableApplied_ records that OnEnable
    // has run without its OnDisable, which keeps the two paired.
    if (alive->alive && go->activeInHierarchy_ && c->enabled() && !c->enableApplied_) {
        c->enableApplied_ = true;
        c->OnEnable();
        if (alive->alive && !c->started_) QueueStart(c);
    }
}

void Runtime::RefreshActivity(GameObject* go) {
    Transform* parent = go->transform()->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    SetActivityRecursive(go, parentActive);
}

void Runtime::SetActivityRecursive(GameObject* go, bool parentActive) {
    const SceneRecord* scene = FindScene(go->sceneHandle_);
    // destroying_ forces the result to false, so a callback can't bring back an object whose
    // destruction has begun.
    const bool active = parentActive && go->activeSelf_ && scene && scene->loaded && !go->destroying_;
    auto alive = go->LivenessHandle();
    if (active) {
        if (go->activeInHierarchy_) return;  // the subtree's state depends only on this one's
        // Changed before the callbacks, so they see the new state and a nested call with the same
        // result returns at once.
        go->activeInHierarchy_ = true;
        // Wake and enable each component in order; a callback may change anything.
        for (auto& [c, cAlive] : Snapshot(go->Components()))
            if (cAlive->alive && go->activeInHierarchy_) WakeAndEnable(go, c, cAlive);
    } else {
        if (!go->activeInHierarchy_) return;
        go->activeInHierarchy_ = false;
        for (auto& [c, cAlive] : Snapshot(go->Components())) {
            if (!cAlive->alive) continue;
            if (c->enableApplied_) {
                c->enableApplied_ = false;
                c->OnDisable();
            }
            // Runs for disabled components too, after OnDisable where that applies.
            if (cAlive->alive) c->StopOwnedWork();
        }
    }
    if (!alive->alive) return;
    // Passes on the current flag rather than `active`, since a callback may have switched this
    // object again in the meantime.
    for (auto& [child, childAlive] : Snapshot(go->transform()->Children()))
        if (childAlive->alive) SetActivityRecursive(child->gameObject(), go->activeInHierarchy_);
}

void Runtime::OnEnabledChanged(Component* c, bool enabled) {
    // Nothing is lost by returning: when the object becomes active, WakeAndEnable reads enabled()
    // itself.
    if (!c->awoken_ || !c->gameObject()->activeInHierarchy()) return;
    if (enabled && !c->enableApplied_) {
        c->enableApplied_ = true;
        c->OnEnable();
        if (c->IsAlive() && !c->started_) QueueStart(c);
    } else if (!enabled && c->enableApplied_) {
        c->enableApplied_ = false;
        c->OnDisable();
    }
    RequestFrame();
}

void Runtime::QueueStart(Component* c) {
    // Keeps a component to one queue entry, however often it is disabled and enabled before its
    // Start.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.push_back({c, c->LivenessHandle()});
}

void Runtime::RunPendingStarts() {
    // Starts can create objects whose Starts are due too; run those in the same frame.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        // Moved out first, because Start may add to startQueue_ while this batch is being walked.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& [c, alive] : queue) {
            if (!alive->alive) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when next enabled
            // Set before the call, so enabling the component again inside Start does not queue it
            // a second time.
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::RunPass(std::vector<Tracked>& list, void (Component::*method)(), bool Component::*optOut) {
    // The count is fixed up front, so components added during the pass wait for the next one.
    // Access is by index because an addition can reallocate the list and invalidate iterators.
    const std::size_t count = list.size();
    bool stale = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].component;
        if (!list[i].alive->alive || c->*optOut) {
            stale = true;
            continue;
        }
        // Holds updates back until Start has been called. A disabled component keeps its place in
        // the list.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        auto alive = list[i].alive;  // the list may grow during the call
        (c->*method)();
        if (alive->alive && c->*optOut) stale = true;
    }
    // Erased after the loop so that indices stay valid during it. The alive test comes first, as a
    // dead entry's component pointer must not be followed.
    if (stale) std::erase_if(list, [optOut](const Tracked& t) { return !t.alive->alive || t.component->*optOut; });
}

bool Runtime::HasLiveUpdaters() const {
    auto any = [](const std::vector<Tracked>& list, bool Component::*optOut, bool Component::*onInputOnly) {
        for (auto& t : list) {
            const Component* c = t.component;
            // Components that update on input only don't count here, so they alone do not keep the
            // frame loop busy.
            if (t.alive->alive && !(c->*optOut) && !(onInputOnly && c->*onInputOnly) && c->isActiveAndEnabled())
                return true;
        }
        return false;
    };
    return any(updaters_, &Component::noUpdate_, &Component::updateOnInputOnly_) ||
           any(lateUpdaters_, &Component::noLateUpdate_, nullptr) ||
           any(fixedUpdaters_, &Component::noFixedUpdate_, nullptr);
}

void Runtime::Broadcast(const std::function<void(Component*)>& call) {
    // Receivers are collected before the first call, so objects activated by a callback are left
    // out, while one deactivated meanwhile is still called.
    std::vector<GameObject*> active;
    ForEachGameObject(
        [&](GameObject* go) {
            if (go->activeInHierarchy()) active.push_back(go);
        },
        false);
    for (auto& [go, alive] : Snapshot(active)) {
        if (!alive->alive) continue;
        // Disabled components are called too; having been awoken is enough.
        for (auto& [c, cAlive] : Snapshot(go->Components()))
            if (cAlive->alive && c->awoken_) call(c);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
    RequestFrame();
}
void Runtime::SendApplicationFocus(bool focused) {
    Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
    RequestFrame();
}
void Runtime::SendApplicationQuit() {
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- destruction

void Runtime::ScheduleDestroy(Object* object, float delaySeconds) {
    // An immediate request is queued once. Delayed ones set no flag, so an object can have
    // several; the first to come due destroys it, and the others are dropped because its liveness
    // flag is then false.
    if (delaySeconds <= 0.0f) {
        if (object->destroyPending_) return;
        object->destroyPending_ = true;
    }
    double due = Time::time() + std::max(0.0f, delaySeconds);
    destroyQueue_.push_back({object, object->LivenessHandle(), due});
    RequestFrame();
}

void Runtime::ProcessDestroys(bool endOfFrame) {
    if (destroyQueue_.empty()) return;
    const double now = Time::time();
    // Destroying can queue more destructions (OnDestroy handlers); those due now run too.
    for (int round = 0; round < 64; ++round) {
        std::vector<PendingDestroy> due;
        // Entries to keep move to the front and the rest keep their order. At time 10, due times
        // 9, 12 and 10 leave 12 queued and take 9, then 10. Entries of dead objects land in the
        // second part and are dropped.
        auto it = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                        [&](const PendingDestroy& d) { return d.alive->alive && d.dueTime > now; });
        for (auto d = it; d != destroyQueue_.end(); ++d)
            if (d->alive->alive) due.push_back(*d);
        destroyQueue_.erase(it, destroyQueue_.end());
        if (due.empty()) break;
        // Walks the separate `due` list, because OnDestroy handlers may push to destroyQueue_.
        // Liveness is tested again as destroying one entry can take later ones with it, such as a
        // child of a destroyed parent.
        for (auto& d : due)
            if (d.alive->alive) DestroyNow(d.object);
        // Outside the end of a frame a single round runs, and requests made by its handlers stay
        // queued.
        if (!endOfFrame) break;
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Can't destroy the Transform of '" + c->name() + "'; destroy the GameObject instead");
            // Cleared because the object lives on; otherwise ScheduleDestroy would ignore later
            // immediate requests for it.
            c->destroyPending_ = false;
            return;
        }
        DestroyComponent(c);
    } else if (!Assets::Release(object)) {
        Debug::LogWarning("Destroy: '" + object->name() + "' is not owned by the engine and was left alone");
        object->destroyPending_ = false;
    }
}

void Runtime::DestroyComponent(Component* c) {
    auto alive = c->LivenessHandle();
    GameObject* go = c->gameObject();
    if (c->enableApplied_) {
        c->enableApplied_ = false;
        c->OnDisable();
    }
    // OnDisable may itself have destroyed the component, and then c must not be touched.
    if (!alive->alive) return;
    c->StopOwnedWork();
    // A component that never had its Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    if (!alive->alive) return;
    // Marked dead before its owning entry goes, so the update lists and queues that still point to
    // it skip it.
    alive->alive = false;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    NoteHierarchyChanged();
    RequestFrame();
}

void Runtime::DestroyGameObject(GameObject* root) {
    // Callbacks below may ask to destroy the same object again; that nested call ends here.
    if (root->destroying_) return;
    // Collect the subtree, parents before children.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        // Both flags are set on the whole subtree before any callback runs: immediate destroy
        // requests for its members are then ignored, and none can become active again.
        g->destroying_ = true;
        g->destroyPending_ = true;
        for (Transform* child : g->transform()->Children()) stack.push_back(child->gameObject());
    }
    // OnDisable for the whole subtree first, then OnDestroy.
    SetActivityRecursive(root, false);
    for (GameObject* g : subtree)
        for (auto& [c, cAlive] : Snapshot(g->Components())) {
            if (!cAlive->alive) continue;
            // Needed here as well, since SetActivityRecursive returns early for objects that were
            // already inactive.
            c->StopOwnedWork();
            if (c->awoken_) c->OnDestroy();
        }
    // Detach the root from its parent or scene.
    if (Transform* parent = root->transform()->parent()) {
        // Unlinked on both sides before the objects are freed, so the parent keeps no pointer to
        // the dead Transform when its components are told.
        std::erase(parent->children_, root->transform());
        root->transform()->parent_ = nullptr;
        if (parent->IsAlive())
            for (Component* c : parent->gameObject()->Components()) c->OnTransformChildrenChanged();
    } else {
        RemoveRoot(root);
    }
    // Liveness ends after the last OnDestroy, so handlers in the subtree can still reach one
    // another, and for the whole subtree before the first object is freed.
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) c->liveness_->alive = false;
        g->liveness_->alive = false;
    }
    for (GameObject* g : subtree) objects_.erase(g);
    NoteHierarchyChanged();
    RequestFrame();
}

// ---------------------------------------------------------------- systems and the frame

void Runtime::AddSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Runtime::PhaseSystems(FramePhase phase) {
    // A phase may add or remove systems. Those added wait for the next phase, and those removed
    // meanwhile are skipped by the lookup.
    auto systems = systems_;
    for (FrameSystem* s : systems)
        if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) s->OnPhase(phase);
}

void Runtime::Step() {
    inFrame_ = true;
    // Cleared at the start, so a request made during this frame survives and brings the next one.
    frameRequested_ = false;
    Time::BeginFrame();
    // Raised before game code runs, so a routine wait armed in this frame carries this number and
    // IsDue holds it until a later frame.
    ++frameCount_;

    // Scene operations come before starts, so that components they wake get Start and their first
    // Update in this same frame.
    ProcessSceneOps();
    RunPendingStarts();

    for (int steps = Time::FixedStepsDue(); steps > 0; --steps) {
        Time::BeginFixedStep();
        RunPass(fixedUpdaters_, &Component::FixedUpdate, &Component::noFixedUpdate_);
        Time::EndFixedStep();
    }

    RunPass(updaters_, &Component::Update, &Component::noUpdate_);
    // Systems follow the components' Update, so routines resumed here see its results and run
    // before LateUpdate.
    PhaseSystems(FramePhase::Update);
    RunPass(lateUpdaters_, &Component::LateUpdate, &Component::noLateUpdate_);
    PhaseSystems(FramePhase::LateUpdate);
    PhaseSystems(FramePhase::Render);
    PhaseSystems(FramePhase::EndOfFrame);
    // Last, so an object destroyed during the frame stays usable through its remaining phases.
    ProcessDestroys(true);
    inFrame_ = false;
}

void Runtime::StepFrames(int frames, double frameSeconds) {
    // With a virtual clock time is moved by hand and no real time is spent; with another clock the
    // thread really sleeps.
    auto* clock = dynamic_cast<VirtualClock*>(&ActiveClock());
    for (int i = 0; i < frames; ++i) {
        if (clock)
            clock->Advance(frameSeconds);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
        Step();
    }
}

void Runtime::StepFor(double seconds, double frameSeconds) {
    // Rounds up: 0.25 s in frames of 0.1 s takes 3. The small subtraction absorbs rounding error,
    // so a quotient of 3.0000000000000004 gives 3 frames and not 4.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
    StepFrames(std::max(frames, 0), frameSeconds);
}

bool Runtime::NeedsFrameNow() const {
    if (frameRequested_ || !startQueue_.empty() || !pendingSceneOps.empty()) return true;
    if (HasLiveUpdaters()) return true;
    return SecondsUntilDue() <= 0.0;
}

double Runtime::SecondsUntilDue() const {
    // Infinity is the result when nothing is scheduled.
    double due = kInfinity;
    if (frameRequested_ || !startQueue_.empty() || !pendingSceneOps.empty() || HasLiveUpdaters()) return 0.0;
    for (FrameSystem* s : systems_) due = std::min(due, s->SecondsUntilDue());
    if (!destroyQueue_.empty()) {
        const double now = Time::time();
        for (auto& d : destroyQueue_) {
            if (!d.alive->alive) continue;
            // Delayed destroys count scaled time; with time frozen they never come due.
            double scale = Time::timeScale();
            // Example: due 14 at time 10 with scale 2 gives 2 real seconds.
            due = std::min(due, scale > 0 ? std::max(0.0, (d.dueTime - now) / scale) : kInfinity);
        }
    }
    return due;
}

void Runtime::Reset(bool forgetRegisteredScenes) {
    NoteHierarchyChanged();
    pendingSceneOps.clear();
    // Destroy scene objects first, then templates, without running more frames.
    std::vector<int> handles;
    // Handles are copied, and each scene is looked up again, because OnDestroy handlers may change
    // scenes_.
    for (auto& [handle, _] : scenes_) handles.push_back(handle);
    for (int handle : handles) {
        auto* scene = FindScene(handle);
        if (!scene) continue;
        // Copied because DestroyGameObject takes each root out of the scene's own list.
        auto roots = scene->roots;
        for (GameObject* go : roots)
            if (go->IsAlive()) DestroyGameObject(go);
    }
    auto templates = templates_;
    for (GameObject* go : templates)
        if (go->IsAlive()) DestroyGameObject(go);
    // Frees what is left, such as objects created by OnDestroy handlers, without calling OnDestroy
    // on them.
    objects_.clear();
    templates_.clear();
    scenes_.clear();
    loadedScenes.clear();
    activeScene = 0;
    persistentScene = 0;
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    // After the objects, so systems drop what their destruction left behind. The systems
    // themselves stay registered.
    for (FrameSystem* s : systems_) s->Reset();
    Assets::Clear();
    if (forgetRegisteredScenes) sceneSources.clear();
    frameCount_ = 0;
    frameRequested_ = true;
}

}  // namespace engine
