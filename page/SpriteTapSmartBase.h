#pragma once
// SpriteTapSmartBase: a sprite tapped through its own 2D collider that reacts only on the story steps its
// Captions allow: caption i counts on step firstStep + i when Captions[i] is set, and with OnInteractivePage
// also on the step right after the last caption step. A reaction plays Action() unless a preset animation
// is playing on this object, or (AllowOverlap off) the last preset started anywhere still plays.
// Main thread only.
#include "platform/ui/EventHandlers.h"
#include "story/SceneCaptionBase.h"

class SpriteTapSmartBase : public SceneCaptionBase, public engine::IPointerDownHandler {
public:
    SpriteTapSmartBase() { OptOutOfFrameCalls(); }

    bool AllowOverlap = false;
    bool OnInteractivePage = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void Action() {}
    void PlayAnimation();

    void Fields(engine::FieldVisitor& visitor) override;
};
