/*
 * Does the UI's work in each LateUpdate: it steps the cross-fades, then brings canvas sizes, safe
 * areas and layout up to date through Prepare. fades_ holds the graphics still fading and,
 * together with the pending layout queue, makes the system due at once. Prepare is static and
 * leaves the fades alone, so an extra call before a draw doesn't advance them.
 */
#include "platform/ui/UiFrameSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/SafeArea.h"

namespace engine {

UiFrameSystem& UiFrameSystem::Get() {
    static UiFrameSystem system;
    return system;
}

void UiFrameSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::LateUpdate) return;
    // Fades step first, so layout work queued by a fade's handler is rebuilt in the same phase.
    StepFades(Time::deltaTime(), Time::unscaledDeltaTime());
    Prepare();
}

double UiFrameSystem::SecondsUntilDue() const {
    if (!fades_.empty() || LayoutRebuilder::HasPending()) return 0.0;
    return FrameSystem::SecondsUntilDue();
}

void UiFrameSystem::Reset() {
    fades_.clear();
    LayoutRebuilder::Reset();
}

void UiFrameSystem::Prepare() {
    // Copies: the steps below may enable or disable components, which edits the registries.
    const auto canvases = Canvas::ActiveCanvases();
    for (Canvas* canvas : canvases)
        if (canvas->IsAlive()) canvas->UpdateRootRect();
    const auto safeAreas = SafeArea::ActiveSafeAreas();
    for (SafeArea* area : safeAreas)
        if (area->IsAlive()) area->RefreshIfChanged();
    const auto groups = LayoutGroup::ActiveGroups();
    for (LayoutGroup* group : groups)
        if (group->IsAlive()) group->CheckChildrenChanged();
    // Runs last to pick up the rebuilds that the steps above have queued.
    LayoutRebuilder::RebuildPending();
}

void UiFrameSystem::AddFade(Graphic* graphic) {
    // A second entry would step the graphic twice per frame and run its fade at double speed.
    for (const Ref<Graphic>& fade : fades_)
        if (fade.Get() == graphic) return;
    fades_.emplace_back(graphic);
    Runtime::Get().RequestFrame();
}

void UiFrameSystem::StepFades(float scaledDelta, float unscaledDelta) {
    if (fades_.empty()) return;
    // Walks a copy, because a handler that calls AddFade may reallocate fades_.
    auto fades = fades_;
    std::vector<Ref<Graphic>> running;
    for (Ref<Graphic>& fade : fades) {
        Graphic* graphic = fade.Get();
        if (graphic && graphic->StepCrossFade(scaledDelta, unscaledDelta)) running.push_back(fade);
    }
    // Fades added while stepping (a handler starting another) are kept too.
    for (const Ref<Graphic>& fade : fades_)
        if (fade && std::find(fades.begin(), fades.end(), fade) == fades.end()) running.push_back(fade);
    fades_ = std::move(running);
}

}  // namespace engine
