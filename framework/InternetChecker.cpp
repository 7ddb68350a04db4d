#include "framework/InternetChecker.h"

#include <cmath>
#include <limits>

#include "backend/TitleDataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"

namespace {

constexpr float kSecondsBetweenPasses = 1.0f;

std::vector<std::string>& DefaultUrls() {
    static std::vector<std::string> urls = InternetChecker::BuiltInUrlsToPing();
    return urls;
}

}  // namespace

std::vector<std::string> InternetChecker::BuiltInUrlsToPing() {
    return {"https://www.google.com/", "https://www.wikipedia.org/"};
}

void InternetChecker::SetDefaultUrlsToPing(std::vector<std::string> urls) { DefaultUrls() = std::move(urls); }

const std::vector<std::string>& InternetChecker::DefaultUrlsToPing() { return DefaultUrls(); }

int InternetChecker::PingTimeoutSeconds() {
    const float seconds = TitleDataManager::InternetTimeOutSeconds;
    // NOTE: a request time-out of 0 means "wait for ever", so a NaN, a negative value or anything below a
    // second is raised to one second: a probe that never times out would stall every later pass.
    if (!(seconds >= 1.0f)) return 1;
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

int InternetChecker::InternetReachability() { return static_cast<int>(engine::Application::InternetReachability()); }

bool InternetChecker::IsInternetAvailable() {
    InternetChecker* checker = Instance();
    return checker && checker->isInternetAvailable;
}

void InternetChecker::RegisterForInternetConnectivityCallbacks() {
    InternetChecker* checker = Instance();
    if (!checker) {
        engine::Debug::LogError("InternetChecker: no InternetChecker in the scene, so connectivity is not polled");
        return;
    }
    if (checker->connectivityRoutine) checker->StopCoroutine(checker->connectivityRoutine);
    checker->connectivityRoutine.reset();
    checker->canFireEvents = true;
    // Registering before the checker's first frame must still poll the configured addresses.
    if (!checker->checkDataAssigned_) checker->AssignCheckData();
    checker->connectivityRoutine = checker->StartCoroutine(checker->CheckInternet());
}

void InternetChecker::UnRegisterForInternetConnectivityCallbacks() {
    InternetChecker* checker = Instance();
    if (!checker) return;
    checker->canFireEvents = false;
    if (checker->connectivityRoutine) {
        checker->StopCoroutine(checker->connectivityRoutine);
        checker->connectivityRoutine.reset();
    }
}

void InternetChecker::AssignCheckData() {
    checkData = ConnectivityCheckData{DefaultUrlsToPing()};
    checkDataAssigned_ = true;
}

void InternetChecker::Start() { AssignCheckData(); }

engine::Routine InternetChecker::CheckInternet() {
    const std::vector<std::string> urls = checkData.urlsToPing;
    for (;;) {
        for (const std::string& url : urls) {
            co_await CheckPing(url);
            if (isInternetAvailable) break;
        }
        const bool changed = isInternetAvailable != wasInternetAvailable;
        wasInternetAvailable = isInternetAvailable;
        // Raised last: a handler may unregister (stopping this routine) or destroy the checker.
        if (changed && canFireEvents && !OnInternetStatusUpdated.Empty())
            OnInternetStatusUpdated.Invoke(isInternetAvailable);
        co_await engine::WaitForSeconds(kSecondsBetweenPasses);
    }
}

engine::Routine InternetChecker::CheckPing(std::string url) {
    // Held by this frame only: stopping the poll destroys the frame, which aborts the request.
    auto request = engine::WebRequest::Get(std::move(url));
    request->SetTimeout(PingTimeoutSeconds());
    co_await request->SendWebRequest(this);
    isInternetAvailable = request->result() == engine::WebRequest::Result::Success;
}

bool InternetChecker::IsSharedInstance() { return isInitialized() && Instance() == this; }

void InternetChecker::OnDestroy() {
    if (IsSharedInstance()) OnInternetStatusUpdated.Clear();
}

void InternetChecker::ResetForTests() {
    OnInternetStatusUpdated.Clear();
    DefaultUrls() = BuiltInUrlsToPing();
}
