/*
 * Turns the story's subscene events into collider switches. Start subscribes one callback for each
 * kind of subscene, and OnDestroy withdraws both, using this component as the owner key.
 */
#include "page/AutoInteractionEnabler.h"

#include <cstdint>

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kInteractive = 1;
constexpr std::uintptr_t kNarration = 2;
}  // namespace

void AutoInteractionEnabler::Start() {
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>();
    if (!master) {
        engine::Debug::LogWarning(fmt::format(
            "AutoInteractionEnabler on {}: no StoryStepMaster on it or above it; its colliders are never switched",
            gameObject()->Path()));
        return;
    }
    // Kept so that OnDestroy can reach the same master. Start switches nothing itself: the
    // colliders keep their state until the next subscene event.
    master_ = engine::Ref<StoryStepMaster>(master);
    const engine::Ref<AutoInteractionEnabler> self(this);
    master->OnInteractiveSubscene.AddBound(this, kInteractive, [self] {
        if (AutoInteractionEnabler* enabler = self.Get()) GenericExtMethod::SetInteractableInChildrens(enabler, true);
    });
    master->OnNarrationSubscene.AddBound(this, kNarration, [self] {
        if (AutoInteractionEnabler* enabler = self.Get()) GenericExtMethod::SetInteractableInChildrens(enabler, false);
    });
}

void AutoInteractionEnabler::OnDestroy() {
    // Empty when Start found no master or never ran, or when the master was destroyed first; then
    // there is nothing to unbind.
    if (StoryStepMaster* master = master_.Get()) {
        master->OnInteractiveSubscene.RemoveAllBound(this);
        master->OnNarrationSubscene.RemoveAllBound(this);
    }
}
