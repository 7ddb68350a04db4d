/*
 * Plays the popup clip once at start and lets a single button destroy the notice.
 */
#include "account_ui/BackgroundLockedPopUpScript.h"

#include "account_ui/OnBoardingUImanager.h"
#include "framework/GeneralAudioData.h"
#include "framework/SoundsManager.h"

void BackgroundLockedPopUpScript::Start() {
    // Without the shared audio data the notice opens silently, and its button is still bound.
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    if (engine::Button* yes = YesButton.Get())
        yes->onClick.AddListener([self = engine::Ref<BackgroundLockedPopUpScript>(this)] {
            BackgroundLockedPopUpScript* alive = self.Get();
            if (!alive) return;
            OnBoardingUImanager::PlayTapSound();
            engine::Object::Destroy(alive->gameObject());
        });
}
