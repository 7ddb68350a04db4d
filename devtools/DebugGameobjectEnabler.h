#pragma once
// DebugGameobjectEnabler: lets a content scene run on its own (opened directly, without the story menu).
// When it comes alive and no story-menu ScreenManager exists, it places the in-game interface
// ("InGameUI/UICanvas" from Resources, its developer buttons shown); then, when the scene has no event
// system, it places a spare one ("EventSystem_Spare", or a plain event system with an input module when
// that template is missing), with an audio listener when there is none.
// `ShowScreenInfo` and `gameobjects` are kept for the scenes that set them; nothing reads them.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
}

class DebugGameobjectEnabler : public engine::ScriptBehaviour {
public:
    static constexpr const char* kInGameUiResource = "InGameUI/UICanvas";
    static constexpr const char* kSpareEventSystemResource = "EventSystem_Spare";

    DebugGameobjectEnabler() { OptOutOfFrameCalls(); }

    bool ShowScreenInfo = false;
    std::vector<engine::Ref<engine::GameObject>> gameobjects;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
