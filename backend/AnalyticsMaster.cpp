#include "backend/AnalyticsMaster.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <variant>

#include "backend/LoginManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/services/AnalyticsClient.h"

namespace {

constexpr std::uintptr_t kFetchEventTag = 0x414d;  // this component's entry on the account fetch event

AnalyticsEvent::Parameter ParameterFrom(const std::string& key, const engine::AnalyticsValue& value) {
    return std::visit(
        [&](const auto& held) -> AnalyticsEvent::Parameter {
            using V = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<V, std::vector<std::string>>)
                return {key, std::any(held)};
            else
                return {key, held};
        },
        value.storage());
}

// The story menu's backend connection once it has logged in: that front end loads no account record, so
// its login stands for the account being known.
const PlayFabManager* StoryMenuLogin() {
    const PlayFabManager* backend = PlayFabManager::Instance();
    return backend && backend->loggedIn ? backend : nullptr;
}

}  // namespace

void AnalyticsMaster::Awake() {
    // Made when the component wakes rather than at its first frame: an event tracked right after the
    // first Instance() call would otherwise be dropped instead of held for the account.
    if (!_queueAnalyticEvents) _queueAnalyticEvents.emplace();
    PlayerDataManager::dataFetechStatusAction.AddBound(this, kFetchEventTag,
                                                       [self = engine::Ref<AnalyticsMaster>(this)](bool fetched) {
                                                           if (AnalyticsMaster* alive = self.Get(); alive && fetched)
                                                               alive->GetQueuedEvents();
                                                       });
}

void AnalyticsMaster::OnDestroy() {
    PlayerDataManager::dataFetechStatusAction.RemoveBound(this, kFetchEventTag);
    // The type is closed from now on, so nothing could flush what is still held.
    _queueAnalyticEvents.reset();
    SelfCreationSingleton<AnalyticsMaster>::OnDestroy();
}

void AnalyticsMaster::ResetForTests() {
    _queueAnalyticEvents.reset();
    applicationIsQuitting = false;
}

void AnalyticsMaster::TrackEvent(const std::shared_ptr<AnalyticsEvent>& e, bool canBeIncludedInQueue) {
    Process(e, canBeIncludedInQueue);
}

void AnalyticsMaster::TrackEvent(AnalyticsEvent e, bool canBeIncludedInQueue) {
    Process(std::make_shared<AnalyticsEvent>(std::move(e)), canBeIncludedInQueue);
}

void AnalyticsMaster::TrackEvent(const std::string& name, const engine::AnalyticsProperties& properties,
                                 bool canBeIncludedInQueue) {
    auto e = std::make_shared<AnalyticsEvent>(name);
    for (const auto& [key, value] : properties) e->Add(ParameterFrom(key, value));
    Process(e, canBeIncludedInQueue);
}

void AnalyticsMaster::Process(const std::shared_ptr<AnalyticsEvent>& e, bool canBeIncludedInQueue) {
    try {
        if (!e || InternetChecker::InternetReachability() == 0) return;

        const PlayFabManager* storyMenu = StoryMenuLogin();
        if (canBeIncludedInQueue && !PlayerDataManager::PlayerAccountInfo && !storyMenu) {
            // Before the queue exists (the component has not woken) the event is lost.
            if (!_queueAnalyticEvents) return;
            auto& queue = *_queueAnalyticEvents;
            if (std::find(queue.begin(), queue.end(), e) == queue.end()) queue.push_back(e);
            return;
        }

        // Held events wait for the flush (GetQueuedEvents), even when this one goes out before them.
        if (LoginManager* login = LoginManager::SharedManager()) e->Add({"user_logged_in", login->IsLoggedIn()});
        if (const auto& id = DataControllerSynopsisScene::playFabID; id && !id->empty())
            e->Add({"play_fab_id", *id});
        else if (storyMenu && !storyMenu->PlayFabId.empty())
            e->Add({"play_fab_id", storyMenu->PlayFabId});
        if (const auto& account = PlayerDataManager::PlayerAccountInfo;
            account && account->email && !account->email->empty())
            e->Add({"Email", *account->email});
        else if (storyMenu && storyMenu->IsUserLoggedIn())
            e->Add({"Email", engine::Preferences::GetString(PlayFabManager::USER_EMAIL_KEY)});

        engine::AnalyticsClient& client = engine::AnalyticsClient::Default();
        if (!e->Paramters.empty())
            client.Track(e->Title, MixPanelParamters(e->Paramters));
        else if (!e->Title.empty())
            client.Track(e->Title);
    } catch (const std::exception& error) {
        // Analytics never disturbs the caller: the event is lost.
        engine::Debug::LogWarning(std::string("AnalyticsMaster: event lost: ") + error.what());
    } catch (...) {
        engine::Debug::LogWarning("AnalyticsMaster: event lost");
    }
}

void AnalyticsMaster::GetQueuedEvents() {
    if (!_queueAnalyticEvents || flushing_) return;
    flushing_ = true;
    // Only the events waiting now: one held back again goes to the end and waits for the next flush.
    std::size_t count = _queueAnalyticEvents->size();
    while (count-- > 0 && _queueAnalyticEvents && !_queueAnalyticEvents->empty()) {
        std::shared_ptr<AnalyticsEvent> e = std::move(_queueAnalyticEvents->front());
        _queueAnalyticEvents->pop_front();
        Process(e, true);
    }
    flushing_ = false;
}

engine::AnalyticsProperties AnalyticsMaster::MixPanelParamters(
    const std::vector<AnalyticsEvent::Parameter>& parameters) {
    engine::AnalyticsProperties properties;
    for (const auto& parameter : parameters) parameter.ToMixPanel(properties);
    return properties;
}

std::map<std::string, std::any> AnalyticsMaster::DictParamters(
    const std::vector<AnalyticsEvent::Parameter>& parameters) {
    std::map<std::string, std::any> dictionary;
    for (const auto& parameter : parameters) {
        std::any value = parameter.Value.has_value() ? parameter.Value : std::any(std::string("null"));
        if (!dictionary.emplace(parameter.Key, std::move(value)).second) return {};
    }
    return dictionary;
}

void AnalyticsMaster::TrackLifeCycle(const char* title, const char* closeType) {
    TrackEvent(AnalyticsEvent(title).Add({"close_type", closeType}), true);
}

void AnalyticsMaster::OnApplicationPause(bool paused) {
    if (paused) TrackLifeCycle("app_close", "BackGround");
}

void AnalyticsMaster::OnApplicationFocus(bool focused) {
    if (focused) TrackLifeCycle("app_resume", "BackGround");
}

void AnalyticsMaster::OnApplicationQuit() { TrackLifeCycle("app_close", "Terminate"); }

void AnalyticsMaster::OnDisable() {
    TrackLifeCycle("app_close", "Terminate");
    if (OnDisabled) OnDisabled();
}
