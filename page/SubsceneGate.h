#pragma once
// Switching a page part's colliders with its story step master: on in interactive subscenes, off in narrated
// ones. One helper for every part that gates itself this way; the subscriptions are never removed (the master
// lives as long as the scene).
namespace engine {
class Component;
}
class StoryStepMaster;

namespace subscene_gate {
// The nearest StoryStepMaster above `part` (nullptr without one, which leaves the colliders as they are).
StoryStepMaster* Follow(engine::Component* part);
}  // namespace subscene_gate
