/*
 * Feeds log lines into a bounded queue and rebuilds one display string from it. Awake registers a
 * handler that posts each message to the main thread, where PrintMessage changes the queue and the
 * text; OnDestroy takes the handler off again.
 */
#include "devtools/MPDebug.h"

#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/ui/Text.h"

void MPDebug::Awake() {
    engine::MainThreadDispatcher::Install();
    engine::Ref<MPDebug> self(this);
    logToken_ = engine::Debug::AddLogHandler([self](const std::string& message, const std::string&, engine::LogType) {
        // Any thread may log; the console is changed on the main thread only.
        engine::MainThreadDispatcher::Post([self, message] {
            if (MPDebug* console = self.Get()) console->PrintMessage(message);
        });
    });
    subscribed_ = true;
}

void MPDebug::OnDestroy() {
    if (subscribed_) engine::Debug::RemoveLogHandler(logToken_);
    subscribed_ = false;
}

// Trimming comes before the push, so with a limit of 3 and a, b, c kept, d pushes out a; a limit
// of 0 still keeps the newest line.
void MPDebug::PrintMessage(const std::string& message) {
    while (!debugMessages.empty() && static_cast<int>(debugMessages.size()) >= maxMessages) debugMessages.pop_front();
    debugMessages.push_back(message);
    display_.clear();
    for (const std::string& line : debugMessages) display_ += "\n" + line;
    if (printToScreenOnMobile && engine::SystemInfo::deviceType() == engine::DeviceType::Handheld)
        if (engine::Text* shown = text.Get()) shown->SetText(display_);
}

void MPDebug::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("text", text);
    visitor.Field("printToScreenOnMobile", printToScreenOnMobile);
    visitor.Field("maxMessages", maxMessages);
}
