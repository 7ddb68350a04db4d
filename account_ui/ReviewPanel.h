#pragma once
// ReviewPanel: the parents' reviews from the remote configuration ("reviews_data"). On its first frame it
// makes one row from rowTemplate under content per review, in order, and fills its ReviewController; no
// reviews (none arrived) make an empty list.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class ReviewPanel : public engine::ScriptBehaviour {
public:
    ReviewPanel() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::GameObject> content;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
