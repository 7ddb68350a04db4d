/*
 * Puts the alternation into Action, so a press that the base class's step or animation test
 * rejects neither raises an event nor flips the toggle.
 */
#pragma once
// SpriteTapSmarts_Toggle: a caption-timed tap in two alternating states, OnTapFirst then OnTapSecond.
// Main thread only.
#include "page/SpriteTapSmartBase.h"
#include "platform/engine/CallList.h"

class SpriteTapSmarts_Toggle : public SpriteTapSmartBase {
public:
    engine::CallList OnTapFirst{this};
    engine::CallList OnTapSecond{this};
    bool toggle = false;

    void Action() override {
        if (toggle)
            OnTapSecond.Invoke();
        else
            OnTapFirst.Invoke();
        // The flip comes last, so listeners of OnTapFirst still read false.
        toggle = !toggle;
    }

    void Fields(engine::FieldVisitor& visitor) override {
        SpriteTapSmartBase::Fields(visitor);
        visitor.Field("OnTapFirst", OnTapFirst);
        visitor.Field("OnTapSecond", OnTapSecond);
        visitor.Field("toggle", toggle);
    }
};
