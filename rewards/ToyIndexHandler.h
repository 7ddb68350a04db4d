#pragma once
// ToyIndexHandler: the toy index carried by every toy object of the den: strip items, toys placed in the
// room and toys loaded into a train box. Data only.
#include "platform/engine/ScriptBehaviour.h"

class ToyIndexHandler : public engine::ScriptBehaviour {
public:
    ToyIndexHandler() { OptOutOfFrameCalls(); }

    int Index = 0;

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("Index", Index);
    }
};
