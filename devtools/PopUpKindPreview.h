#pragma once
// PopUpKindPreview: a developer aid that opens one kind of the popup factory (PopUpManagerScript) from a
// button, so a factory popup can be tried in a test scene and in scripted runs without the screen that
// normally opens it. Open (scene-callable) makes a popup of `kind` (a PopUps number); a kind the factory
// cannot make is logged by the factory. Main thread only.
#include "framework/PopUps.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class PopUpKindPreview : public engine::ScriptBehaviour {
public:
    PopUpKindPreview();

    PopUps kind = PopUps::PolicyPopUp;

    void Open();

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("kind", kind);
    }
};
