#pragma once
// AnalyticsMaster: where every product-analytics event of the app goes (a SelfCreationSingleton: its host
// object is made on the first Instance() call and kept across scene loads; once it has been destroyed,
// Instance() answers nothing and no more events are sent).
//
// TrackEvent(e, canBeIncludedInQueue) is the calling contract of the whole app. It returns at once, never
// fails towards the caller and never throws:
// 1. dropped (not queued) when e is absent or the platform reports no reachability
//    (InternetChecker::InternetReachability() == 0);
// 2. held back when queueing is allowed and the account is not known yet: no account record is loaded
//    (PlayerDataManager::PlayerAccountInfo is null) and the story menu's backend connection
//    (PlayFabManager, which loads no account record) has not logged in; appended to the queue unless that
//    same event object is already in it;
// 3. otherwise the account parameters are appended TO THE EVENT ITSELF, in this order: "user_logged_in"
//    (Bool, only while LoginManager's shared instance is alive), "play_fab_id"
//    (DataControllerSynopsisScene::playFabID when non-empty, else the story-menu login's PlayFabId when
//    non-empty), "Email" (the account record's e-mail when non-empty, else the story menu's stored
//    e-mail account when there is one); then it goes to the analytics client
//    (engine::AnalyticsClient::Default()) with MixPanelParamters(Paramters), or without properties when it
//    has no parameters and a Title.
//
// The queue:
// - It exists from the moment the component wakes (inside the first Instance() call) until the component
//   is destroyed, so events tracked in the first frame are held, not lost.
// - It is flushed (GetQueuedEvents) only when asked: by the login screen after its account fetch, and
//   when the account store reports a completed fetch (PlayerDataManager::dataFetechStatusAction(true)),
//   which is the same moment, and in the story menu at each login of PlayFabManager (ProcessLogin). An event sent at once in between (the account record exists) does not
//   flush it, so it may go out before older held ones. A flush takes the events queued when it starts,
//   oldest first, each through the steps above with the account parameters of that moment; one still
//   held goes back to the end and is not retried in the same flush.
//
// App life cycle (each tracked on this component with queueing allowed): pause -> "app_close" with
// "close_type" = "BackGround"; focus gained -> "app_resume" with "close_type" = "BackGround"; quit and
// disable (also at shutdown) -> "app_close" with "close_type" = "Terminate", the disable then calls
// OnDisabled. Unpausing and losing focus send nothing.
//
// Main thread only.
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "framework/SelfCreationSingleton.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/services/AnalyticsValue.h"

class AnalyticsMaster : public SelfCreationSingleton<AnalyticsMaster> {
public:
    AnalyticsMaster() { OptOutOfFrameCalls(); }

    void TrackEvent(const std::shared_ptr<AnalyticsEvent>& e, bool canBeIncludedInQueue);
    // A new event object per call (the usual case): `TrackEvent(AnalyticsEvent("x").Add({"k", v}), true)`.
    void TrackEvent(AnalyticsEvent e, bool canBeIncludedInQueue);
    // An event from a property map: each property becomes a parameter, in name order (whole numbers as
    // Long, real numbers as Double; a list is sent as an empty text). Same rules as above.
    void TrackEvent(const std::string& name, const engine::AnalyticsProperties& properties, bool canBeIncludedInQueue);

    // Flushes the queue (see the header comment). Without a queue it sends nothing.
    void GetQueuedEvents();

    // A property object filled by ToMixPanel of every parameter in order; empty for an empty list.
    static engine::AnalyticsProperties MixPanelParamters(const std::vector<AnalyticsEvent::Parameter>& parameters);
    // Every parameter by key with its value (the text "null" for none); a duplicate key gives an empty map.
    static std::map<std::string, std::any> DictParamters(const std::vector<AnalyticsEvent::Parameter>& parameters);

    void Init() {}

    // Called after the terminate event when the component is disabled.
    std::function<void()> OnDisabled = [] {};

    // Held-back events, first in first out; absent until the component wakes and after it is destroyed.
    static inline std::optional<std::deque<std::shared_ptr<AnalyticsEvent>>> _queueAnalyticEvents;

    static std::size_t QueuedCount() { return _queueAnalyticEvents ? _queueAnalyticEvents->size() : 0; }
    // No queue, the type open again (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // Steps 1-4 for one event.
    void Process(const std::shared_ptr<AnalyticsEvent>& e, bool canBeIncludedInQueue);
    void TrackLifeCycle(const char* title, const char* closeType);

    bool flushing_ = false;
};

inline const engine::ResetRegistration registerAnalyticsMasterReset{engine::ResetStage::AppManagers, "AnalyticsMaster",
                                                                    &AnalyticsMaster::ResetForTests};
