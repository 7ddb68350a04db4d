/*
 * Finds the story step master above a part and hangs two handlers on its subscene events, which
 * switch interaction for the part and its children.
 */
#include "page/SubsceneGate.h"

#include <cstdint>

#include "framework/GenericExtMethod.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "story/StoryStepMaster.h"

namespace subscene_gate {

StoryStepMaster* Follow(engine::Component* part) {
    StoryStepMaster* master = part->GetComponentInParent<StoryStepMaster>(true);
    if (!master) return nullptr;
    // The handlers stay subscribed, so they hold a Ref and check it on each call instead of
    // keeping a raw pointer to the part.
    const engine::Ref<engine::Component> self(part);
    master->OnInteractiveSubscene.AddBound(part, 1, [self] {
        if (engine::Component* target = self.Get()) GenericExtMethod::SetInteractableInChildrens(target, true);
    });
    master->OnNarrationSubscene.AddBound(part, 2, [self] {
        if (engine::Component* target = self.Get()) GenericExtMethod::SetInteractableInChildrens(target, false);
    });
    return master;
}

}  // namespace subscene_gate
