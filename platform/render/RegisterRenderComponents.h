#pragma once
// Registers this library's component types (Camera, SpriteRenderer, SpriteMask) with ComponentRegistry
// and its asset loaders with Resources (".atlas.json" atlases, then ".png", ".jpg", ".jpeg" images).
// The app calls it at start-up, tests in SetUp. Safe to call more than once.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
