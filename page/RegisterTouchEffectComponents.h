#pragma once
// Registers the page components the child's finger works on directly (rubbing, scratching, painting, tracing,
// particles, paths, the magnifier, the colour wheel) and their scene-callable operations. Called from
// RegisterPageComponents; safe to call more than once.
void RegisterTouchEffectComponents();
