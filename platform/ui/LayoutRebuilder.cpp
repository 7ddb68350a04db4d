/*
 * Keeps a shared queue of layout roots and runs four tree passes over a root: horizontal inputs,
 * horizontal placement, then the same two vertically. MarkLayoutForRebuild climbs from a changed
 * rect to its root and queues it; RebuildPending later drains the queue in batches, while
 * ForceRebuildLayoutImmediate goes straight to Rebuild. Both paths set current and depth in the
 * shared State, which is how a mark raised by a running pass is recognised.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

struct State {
    // Refs rather than raw pointers, so a root destroyed while it waits can be noticed and
    // skipped.
    std::vector<Ref<RectTransform>> queue;
    const RectTransform* current = nullptr;  // the root being rebuilt
    int depth = 0;                           // nesting of rebuilds (ForceRebuild inside a rebuild)
};

State& S() {
    static State state;
    return state;
}

bool Enabled(Component* c) { return c->isActiveAndEnabled(); }

template <class I>
bool HasEnabled(const RectTransform* rect) {
    if (!rect) return false;
    for (Component* c : rect->gameObject()->Components())
        if (dynamic_cast<I*>(c) && Enabled(c)) return true;
    return false;
}

template <class I>
std::vector<I*> EnabledOn(const RectTransform* rect) {
    std::vector<I*> out;
    for (Component* c : rect->gameObject()->Components())
        if (auto* i = dynamic_cast<I*>(c); i && Enabled(c)) out.push_back(i);
    return out;
}

std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* child : rect->Children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) out.push_back(r);
    return out;
}

// Passes 1 and 3: children before parents, only below objects that take part in layout.
void Calculate(RectTransform* rect, bool horizontal) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    const auto elements = EnabledOn<ILayoutElement>(rect);
    // An object with neither an enabled element nor an enabled group ends the descent, so elements
    // below it are not measured through it.
    if (elements.empty() && !HasEnabled<ILayoutGroup>(rect)) return;
    for (RectTransform* child : RectChildren(rect)) Calculate(child, horizontal);
    for (ILayoutElement* e : elements) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Passes 2 and 4: parents before children; on one object the self-controllers first.
void Control(RectTransform* rect, bool horizontal) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    const auto controllers = EnabledOn<ILayoutController>(rect);
    // Without an enabled controller the walk stops here, and controllers further down are not
    // reached from this root.
    if (controllers.empty()) return;
    auto run = [horizontal](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // Self-controllers run first so that a size they give this object is set before the others
    // arrange its children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (RectTransform* child : RectChildren(rect)) Control(child, horizontal);
}

void Rebuild(RectTransform* root) {
    State& s = S();
    // Saved so that a rebuild forced from inside another one hands current back to the outer root,
    // whose own later marks are then dropped again.
    const RectTransform* previous = s.current;
    s.current = root;
    ++s.depth;
    // Heights may depend on widths, as with wrapped text, so horizontal placement must finish
    // before vertical inputs are calculated.
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
    --s.depth;
    s.current = previous;
    Redraw::Request();
}

// Counts ancestors, so a top-level transform gives 0. t must not be null, as its parent is read at
// once.
int ParentCount(const Transform* t) {
    int n = 0;
    for (t = t->parent(); t; t = t->parent()) ++n;
    return n;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive() || rect->IsDestroyPending()) return;
    RectTransform* root = rect;
    while (RectTransform* parent = root->parentRectTransform()) {
        // The first parent without an enabled group ends the climb, even if another group sits
        // higher up.
        if (!HasEnabled<ILayoutGroup>(parent)) break;
        root = parent;
    }
    if (root == rect && !HasEnabled<ILayoutController>(root)) return;
    State& s = S();
    // The rebuild of this root is already under way and its later passes cover the change.
    if (s.depth > 0 && root == s.current) return;
    for (const Ref<RectTransform>& queued : s.queue)
        if (queued.Get() == root) return;
    s.queue.emplace_back(root);
    Redraw::Request();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->IsAlive()) return;
    Rebuild(layoutRoot);
}

void LayoutRebuilder::RebuildPending() {
    State& s = S();
    if (s.depth > 0) return;
    // Rebuilding can mark other roots (a child layout resized by its parent); a few rounds settle them.
    // Anything still marked after that waits for the next frame rather than looping here.
    for (int round = 0; round < 4 && !s.queue.empty(); ++round) {
        // Rebuilds may add to s.queue while this batch is walked, so the batch is moved out first;
        // clear() then gives the moved-from vector a known empty state.
        std::vector<Ref<RectTransform>> batch = std::move(s.queue);
        s.queue.clear();
        // Dead refs must go before the sort, whose comparison dereferences both sides.
        std::erase_if(batch, [](const Ref<RectTransform>& r) { return !r; });
        // A root with 1 ancestor runs before one with 3, so an outer layout sets its sizes before
        // an inner one uses them.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
            return ParentCount(a.Get()) < ParentCount(b.Get());
        });
        // Checked again because an earlier rebuild in the batch may have destroyed or deactivated
        // this root. An inactive root is dropped, not queued again.
        for (const Ref<RectTransform>& root : batch)
            if (RectTransform* r = root.Get(); r && r->gameObject()->activeInHierarchy()) Rebuild(r);
    }
}

bool LayoutRebuilder::HasPending() { return !S().queue.empty(); }

bool LayoutRebuilder::IsRebuilding() { return S().depth > 0; }

void LayoutRebuilder::Reset() {
    State& s = S();
    s.queue.clear();
    s.current = nullptr;
    s.depth = 0;
}

}  // namespace engine
