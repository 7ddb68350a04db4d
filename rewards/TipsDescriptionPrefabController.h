#pragma once
// TipsDescriptionPrefabController: one item of the profile screen's tips list for grown-ups: the title
// "Tip " + its number and the tip's text. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Text.h"

class TipsDescriptionPrefabController : public engine::ScriptBehaviour {
public:
    TipsDescriptionPrefabController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("title", title);
        visitor.Field("description", description);
    }

    void AssignItems(const std::string& id, const std::string& content) {
        if (engine::Text* text = title.Get()) text->SetText("Tip " + id);
        if (engine::Text* text = description.Get()) text->SetText(content);
    }
};
