#pragma once
// ShowEmailText: whenever its object is enabled, the Text beside it reads Prefix followed by the e-mail of
// the signed-in account (empty when none is stored). Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"

class ShowEmailText : public engine::ScriptBehaviour {
public:
    ShowEmailText() { OptOutOfFrameCalls(); }

    std::string Prefix;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
