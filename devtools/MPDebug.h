#pragma once
// MPDebug: an on-screen log console. It listens to every log line (from any thread; lines reach it on the
// main thread, in a later frame when logged elsewhere) and keeps the last `maxMessages`; the display text is
// each kept line after a line break, oldest first. It is shown in `text` when printToScreenOnMobile is set
// and the device is a handheld (displayText() has it either way).
// - Main thread only, apart from the log hook.
#include <deque>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Text;
}

class MPDebug : public engine::ScriptBehaviour {
public:
    MPDebug() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> text;
    bool printToScreenOnMobile = true;
    std::deque<std::string> debugMessages;
    int maxMessages = 30;

    void PrintMessage(const std::string& message);
    const std::string& displayText() const { return display_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string display_;
    std::uint64_t logToken_ = 0;
    bool subscribed_ = false;
};
