#pragma once
// QX::WordFun::LongPressButton: the press-and-hold control over a word page's character. It tells a short
// press (released before targetTime) from a long press (held targetTime seconds) and fills a ring while
// the finger stays down.
//
// - A press that begins while the page's feedback plays does not count; moving the finger once the
//   feedback is over makes it count from that moment (the hold counter starts then).
// - The ring (holdIndicator) moves to the press position, stays hidden for the first 0.1 s, then fills
//   with the held time; it never shows without the microphone permission, but the long press still fires.
// - Release before the long press raises OnShortPressed; the long press raises OnLongPressed once and no
//   short press follows on release.
// - Drags stop here (the pager does not scroll under a held finger). Disabling hides the ring and forgets
//   the press; destroying drops every subscriber.
// Main thread only.
#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Coroutine;
class Image;
}  // namespace engine

namespace QX::WordFun {

class LongPressButton : public engine::ScriptBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
public:
    static constexpr float kIndicatorDelaySeconds = 0.1f;
    static constexpr float kIndicatorScale = 1.7f;

    LongPressButton();

    float targetTime = 1.0f;
    engine::Ref<engine::Image> holdIndicator;
    engine::Event<> OnLongPressed;
    engine::Event<> OnShortPressed;
    engine::Event<> OnPressStart;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void OnPressedDown(engine::Vector2 position);
    void OnPressed(engine::Vector2 position) { OnMoved(position); }
    void OnPressedUp();
    bool IsHoldingTouch() const { return isHoldingValidTouch_; }
    bool HasFiredEvent() const { return hasFiredEvent_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMoved(engine::Vector2 position);
    engine::Routine HoldCounter(engine::Vector2 position);
    void ShowIndicator(bool show);
    void StopCounter();

    std::shared_ptr<engine::Coroutine> counterRoutine_;
    bool hasFiredEvent_ = false;
    bool isHoldingValidTouch_ = false;
    bool isHoldingTouch_ = false;
};

}  // namespace QX::WordFun
