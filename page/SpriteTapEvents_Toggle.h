#pragma once
// SpriteTapEvents_Toggle: taps alternate OnSingleTap (switching on, only while usable) and
// OnSingleTapToggleOff (switching off). Main thread only.
#include "page/SpriteTapEvents.h"

class SpriteTapEvents_Toggle : public SpriteTapEvents {
public:
    engine::CallList OnSingleTapToggleOff{this};
    bool toggleOn = false;

    void InvokeTap() override {
        if (toggleOn && canUse) {
            toggleOn = false;
            OnSingleTapToggleOff.Invoke();
            return;
        }
        toggleOn = true;
        SpriteTapEvents::InvokeTap();
    }

    void Fields(engine::FieldVisitor& visitor) override {
        SpriteTapEvents::Fields(visitor);
        visitor.Field("OnSingleTapToggleOff", OnSingleTapToggleOff);
    }
};
