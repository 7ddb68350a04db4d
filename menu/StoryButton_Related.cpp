/*
 * Leaves a running story scene for a recommended story's synopsis. A click has the story model
 * unload the scene and continues in AfterUnloading from the callback, or calls it directly when
 * there is no model. AfterUnloading reports the selection, marks the visit as a recommendation,
 * requests the synopsis and raises OnComplete last.
 */
#include "menu/StoryButton_Related.h"

#include <exception>
#include <stdexcept>

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Image.h"

namespace {
// The && chain registers AfterUnloading only if registering OnClick returned true.
const bool registered =
    engine::MethodRegistry::Register<StoryButton_Related>("OnClick", &StoryButton_Related::OnClick) &&
    engine::MethodRegistry::Register<StoryButton_Related>("AfterUnloading", &StoryButton_Related::AfterUnloading);
}  // namespace

void StoryButton_Related::Fields(engine::FieldVisitor& visitor) {
    StoryButton_Synopsis::Fields(visitor);
    visitor.Field("OnComplete", OnComplete);
}

void StoryButton_Related::Initialise(std::shared_ptr<Story> newStory, std::string newCategoryName) {
    (void)registered;
    StoryButton_Synopsis::Initialise(std::move(newStory), std::move(newCategoryName));
    const engine::Image* thumbnail = storyThumbnail.Get();
    // The base has just copied the story's stored cover into the thumbnail, so an empty sprite
    // means there is none to reuse and it must be loaded.
    if (story && !(thumbnail && thumbnail->sprite())) LoadIcon();
}

void StoryButton_Related::OnClick() {
    // The callback holds a Ref instead of this: if the button is gone when unloading ends, Get
    // returns null and neither the navigation nor OnComplete runs.
    engine::Ref<StoryButton_Related> self(this);
    if (StoryManager* model = StoryManager::Instance()) {
        model->StartUnloadingScene([self] {
            if (StoryButton_Related* button = self.Get()) button->AfterUnloading();
        });
        return;
    }
    engine::Debug::LogWarning("StoryButton_Related: no story model; opening the synopsis at once");
    AfterUnloading();
}

void StoryButton_Related::AfterUnloading() {
    // Reporting is kept apart from navigation: a missing bundle, or another standard exception
    // while the event is built, is logged and the synopsis still opens.
    try {
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        if (!bundle) throw std::runtime_error("no title is selected");
        AnalyticsEvent event("content_select");
        event.Add({"category_name", bundle->customData.categoryName})
            .Add({"content_type",
                  std::string(engine::EnumNames<BundleType>::names[static_cast<std::size_t>(bundle->ClassType())])})
            .Add({"content_title", bundle->displayName})
            .Add({"content_source", std::string("Recommendation Page")});
        if (AnalyticsMaster* master = AnalyticsMaster::Instance()) master->TrackEvent(std::move(event), true);
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string("StoryButton_Related: no content_select sent: ") + error.what());
    }
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
        // An ordinary cover click in the base class does the opposite: it stores its own category
        // and sets fromRecommendation to false.
        analytics->currentCategoryName.clear();
        analytics->fromRecommendation = true;
    }
    if (ZorlaManager* app = ZorlaManager::Instance()) app->ReturnToSynopsis();
    if (ScreenManager* router = ScreenManager::Instance()) router->ShowSynopsisScreen(story);
    OnComplete.Invoke();
}
