#pragma once
// StoryScene_BookCurl: the page-curl picture-book scene of a content scene. For now it carries only the two
// events its listeners subscribe to; the book itself (papers, flips, the end panel) comes with the story
// runtime.
// - OnContentFinish: raised when the reader completes the flip onto the last paper.
// - OnContentReplay: raised when the end panel's replay action has reloaded the book at page 1.
// - Instance events: a listener subscribes on this component and must unsubscribe before it goes away
//   while the book lives on. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryScene_BookCurl : public engine::ScriptBehaviour {
public:
    StoryScene_BookCurl() { OptOutOfFrameCalls(); }

    engine::Event<> OnContentFinish;
    engine::Event<> OnContentReplay;
};
