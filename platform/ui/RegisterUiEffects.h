#pragma once
// The UI effects' component types (shine, translucent blur, underlined link label, looped scroll view),
// registered by name for scene data.
namespace engine {

void RegisterUiEffects();

}  // namespace engine
