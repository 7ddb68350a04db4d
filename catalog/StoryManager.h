#pragma once
// StoryManager: the story model of the single-scene story menu, a Singleton component of the menu scene
// "Zorla" (found, never created: in the catalog front end there is none, and content scenes test for it).
//
// - PlayFabManager fills it once per start-up: ClearStories, then AddStory for every catalog item, then
//   InitialiseStoryContent. An item with bundle item ids becomes a Story, one with container contents a
//   Category, any other a StoryContent (media item). A story item whose custom data cannot be read is
//   logged and skipped. A reload goes through ClearStories, so no story is listed twice.
// - When it comes alive it loads cachedStories from "cachedStories.json"; a missing file is created empty
//   at once; a file that does not read is logged and the cache starts empty in memory (the file is only
//   replaced by the next successful catalog load).
// - While any story downloads, every frame runs every story's download progress (Story::Update) on the
//   task scheduler; with none downloading nothing runs per frame, so an idle menu sleeps.
// - Opening and leaving a story: StartStory loads the story scene additively (from its scene bundle when
//   it has one); the scene calls OnStoryLoad; StartUnloadingScene brings the menu back on its Loading
//   screen and unloads the scene; IsAnySceneUnloading is true from the start of leaving until its
//   callback has run. Media downloads run as routines on this component.
// - Events without subscribers do nothing.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CachedStories.h"
#include "catalog/Category.h"
#include "catalog/Story.h"
#include "catalog/StoryContent.h"
#include "framework/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"
#include "platform/tasks/TaskHandle.h"

class StoryManager : public Singleton<StoryManager> {
public:
    using StoryList = std::vector<std::shared_ptr<Story>>;
    using ContentList = std::vector<std::shared_ptr<StoryContent>>;
    using CategoryList = std::vector<std::shared_ptr<Category>>;

    StoryManager() { OptOutOfFrameCalls(); }

    const StoryList& stories() const { return stories_; }
    void SetStories(StoryList value) { stories_ = std::move(value); }
    const ContentList& storyContent() const { return storyContent_; }
    void SetStoryContent(ContentList value) { storyContent_ = std::move(value); }
    const CategoryList& categories() const { return categories_; }
    void SetCategories(CategoryList value) { categories_ = std::move(value); }
    const std::shared_ptr<Story>& activeStory() const { return activeStory_; }
    void SetActiveStory(std::shared_ptr<Story> story) { activeStory_ = std::move(story); }
    const ContentList& storyMedia() const { return storyMedia_; }
    void SetStoryMedia(ContentList value) { storyMedia_ = std::move(value); }

    CachedStories cachedStories;
    std::shared_ptr<Story> selectedStory;
    int selectedTrackIndex = 0;
    bool IsAnySceneUnloading = false;
    engine::Event<std::shared_ptr<Story>> OnStoryLoaded;
    engine::Event<std::shared_ptr<Story>> OnStoryStartUnload;
    engine::Event<std::shared_ptr<Story>> OnStoryCompleted;

    void AddStory(const engine::CatalogItem& item);
    // Empties the stories, media items and categories (not the cache file); the selection stays.
    void ClearStories();
    // Categories by orderPriority, highest first; then every story attaches its media.
    void InitialiseStoryContent();
    std::shared_ptr<Story> GetStoryWithStoryID(const std::string& storyID) const;
    std::shared_ptr<StoryContent> GetStoryContent(const std::string& id) const;
    void SelectStory(std::shared_ptr<Story> story) { selectedStory = std::move(story); }
    // The play list of the selected story from this track on.
    void AddStoryMedia(const std::shared_ptr<StoryContent>& content);
    int GetTrackIndexFromStory() const { return selectedTrackIndex; }

    // Downloads the story's scene bundle without opening it.
    void LoadStoryData(std::shared_ptr<Story> story);
    void StartStory(std::shared_ptr<Story> story, bool unpack);
    void OnStoryLoad(engine::Scene scene);
    void StartUnloadingScene(std::function<void()> callback);
    void OnStoryComplete(std::shared_ptr<Story> story) { OnStoryCompleted.Invoke(std::move(story)); }
    // Starts the per-frame progress of the stories unless it runs (Story::Download calls it).
    void RunDownloadProgress();

    // Deletes these stories' downloads and their own cached bundles (their scene bundle and the
    // dependencies no other story's scene shares), then shows the Stories screen. Other stories' bundles stay.
    void ClearCacheSelected(const StoryList& selected);

protected:
    void Awake() override;

private:
    void LoadCache();
    bool AnyStoryDownloading() const;

    StoryList stories_;
    ContentList storyContent_;
    CategoryList categories_;
    std::shared_ptr<Story> activeStory_;
    ContentList storyMedia_;
    engine::TaskHandle progressTask_;
};
