#pragma once
// Registers the story runtime's animation components, camera timelines, overlap trigger and story UI
// utilities, and the operations scenes wire to them (RegisterStoryComponents calls it).
void RegisterSceneAnimationComponents();
