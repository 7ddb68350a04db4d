#pragma once
// TestContentSwitch: the developer test-content switch as a scene control. Apply() stores `entries` (test
// list entries "category,content" joined by "$") through AllInOneCheats::SetTestContent, which refreshes the
// catalog so the listed titles join their categories now; Clear() empties the list the same way.
// Developer scenes and scripted runs wire it to a button.
#include <string>

#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class TestContentSwitch : public engine::ScriptBehaviour {
public:
    TestContentSwitch() { OptOutOfFrameCalls(); }

    std::string entries;

    void Apply();
    void Clear();

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { RegisterMethods(); }
};
