#pragma once
// RemoteLogs: ships every log line of the app to the hosted log-collection service, one HTTP form POST per
// line, tagged with the app version, the device model, the line's level and, when known, the story menu's
// signed-in user. Place it on any scene object; from its first frame its object survives scene loads.
//
// What a caller must know:
// - The service is deployment configuration: SetServiceSettings(host, token, tag) before lines should go
//   out (the default run points it at the embedded local backend). Until the settings are complete nothing
//   is shipped. The endpoint is <host>/inputs/<token>/tag/<tag>; a host without a scheme gets https://.
// - The token is a secret of the deployment: it is never logged here, and a line that contains it (the web
//   request layer names the failing URL when a post fails) is never shipped, which also keeps a dead
//   service from making every failed post log a line that makes another post. AddSecret registers further
//   texts (SMTP password, keys) whose presence keeps a line off the wire as a backstop; no log line should
//   carry them in the first place.
// - Only lines logged on the main thread are shipped; lines from worker threads are skipped.
// - A line is posted from the main-thread queue, in the frame after it was logged (the log hook itself
//   must not wait on the network layer). Fire and forget: the answer is not read, nothing is retried, a
//   failed post is dropped. Every line makes its own request; several may be in flight at once.
// - A burst of lines cannot flood the service: at most kBurstLines posts start at once and then
//   kLinesPerSecond a second (real time). Lines over that wait, in order, in a queue of at most
//   kMaxWaitingLines; a line arriving at a full queue is dropped. When the queue has drained, one local
//   line (never shipped) says how many were dropped.
// - The shipper's own lines (that drop count) are never shipped.
// - Subscribed to the log while enabled; unsubscribed when disabled or destroyed.
// - Main thread only (settings included).
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/net/WebRequest.h"
#include "platform/store/Result.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

class RemoteLogs : public engine::ScriptBehaviour {
public:
    using Form = engine::WebRequest::FormFields;

    static constexpr int kBurstLines = 20;
    static constexpr int kLinesPerSecond = 10;
    static constexpr std::size_t kMaxWaitingLines = 100;

    // The level name of the line being handled ("Error", "Assert", "Warning", "Log", "Exception").
    std::string level;

    // The log hook: empty lines are ignored; others become one form, sent by SendData.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // Posts one form to the input endpoint and waits for it to finish; does nothing without a form.
    engine::Routine SendData(std::optional<Form> form);

    // The form of one line, in the order the service expects (see the .cpp for the fields).
    static Form BuildForm(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // The current call stack, one frame a line.
    static std::string CurrentStackTrace();

    // ---- service settings ----
    // An error (and nothing changes) when the host is empty, or the token is not a UUID text
    // (8-4-4-4-12 hexadecimal digits) or the tag is empty. The message never holds the token.
    static engine::Status SetServiceSettings(std::string host, std::string token, std::string tag);
    // Forgets the settings: nothing is shipped until they are set again.
    static void ClearServiceSettings();
    static bool HasServiceSettings();
    // <host>/inputs/<token>/tag/<tag>; empty without settings. Holds the token: never log it.
    static std::string InputEndpoint();
    // A line whose message or stack trace contains `secret` is not shipped. Empty texts are ignored.
    static void AddSecret(std::string secret);
    // Would this line be shipped as far as its text goes (not empty, no token, no registered secret)?
    static bool MayShip(const std::string& logString, const std::string& stackTrace);

    // Lines kept back by the rate limit, not yet posted.
    std::size_t waitingCount() const { return waiting_.size(); }

    static void ResetForTests();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Enqueue(Form form);
    void EnsurePump();
    // Starts the posts the rate allows; waits for the next allowance while lines wait.
    engine::Routine Pump();
    void RefillAllowance();
    void ReportDropped();

    std::deque<Form> waiting_;
    std::size_t dropped_ = 0;
    double allowance_ = kBurstLines;
    double allowanceAt_ = -1.0;  // realtimeSinceStartup of the last refill; < 0 before the first
    std::shared_ptr<engine::Coroutine> pump_;

    std::optional<engine::Event<const std::string&, const std::string&, engine::LogType>::Token> logToken_;
};

inline const engine::ResetRegistration registerRemoteLogsReset{engine::ResetStage::AppManagers, "RemoteLogs",
                                                               &RemoteLogs::ResetForTests};
