#pragma once
// StoryScene_Audio: the root shell of a narrated audio story of the single-scene menu. The scene holds the
// story media player (AudioPlayer) and its background-audio manager; this shell adds nothing to the
// StoryScene base: the loaded story kept in `story`, the scene made active through the story manager,
// landscape while it is open, reading time, and the ways back (ReturnToSynopsis, ReturnToMenu, the device
// back key) that unload it. The player's end panel closes through OnLeaveScene.
// Main thread only.
#include "story/StoryScene.h"

class StoryScene_Audio : public StoryScene {
public:
    StoryScene_Audio() = default;
};
