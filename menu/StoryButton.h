#pragma once
// StoryButton: the base of every story button of the story menu: the story it stands for, the story's
// catalog item and the name of the row's category ("" outside a row). OnClick is bound in the scene.
#include <memory>
#include <string>

#include "catalog/Story.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/services/BackendDataRecords.h"

class StoryButton : public engine::ScriptBehaviour {
public:
    std::shared_ptr<Story> story;
    engine::CatalogItem item;
    std::string categoryName;

    virtual void OnClick() = 0;
    virtual void Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
        story = std::move(newStory);
        item = story ? story->catalogItem : engine::CatalogItem{};
        categoryName = std::move(newCategoryName);
    }
    const std::shared_ptr<Story>& GetStory() const { return story; }

protected:
    StoryButton() = default;
};
