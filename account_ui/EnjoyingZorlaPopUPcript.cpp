#include "account_ui/EnjoyingZorlaPopUPcript.h"

#include "framework/GeneralAudioData.h"
#include "framework/SoundsManager.h"
#include "platform/engine/GameObject.h"

void EnjoyingZorlaPopUPcript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("yesButton", yesButton);
    visitor.Field("needsWorkButton", needsWorkButton);
    visitor.Field("dontShowAgainButton", dontShowAgainButton);
}

void EnjoyingZorlaPopUPcript::Start() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    for (const engine::Ref<engine::Button>* button : {&yesButton, &dontShowAgainButton})
        if (engine::Button* target = button->Get()) target->onClick.AddListener([] { SoundsManager::PlayTapSound(); });
    if (engine::Button* target = needsWorkButton.Get()) {
        const engine::Ref<engine::GameObject> self(gameObject());
        target->onClick.AddListener([self] {
            SoundsManager::PlayTapSound();
            if (engine::GameObject* alive = self.Get()) engine::Object::Destroy(alive);
        });
    }
}
