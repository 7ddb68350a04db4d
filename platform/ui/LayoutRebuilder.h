#pragma once
// LayoutRebuilder: queues and runs layout rebuilds.
//
// - MarkLayoutForRebuild(rect) finds the layout root for rect — the top-most ancestor reached through an
//   unbroken chain of parents with enabled layout groups (or rect itself when it has a layout controller)
//   — and queues it. Marking is cheap and idempotent; rect nullptr or without any controller is ignored.
// - Pending rebuilds run once per frame before drawing (the UI's LateUpdate-phase system, and again in the
//   canvas pass for anything marked later), shallower roots first. Marks made by the rebuild of a root
//   for that same root are dropped (its own passes already cover them), so layouts settle without
//   rebuilding every frame.
// - ForceRebuildLayoutImmediate(rect) runs the four passes on rect's subtree now (rect itself is the root,
//   whatever its parents are), for code that must read laid-out sizes at once.
// - Marking requests a redraw (and so a frame). Main thread only.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Runs every pending rebuild (roots queued while running are done in the same call).
    static void RebuildPending();
    static bool HasPending();
    static bool IsRebuilding();
    // Drops the queue (between tests).
    static void Reset();
};

}  // namespace engine
