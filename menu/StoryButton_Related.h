#pragma once
// StoryButton_Related: a recommended story's button on a story's end panel. It loads its cover at once
// (not waiting to become visible); a click unloads the running story scene first, then opens the
// recommended story's synopsis with "content_select" from "Recommendation Page" and raises OnComplete.
// - Main thread only.
#include "menu/StoryButton_Synopsis.h"
#include "platform/engine/CallList.h"

class StoryButton_Related : public StoryButton_Synopsis {
public:
    engine::CallList OnComplete{this};

    void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) override;
    void OnClick() override;
    void AfterUnloading();

    void Fields(engine::FieldVisitor& visitor) override;
};
