#pragma once
// StoryManager: the story model of the single-scene story menu, a Singleton component of the menu scene
// (found, never created: in the catalog front end there is none). For now it is only the component whose
// presence tells a content scene that it was opened from the story menu; the stories, categories, the
// catalog cache, downloads and the story scene's load and unload come with the story-menu work.
// - Main thread only.
#include "framework/Singleton.h"

class StoryManager : public Singleton<StoryManager> {
public:
    StoryManager() { OptOutOfFrameCalls(); }
};
