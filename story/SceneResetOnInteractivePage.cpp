/*
 * Ties the interactive-subscene event of a master found among the parents to this component's own
 * call list, from the first frame until destruction.
 */
#include "story/SceneResetOnInteractivePage.h"

#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kMasterTag = 1;
}

void SceneResetOnInteractivePage::Start() {
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>(true);
    if (!master) return;
    master_ = engine::Ref<StoryStepMaster>(master);
    const engine::Ref<SceneResetOnInteractivePage> self(this);
    // The callback holds a handle instead of this, so a call after destruction does nothing.
    // RemoveBound must be given the same owner and tag to end the binding.
    master->OnInteractiveSubscene.AddBound(this, kMasterTag, [self] {
        if (SceneResetOnInteractivePage* reset = self.Get()) reset->ResetScene();
    });
}

void SceneResetOnInteractivePage::OnDestroy() {
    if (StoryStepMaster* master = master_.Get()) master->OnInteractiveSubscene.RemoveBound(this, kMasterTag);
}

void SceneResetOnInteractivePage::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Events", Events);
}
