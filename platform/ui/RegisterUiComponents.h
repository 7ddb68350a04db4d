#pragma once
// Registers the UI's component types with ComponentRegistry, adds the canvas pass to RenderSystem
// (order 0, after the world renderers) and the UI frame system (layout, canvas sizes, cross-fades) to the
// Runtime. The app calls it at start-up, tests in SetUp. Safe to call more than once.
namespace engine {

void RegisterUiComponents();

}  // namespace engine
