#pragma once
// SceneButtonDisabler: hides step buttons as subscenes of its story scene are entered. Entry i of
// subscenesButtonData is subscene i + 1; a subscene without an entry hides nothing. With oneTimeDisable the
// buttons are hidden only on the subscene's first entry in the content scene's life (the key is remembered
// by SceneNavButtonMaster); later entries keep the buttons ChangeStep showed.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/SubsceneButtonData.h"

class StoryStepMaster;

class SceneButtonDisabler : public engine::ScriptBehaviour {
public:
    SceneButtonDisabler() { OptOutOfFrameCalls(); }

    std::vector<SubsceneButtonData> subscenesButtonData;
    engine::Ref<StoryStepMaster> storyStepMaster;

    void HandleEnterSubscene(int subsceneNo);
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
