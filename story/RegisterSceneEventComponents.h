#pragma once
// The scene event toolkit's component types and the operations scenes wire to them: event holders and
// selectors, timed and triggered events. Called from RegisterStoryComponents; safe to call again.
void RegisterSceneEventComponents();
