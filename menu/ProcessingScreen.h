#pragma once
// ProcessingScreen: the busy and result popup of the story menu's account screens.
// - Init shows the waiting panel only. ShowPopup(Successful|Failed, callback, text) shows that panel with
//   the text and, 2.5 s later in real time, hides the whole popup and runs the callback. Timers are never
//   cancelled: two calls within 2.5 s both fire, and closing the popup early does not stop a callback.
//   Waiting (or any other value) changes nothing and starts no timer.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class RichTextLabel;
}  // namespace engine

class ProcessingScreen : public engine::ScriptBehaviour {
public:
    enum class ProcessMessageType { Waiting = 0, Failed = 1, Successful = 2 };
    static constexpr float kResultSeconds = 2.5f;

    ProcessingScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;
    engine::Ref<engine::GameObject> WaitingMessage;
    engine::Ref<engine::GameObject> SuccessfulMessage;
    engine::Ref<engine::GameObject> FailedMessage;
    engine::Ref<engine::RichTextLabel> ErrorText;
    engine::Ref<engine::RichTextLabel> SuccessText;
    std::vector<engine::Ref<engine::GameObject>> Messages;

    void Init(const std::string& title);
    void ShowPopup(ProcessMessageType type, std::function<void()> callback, const std::string& str);
    void HideAll();
    void OnClosePressed();

    void Fields(engine::FieldVisitor& visitor) override;
};

template <>
struct engine::EnumNames<ProcessingScreen::ProcessMessageType> {
    static constexpr std::string_view names[] = {"Waiting", "Failed", "Successful"};
};
