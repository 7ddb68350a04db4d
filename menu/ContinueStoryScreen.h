#pragma once
// ContinueStoryScreen: the story menu's "continue or start again" overlay over the synopsis page. The
// router opens it (ScreenManager::ShowContinuePopup) and then hands it the story it asks about; the
// overlay's own answers are the synopsis page's work.
#include <memory>

#include "platform/engine/ScriptBehaviour.h"

class Story;

class ContinueStoryScreen : public engine::ScriptBehaviour {
public:
    ContinueStoryScreen() { OptOutOfFrameCalls(); }

    std::shared_ptr<Story> story;
};
