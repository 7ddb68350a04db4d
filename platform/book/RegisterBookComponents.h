#pragma once
// The page-curl book's component types, registered by name for scene data.
namespace engine {

void RegisterBookComponents();

}  // namespace engine
