#pragma once
// MediaPlayer_Handle: on the time bar's handle, passes each drag to the story media player first (which
// pauses, follows and seeks), then to the bar itself; nothing while the bar is not interactable.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Slider;
}

namespace Zorla {
class MediaPlayer;
}

class MediaPlayer_Handle : public engine::ScriptBehaviour, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    MediaPlayer_Handle() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Slider> slider;
    engine::Ref<Zorla::MediaPlayer> mediaPlayer;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;
};
