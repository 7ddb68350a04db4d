/*
 * Derives the drag threshold from the screen's dpi once, at start, preferring the assigned event
 * system over the current one.
 */
#include "framework/DragFromDPI.h"

#include "platform/render/Screen.h"

// The cast drops the fraction: 420 dpi gives 26.25, so 26 pixels.
int DragFromDPI::DragThresholdFor(float dpi) { return static_cast<int>(dpi / 640.0f * 40.0f); }

void DragFromDPI::Start() {
    engine::EventSystem* system = eventSystem.Get() ? eventSystem.Get() : engine::EventSystem::current();
    if (!system) return;
    system->SetPixelDragThreshold(DragThresholdFor(engine::Screen::dpi()));
}

void DragFromDPI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("eventSystem", eventSystem);
}
