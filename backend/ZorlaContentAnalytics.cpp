/*
 * Measures play time frame by frame and assembles the start and finish events of a content scene.
 * Start notes the selected title, Update adds to SessionTime, and the two SendContent functions
 * add their own parameters before BasicParamters appends the shared ones and Send passes the event
 * on. The builders change the event they are given and return that same event, stopping early when
 * a source of data is absent.
 */
#include "backend/ZorlaContentAnalytics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "backend/AnalyticsMaster.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "media/AudioControllerClass.h"
#include "media/QXBackgroundAudio.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "story/InGameScreen.h"

namespace {

// Uses the enum value as an index into the name table. A value beyond the table gives an empty
// string instead of a read past its end.
std::string TypeName(BundleType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = engine::EnumNames<BundleType>::names;
    return index < std::size(names) ? std::string(names[index]) : std::string();
}

// The title's name, type and category: the first three parameters of both builders.
void AddTitle(AnalyticsEvent& e, const QX::CatalogBundle& bundle) {
    e.Add({"ContentName", bundle.displayName});
    e.Add({"ContentType", TypeName(bundle.ClassType())});
    e.Add({"category_name", bundle.customData.categoryName});
}

void LogCutShort(const AnalyticsEvent& e, std::string_view missing) {
    engine::Debug::LogFormat("Content analytics: \"{}\" sent without its remaining parameters ({})", e.Title, missing);
}

}  // namespace

AnalyticsEvent& ZorlaContentAnalytics::BasicParamters(AnalyticsEvent& e) {
    // Holds a shared pointer of its own, so the bundle stays alive until the builder returns even
    // if the selection changes.
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        LogCutShort(e, "no selected bundle");
        return e;
    }
    AddTitle(e, *bundle);
    InGameScreen* overlay = InGameScreen::instance.Get();
    // Stopping here leaves the three title parameters in place: a "content_finish" event then
    // carries four, its duration and those three.
    if (!overlay) {
        LogCutShort(e, "no in-story overlay");
        return e;
    }
    e.Add({"content_length", overlay->currentStoryDuration});
    e.Add({"sub_content_name", currentSubContentName});
    e.Add({"resume", true});
    e.Add({"Content Source", "Synopsis Scene"});
    return e;
}

AnalyticsEvent& ZorlaContentAnalytics::BasicParametersAudio(AnalyticsEvent& e) {
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        LogCutShort(e, "no selected bundle");
        return e;
    }
    AddTitle(e, *bundle);
    e.Add({"content_length", std::int32_t{QXBackgroundAudio::GetDuration()}});
    const std::int32_t index = bundle->customData.AudioEpisodeIndex;
    // The order matters: the sign is tested before the cast, which would turn -1 into a huge
    // number, and the entry is looked at only once the index is in range. With three items, 0 to 2
    // pass if the entry is set, while -1 and 3 stop the builder.
    if (index < 0 || static_cast<std::size_t>(index) >= bundle->items.size() || !bundle->items[index]) {
        LogCutShort(e, "episode index outside the item list");
        return e;
    }
    e.Add({"sub_content_name", bundle->items[index]->displayName});
    e.Add({"resume", AudioControllerClass::pauseBGAudio});
    return e;
}

void ZorlaContentAnalytics::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("SessionTime", SessionTime);
    visitor.Field("stopCountSesssion", stopCountSesssion);
}

void ZorlaContentAnalytics::Start() {
    // The second test also guarantees a selected bundle, which the display name below needs. Init
    // runs before the two assignments, so a variant cannot preset those fields there.
    if (!StoryManager::Instance() || !SelectedIsSceneContent()) return;
    Init();
    currentContentStartType = "Downloaded";
    currentSubContentName = DataControllerSynopsisScene::catalogBundle->displayName;
}

void ZorlaContentAnalytics::Update() {
    // Switching counting off keeps the total, and switching it on again continues from there.
    if (!stopCountSesssion) SessionTime += engine::Time::deltaTime();
}

bool ZorlaContentAnalytics::SelectedIsSceneContent() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return false;
    const BundleType type = bundle->ClassType();
    return type != BundleType::Audio && type != BundleType::Video;
}

bool ZorlaContentAnalytics::SelectedIsAudio() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio;
}

void ZorlaContentAnalytics::SendContentStarted() {
    AnalyticsEvent e("ContentStarted");
    // The returned reference is ignored, so an override must add to the event it was given. Its
    // parameters come first and are therefore present even when the basic builder stops early.
    AddContentStartedEventParamters(e);
    // The builder returns a reference to the local event, so this moves `e` itself; do not use it
    // afterwards.
    Send(std::move(BasicParamters(e)));
}

void ZorlaContentAnalytics::SendContentFinish() {
    AnalyticsEvent e("content_finish");
    e.Add({"Content Duration", SessionTime});
    Send(std::move(BasicParamters(e)));
}

void ZorlaContentAnalytics::Send(AnalyticsEvent e) {
    if (AnalyticsMaster* master = AnalyticsMaster::Instance()) master->TrackEvent(std::move(e), true);
}
