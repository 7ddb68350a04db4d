#pragma once
// PuzzleProgressionUI: lets the child drag a progression panel up (shown, anchored y 2.5) or down (tucked away,
// anchored y -73), and tucks it away at the first touch anywhere when HideOnInteract is set (once per scene).
//
// - A drag moves the panel with the pointer inside [-73, 2.5] (x held at 0); on release a move beyond Threshold
//   toggles the panel, a shorter one springs it back to where it was. Show and Hide tween it there in 0.5 s.
// - The panel's restart (the PuzzleProgression above it raising OnReset) puts it back at the shown position at
//   once, without changing isHide. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

class PuzzleProgressionUI : public engine::ScriptBehaviour,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    static constexpr float kShownY = 2.5f;
    static constexpr float kHiddenY = -73.0f;

    PuzzleProgressionUI() { UpdateOnlyOnInput(); }

    float Threshold = 0.0f;
    bool HideOnInteract = false;
    engine::CallList Hide{this};
    engine::CallList Show{this};
    engine::Ref<engine::RectTransform> m_transform;
    float yStart = 0.0f;
    bool isHide = false;
    bool isInteractOnce = false;

    void HidePanel();
    void ShowPanel();
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
