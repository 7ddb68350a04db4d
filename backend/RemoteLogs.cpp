/*
 * Ships main-thread log lines to a remote log service as web forms. The log hook calls HandleLog,
 * which filters the line, builds its form at once and queues it; a task posted to the main thread
 * then starts Pump, which sends queued forms within a rate allowance, one SendData routine per
 * line. Service settings and secrets are static, shared by every instance and usable before one
 * exists. The queue, allowance and drop count belong to the component. Lines that find the queue
 * full are counted and reported once in a local warning.
 */
#include "backend/RemoteLogs.h"

#include <execinfo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "backend/PlayFabManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/Url.h"

namespace {

struct ServiceSettings {
    std::string host;
    std::string token;
    std::string tag;
};

ServiceSettings& Service() {
    static ServiceSettings settings;
    return settings;
}

std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

// 8-4-4-4-12 hexadecimal digits.
bool IsUuidText(const std::string& text) {
    // 32 digits and 4 dashes make 36 characters; the dashes sit at 8, 13, 18 and 23.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string Trimmed(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative char values, which bytes
    // of UTF-8 text can be.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    while (!text.empty() && !notSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && !notSpace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

// ---- settings ----

engine::Status RemoteLogs::SetServiceSettings(std::string host, std::string token, std::string tag) {
    // The checks run on local copies, so a rejected call leaves the earlier settings in force.
    host = Trimmed(std::move(host));
    token = Trimmed(std::move(token));
    tag = Trimmed(std::move(tag));
    if (host.empty()) return engine::Error("RemoteLogs: the log service host is empty");
    if (!IsUuidText(token)) return engine::Error("RemoteLogs: the log service token is not a UUID text");
    if (tag.empty()) return engine::Error("RemoteLogs: the log tag is empty");
    // A bare host gets https. Trailing slashes then go, because InputEndpoint adds its own before
    // "inputs".
    if (engine::Url::Scheme(host).empty()) host = "https://" + host;
    while (host.ends_with('/')) host.pop_back();
    Service() = ServiceSettings{std::move(host), std::move(token), std::move(tag)};
    return engine::Ok();
}

void RemoteLogs::ClearServiceSettings() { Service() = ServiceSettings{}; }

// The token alone is enough to test: settings are stored only when host, token and tag have all
// passed their checks, and are cleared together.
bool RemoteLogs::HasServiceSettings() { return !Service().token.empty(); }

std::string RemoteLogs::InputEndpoint() {
    const ServiceSettings& service = Service();
    if (service.token.empty()) return {};
    // Only the tag is free text and needs escaping; the token is hexadecimal digits and dashes.
    return service.host + "/inputs/" + service.token + "/tag/" + engine::Url::Escape(service.tag);
}

void RemoteLogs::AddSecret(std::string secret) {
    // An empty text is found in every string, so keeping one would make MayShip refuse every line.
    if (secret.empty()) return;
    std::vector<std::string>& secrets = Secrets();
    // Registered again on every remote-configuration read: kept once.
    if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end()) return;
    secrets.push_back(std::move(secret));
}

// Decides whether a line may leave the device. A match in either the message or the stack trace
// holds back the whole line; nothing is masked and sent.
bool RemoteLogs::MayShip(const std::string& logString, const std::string& stackTrace) {
    if (logString.empty()) return false;
    const auto carries = [&](const std::string& secret) {
        return logString.find(secret) != std::string::npos || stackTrace.find(secret) != std::string::npos;
    };
    if (const std::string& token = Service().token; !token.empty() && carries(token)) return false;
    // A line about the log endpoint itself (the web layer's failure line names it with the token masked)
    // is never shipped: while the service is down that would post, fail and log again without end.
    if (HasServiceSettings() && carries(engine::Url::ForLog(InputEndpoint()))) return false;
    for (const std::string& secret : Secrets())
        if (carries(secret)) return false;
    return true;
}

void RemoteLogs::ResetForTests() {
    ClearServiceSettings();
    Secrets().clear();
}

// ---- the form ----

std::string RemoteLogs::CurrentStackTrace() {
    try {
        void* frames[64];
        const int count = backtrace(frames, 64);
        if (count <= 0) return "try-catch block Exception the call stack could not be read";
        // backtrace_symbols returns one malloc block holding the pointers and their texts, so a
        // single free releases everything.
        std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
        if (!symbols) return "try-catch block Exception the call stack could not be read";
        std::string text;
        // Frame 0 is this function.
        for (int i = 1; i < count; ++i) {
            text += symbols.get()[i];
            text += '\n';
        }
        return text;
    } catch (const std::exception& error) {
        return std::string("try-catch block Exception ") + error.what();
    }
}

// Runs inside the log call, not when the form is sent, so the login state and the call stack are
// those of the moment of logging.
RemoteLogs::Form RemoteLogs::BuildForm(const std::string& logString, const std::string& stackTrace,
                                       engine::LogType type) {
    Form form;
    form.emplace_back("ZORLA_VER", engine::Application::Version());
    form.emplace_back("Device_Model", engine::SystemInfo::deviceModel());
    form.emplace_back("LEVEL", engine::LogTypeName(type));
    form.emplace_back("Message", logString);
    form.emplace_back("Stack_Trace", stackTrace);
    if (PlayFabManager* connection = PlayFabManager::Instance()) {
        const bool loggedIn = connection->IsUserLoggedIn();
        if (loggedIn && !connection->PlayFabId.empty()) form.emplace_back("user_id", connection->PlayFabId);
        form.emplace_back("isLoggedIn", loggedIn ? "True" : "False");
    }
    if (type == engine::LogType::Error) form.emplace_back("System_Stack_Trace", CurrentStackTrace());
    return form;
}

// ---- the component ----

namespace {

// True while the shipper logs its own line: that line stays local.
bool loggingOwnLine = false;

}  // namespace

void RemoteLogs::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    // The flag test comes first, so the component's own warning is never queued, even when the
    // queue has room again.
    if (loggingOwnLine || !MayShip(logString, stackTrace) || !HasServiceSettings()) return;
    level = engine::LogTypeName(type);
    Enqueue(BuildForm(logString, stackTrace, type));
}

void RemoteLogs::Enqueue(Form form) {
    // A full queue refuses the newest line and keeps the older ones, which also bounds memory
    // while sending is held back.
    if (waiting_.size() >= kMaxWaitingLines) {
        ++dropped_;
        return;
    }
    waiting_.push_back(std::move(form));
    // The hook runs under the log's dispatch lock, so the requests start from the main-thread queue: the
    // network layer may take locks of threads that log themselves.
    engine::MainThreadDispatcher::Post([target = engine::Ref<RemoteLogs>(this)] {
        if (RemoteLogs* alive = target.Get(); alive && alive->isActiveAndEnabled()) alive->EnsurePump();
    });
}

void RemoteLogs::EnsurePump() {
    // Every queued line posts a call to this method; the check keeps one pump running, so the
    // allowance is spent in one place.
    if (pump_ && pump_->IsRunning()) return;
    pump_ = StartCoroutine(Pump());
}

void RemoteLogs::RefillAllowance() {
    const double now = engine::Time::realtimeSinceStartup();
    // A negative time means no refill has happened yet: the first call only notes the time and
    // keeps the initial allowance. Later calls add elapsed seconds times the rate, capped at the
    // burst size, so a long quiet spell can't save up more than one burst.
    if (allowanceAt_ >= 0.0)
        allowance_ = std::min<double>(kBurstLines, allowance_ + (now - allowanceAt_) * kLinesPerSecond);
    allowanceAt_ = now;
}

engine::Routine RemoteLogs::Pump() {
    while (!waiting_.empty()) {
        RefillAllowance();
        while (allowance_ >= 1.0 && !waiting_.empty()) {
            allowance_ -= 1.0;
            Form form = std::move(waiting_.front());
            waiting_.pop_front();
            // Not awaited, so a slow answer doesn't hold up the next line; requests may overlap
            // and finish in another order.
            StartCoroutine(SendData(std::move(form)));
        }
        // Leaves without waiting for allowance that no line needs, so the drop report follows
        // directly.
        if (waiting_.empty()) break;
        // Waits just until one whole line is affordable: with 0.25 left, that is 0.75 divided by
        // the rate, in seconds.
        co_await engine::WaitForSecondsRealtime(static_cast<float>((1.0 - allowance_) / kLinesPerSecond));
    }
    ReportDropped();
}

void RemoteLogs::ReportDropped() {
    if (dropped_ == 0) return;
    // Copied and zeroed before logging, so each dropped line is reported in one warning only.
    const std::size_t dropped = dropped_;
    dropped_ = 0;
    loggingOwnLine = true;
    engine::Debug::LogWarning("RemoteLogs: " + std::to_string(dropped) + " log line(s) were not shipped: more than " +
                              std::to_string(kMaxWaitingLines) + " were waiting for the rate limit");
    loggingOwnLine = false;
}

engine::Routine RemoteLogs::SendData(std::optional<Form> form) {
    if (!form) co_return;
    // Read at sending time: if the settings were cleared while the line waited, the endpoint is
    // empty and the line is not sent.
    const std::string endpoint = InputEndpoint();
    if (endpoint.empty()) co_return;
    // Held by this routine only: the answer is not read, and releasing it ends the request.
    auto request = engine::WebRequest::Post(endpoint, *form);
    co_await request->SendWebRequest(this);
    request.reset();
}

void RemoteLogs::Start() { engine::Object::DontDestroyOnLoad(gameObject()); }

void RemoteLogs::OnEnable() { Subscribe(); }

void RemoteLogs::OnDisable() {
    // First, so that no new line joins the queue while it is being emptied.
    Unsubscribe();
    // What still waits is dropped with the subscription; say so once.
    dropped_ += waiting_.size();
    waiting_.clear();
    if (pump_) pump_->Stop();
    pump_.reset();
    ReportDropped();
}

// Harmless after OnDisable, because Unsubscribe does nothing once the token is gone.
void RemoteLogs::OnDestroy() { Unsubscribe(); }

void RemoteLogs::Subscribe() {
    // A second handler would queue every line twice.
    if (logToken_) return;
    engine::MainThreadDispatcher::Install();
    // The handler holds a Ref and tests it on each call, so it does not rely on the component
    // still being alive.
    logToken_ = engine::Debug::AddLogHandler([self = engine::Ref<RemoteLogs>(this)](const std::string& message,
                                                                                    const std::string& stackTrace,
                                                                                    engine::LogType type) {
        // The hook runs on the thread that logged; only main-thread lines are shipped, and the
        // component is touched only there.
        if (!engine::MainThreadDispatcher::IsMainThread()) return;
        if (RemoteLogs* alive = self.Get()) alive->HandleLog(message, stackTrace, type);
    });
}

void RemoteLogs::Unsubscribe() {
    if (!logToken_) return;
    engine::Debug::RemoveLogHandler(*logToken_);
    logToken_.reset();
}
