#pragma once
// DragFromDPI: sets the UI event system's drag threshold from the screen density at its first frame, so a
// drag starts after about the same physical distance on every screen: dpi / 640 x 40 pixels, cut to a
// whole number (40 at 640 dpi, 10 at 160). eventSystem unset: the current event system; with none,
// nothing changes. Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventSystem.h"

class DragFromDPI : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::EventSystem> eventSystem;

    // The threshold in pixels for a screen of `dpi`.
    static int DragThresholdFor(float dpi);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
