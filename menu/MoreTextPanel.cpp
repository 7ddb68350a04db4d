#include "menu/MoreTextPanel.h"

#include "framework/SoundsManager.h"
#include "media/AudioList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void MoreTextPanel::HidePanel() {
    if (SoundsManager::generalAudioData) SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
    gameObject()->SetActive(false);
}

void MoreTextPanel::ShowAudioPanel() {
    AudioList::audioListFlag = false;
    if (engine::RectTransform* panel = audioPanel.Get()) panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void MoreTextPanel::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("audioPanel", audioPanel);
}
