#pragma once
// InternetChecker: whether the app really reaches the internet, not only whether the device has a
// network (a ZQD::Singleton; the loading scene provides it and keeps it across scene loads).
//
// - While registered (RegisterForInternetConnectivityCallbacks), it polls: one pass requests the
//   addresses in order and stops at the first that answers with a non-error status; the pass's result is
//   kept, OnInternetStatusUpdated(result) is raised when it differs from the last reported one, and the
//   next pass starts 1 s (scaled time) after the pass ended. Registering again restarts from the first
//   address; unregistering stops at once, even mid-request, and keeps the last result.
// - Each request uses TitleDataManager::InternetTimeOutSeconds truncated to whole seconds as its (real
//   time) time-out; anything below 1 s (or not a number) is raised to 1 s, never "no time-out".
// - The addresses come from a setting: SetDefaultUrlsToPing, which the app sets at start-up before any
//   checker wakes. The built-in list is two well-known public home pages. A checker takes the list when
//   it first runs; a poll takes it when it starts.
// - IsInternetAvailable() is false without a shared instance, true with one that has never polled. Both
//   the result and the last reported value start true, so a device that starts offline reports false
//   once, at the end of the first pass.
// - Destroying the shared instance drops every subscriber of OnInternetStatusUpdated. Its destroy handler
//   replaces the singleton base's.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

class InternetChecker : public ZQD::Singleton<InternetChecker> {
public:
    struct ConnectivityCheckData {
        std::vector<std::string> urlsToPing;  // absolute addresses, requested in this order
    };

    // Raised with the new availability when it has changed, while a component is registered.
    static inline engine::Event<bool> OnInternetStatusUpdated;

    // The platform's reachability, no request made: 0 none, 1 carrier data, 2 local network.
    static int InternetReachability();
    static bool IsInternetAvailable();
    // Need the shared instance; without one they log an error (register) or do nothing (unregister).
    static void RegisterForInternetConnectivityCallbacks();
    static void UnRegisterForInternetConnectivityCallbacks();

    const std::vector<std::string>& GetUrlsToPing() const { return checkData.urlsToPing; }
    void OnFetchedRemoteConfig() {}

    // The address list every checker starts with.
    static void SetDefaultUrlsToPing(std::vector<std::string> urls);
    static const std::vector<std::string>& DefaultUrlsToPing();
    static std::vector<std::string> BuiltInUrlsToPing();

    // TitleDataManager::InternetTimeOutSeconds as a request's whole-second time-out, at least 1.
    static int PingTimeoutSeconds();

    // The built-in addresses again and no subscribers (tests).
    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void AssignCheckData();
    engine::Routine CheckInternet();
    engine::Routine CheckPing(std::string url);
    bool IsSharedInstance();

    std::shared_ptr<engine::Coroutine> connectivityRoutine;
    bool isInternetAvailable = true;
    bool wasInternetAvailable = true;
    ConnectivityCheckData checkData;
    bool checkDataAssigned_ = false;
    bool canFireEvents = false;
};

inline const engine::ResetRegistration registerInternetCheckerReset{engine::ResetStage::AppManagers, "InternetChecker",
                                                                    &InternetChecker::ResetForTests};
