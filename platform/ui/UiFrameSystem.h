#pragma once
// UiFrameSystem: the UI's per-frame work, in the LateUpdate phase (after scripts moved things, before the
// frame is drawn): root canvas sizes, safe areas, layout groups whose children changed, pending layout
// rebuilds, and graphic cross-fades.
//
// - Prepare() does the layout half on demand; the canvas pass calls it before drawing so a frame drawn
//   outside the loop (RenderSystem::DrawNow) is laid out too.
// - Due (SecondsUntilDue 0) while a cross-fade runs or a layout is pending; otherwise idle.
// - Reset() (Runtime::Reset) drops the fades and the layout queue. Added by RegisterUiComponents.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {

class Graphic;

class UiFrameSystem final : public FrameSystem {
public:
    static UiFrameSystem& Get();

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

    static void Prepare();
    // Starts stepping graphic's cross-fade each frame until it finishes.
    void AddFade(Graphic* graphic);
    void StepFades(float scaledDelta, float unscaledDelta);

private:
    UiFrameSystem() = default;

    std::vector<Ref<Graphic>> fades_;
};

}  // namespace engine
