/*
 * Turns long-press messages into the look of a fill ring. State messages go through UIState, which
 * raises the scene's call lists, clears the ring or schedules its emptying; progress messages go
 * through OnValueChanged, which copies the progress into t and moves the ring. Progress and reset
 * both draw through ShowFill, and isCompleted is the latch between them: once it is set, progress
 * no longer reaches the image until a reset.
 */
#include "page/LongPointerDownUI.h"

#include "page/LongPointerDownTrigger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace {
constexpr float kEmptyOutSeconds = 0.5f;

// The engine's pointer: the first finger on a touch screen, else the mouse.
engine::Vector2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}
}  // namespace

engine::Image* LongPointerDownUI::image() const { return GetComponent<engine::Image>(); }

void LongPointerDownUI::OnEnable() {
    // The listeners capture a Ref and test it, so a message that arrives after this component is
    // gone does nothing.
    const engine::Ref<LongPointerDownUI> self(this);
    stateToken_ = engine::MessageBus::Listen("LongPress", [self](LongPointerUIType type) {
        if (self) self->UIState(type);
    });
    valueToken_ = engine::MessageBus::Listen("LongPressObj", [self](LongPointerDownTrigger* trigger) {
        if (self) self->OnValueChanged(trigger);
    });
}

void LongPointerDownUI::OnDisable() {
    engine::MessageBus::Unlisten(stateToken_);
    engine::MessageBus::Unlisten(valueToken_);
}

void LongPointerDownUI::ShowFill() {
    // The trigger keeps writing progress 1 after completion, so without this check the emptied
    // ring would be full again on the next frame.
    if (isCompleted) return;
    if (engine::Image* ring = image()) ring->SetFillAmount(t);
}

void LongPointerDownUI::OnValueChanged(LongPointerDownTrigger* obj) {
    if (!obj) return;
    t = obj->progress;
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    auto* canvasRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    engine::Vector2 local;
    // offsetY is added in canvas-local space, before the conversion to world, so the gap scales
    // with the canvas. Without a canvas, or when the conversion fails, the ring stays where it is
    // but its fill is still updated.
    if (canvasRect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, PointerPosition(),
                                                                                       canvas->worldCamera(), local))
        transform()->SetPosition(canvasRect->TransformPoint(engine::Vector3(local.x, local.y + offsetY, 0.0f)));
    ShowFill();
}

void LongPointerDownUI::UIState(LongPointerUIType type) {
    switch (type) {
        case LongPointerUIType::Start: OnStart.Invoke(); break;
        case LongPointerUIType::Reset:
            OnReset.Invoke();
            ResetValue();
            break;
        // The full ring stays visible until the delayed call. ResetValue cancels it by the same
        // name, so the two strings must match.
        case LongPointerUIType::Completed: Invoke("Completed", kEmptyOutSeconds); break;
    }
}

void LongPointerDownUI::ResetValue() {
    const engine::Vector2 pointer = PointerPosition();
    transform()->SetPosition(engine::Vector3(pointer.x, pointer.y, 0.0f));
    // Must be cleared before ShowFill, which would otherwise return early and leave the old fill
    // on the image.
    isCompleted = false;
    t = 0.0f;
    // Otherwise a release and new press within 0.5 s would have its ring emptied by the earlier
    // completion.
    CancelInvoke("Completed");
    ShowFill();
}

void LongPointerDownUI::Completed() {
    if (engine::Image* ring = image()) ring->SetFillAmount(0.0f);
    isCompleted = true;
}

void LongPointerDownUI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("offsetY", offsetY);
    visitor.Field("OnStart", OnStart);
    visitor.Field("OnReset", OnReset);
}

void LongPointerDownUI::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<LongPointerDownUI>("Completed", &LongPointerDownUI::Completed) &&
        engine::MethodRegistry::Register<LongPointerDownUI>("ResetValue", &LongPointerDownUI::ResetValue);
    (void)registered;
}
