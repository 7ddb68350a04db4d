/*
 * Subscribes to three events of a puzzle at or below this object and forwards each to a
 * scene-wired call list of its own. Awake keeps the tokens that OnDestroy needs to unsubscribe.
 */
#include "minigames/JigsawPuzzleCallback.h"

#include "minigames/JigsawPuzzleScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void JigsawPuzzleCallback::Awake() {
    puzzle_ = GetComponentInChildren<JigsawPuzzleScene>(true);
    JigsawPuzzleScene* puzzle = puzzle_.Get();
    if (!puzzle) {
        engine::Debug::LogWarning("JigsawPuzzleCallback: no jigsaw puzzle on " + gameObject()->name() +
                                  " or its children");
        return;
    }
    // The handlers hold a Ref instead of a bare this, so an event raised after this object is gone
    // does nothing.
    engine::Ref<JigsawPuzzleCallback> self(this);
    init_ = puzzle->OnPuzzleInit.Add([self] {
        if (self) self->OnPuzzleInit.Invoke();
    });
    start_ = puzzle->OnPuzzleStart.Add([self] {
        if (self) self->OnPuzzleStart.Invoke();
    });
    solved_ = puzzle->OnPuzzleSolved.Add([self] {
        if (self) self->OnPuzzleComplete.Invoke();
    });
}

void JigsawPuzzleCallback::OnDestroy() {
    // The puzzle may have been destroyed first, or Awake may have found none; then there is
    // nothing to unsubscribe from.
    if (JigsawPuzzleScene* puzzle = puzzle_.Get()) {
        puzzle->OnPuzzleInit.Remove(init_);
        puzzle->OnPuzzleStart.Remove(start_);
        puzzle->OnPuzzleSolved.Remove(solved_);
    }
}

void JigsawPuzzleCallback::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("OnPuzzleInit", OnPuzzleInit);
    visitor.Field("OnPuzzleStart", OnPuzzleStart);
    visitor.Field("OnPuzzleComplete", OnPuzzleComplete);
}

void JigsawPuzzleCallback::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<JigsawPuzzleCallback>("Complete", &JigsawPuzzleCallback::Complete);
    (void)registered;
}
