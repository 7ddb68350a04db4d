#pragma once
// AchievementAwardSpawn: puts one copy of its award template under its panel (AchievementSpawn).
// AvatarPRefabController (AvatarPRefabController.h) is the plain marker of the same screen set.
// Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"

class AchievementAwardSpawn : public engine::ScriptBehaviour {
public:
    AchievementAwardSpawn() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> award;
    engine::Ref<engine::Transform> panel;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("award", award);
        visitor.Field("panel", panel);
    }

    engine::GameObject* AchievementSpawn() {
        engine::GameObject* templateObject = award.Get();
        engine::GameObject* made = templateObject ? engine::Instantiate(templateObject, panel.Get()) : nullptr;
        if (made) made->SetActive(true);
        return made;
    }
};
