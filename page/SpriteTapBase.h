#pragma once
// SpriteTapBase: a sprite that answers the front-most tap (FrontMost2DClick's "OnPointerClick_CalledManually").
// A tap runs Action() when AllowOverlap is set, or when no preset animation is playing, neither the last one
// started anywhere on the page nor one on this object; otherwise it is dropped. Action does nothing here.
// Main thread only.
#include "story/SceneBasicAnimation.h"

class SpriteTapBase : public SceneBasicAnimation {
public:
    SpriteTapBase() { OptOutOfFrameCalls(); }

    bool AllowOverlap = true;

    virtual void Action() {}
    virtual void OnPointerClick_CalledManually();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
