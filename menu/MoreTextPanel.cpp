/*
 * Hides the text panel and its neighbours through handlers that UI events can call by name. The
 * handlers share no state of their own: each one skips references that are not set, and two of
 * them also clear the global AudioList flag.
 */
#include "menu/MoreTextPanel.h"

#include "framework/SoundsManager.h"
#include "media/AudioList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/RectTransform.h"

void MoreTextPanel::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<MoreTextPanel>("HidePanel", &MoreTextPanel::HidePanel) &&
        engine::MethodRegistry::Register<MoreTextPanel>("ShowORHidePanel", &MoreTextPanel::ShowORHidePanel) &&
        engine::MethodRegistry::Register<MoreTextPanel>("ShowAudioPanel", &MoreTextPanel::ShowAudioPanel) &&
        engine::MethodRegistry::Register<MoreTextPanel>("ProfileScene", &MoreTextPanel::ProfileScene);
    (void)registered;
    // A live holder keeps the slot; once it is destroyed the slot reads as null, and the next
    // panel to wake takes it.
    if (!instance.Get()) instance = engine::Ref<MoreTextPanel>(this);
}

void MoreTextPanel::ShowORHidePanel() {
    AudioList::audioListFlag = false;
    if (engine::GameObject* panel = moreTextPanel.Get()) panel->SetActive(false);
    // Zero scale makes the audio panel invisible while its object stays active, unlike the
    // SetActive used for moreTextPanel.
    if (engine::RectTransform* panel = audioPanel.Get()) panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void MoreTextPanel::ProfileScene() {
    for (const auto* object : {&profilescenePanel, &moreTextPanel, &playerProfile})
        if (engine::GameObject* panel = object->Get()) panel->SetActive(false);
}

void MoreTextPanel::HidePanel() {
    // Without the shared audio data the tap is silent, but the panel still closes.
    if (SoundsManager::generalAudioData) SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
    gameObject()->SetActive(false);
}

// Takes the same flag and scale steps as ShowORHidePanel but leaves moreTextPanel as it is.
void MoreTextPanel::ShowAudioPanel() {
    AudioList::audioListFlag = false;
    if (engine::RectTransform* panel = audioPanel.Get()) panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void MoreTextPanel::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("audioPanel", audioPanel);
    visitor.Field("moreTextPanel", moreTextPanel);
    visitor.Field("playerProfile", playerProfile);
    visitor.Field("profilescenePanel", profilescenePanel);
}
