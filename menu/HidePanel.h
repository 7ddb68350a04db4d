#pragma once
// HidePanel: the synopsis page's switch between the synopsis panel and the audio panel, and its
// hide-this-title button. At the first frame an audio book shows Audiopanel (Synopsispanel hidden), every
// other title Synopsispanel. Hidepanel (the button, callable by name) plays the tap sound and opens the
// hide popup (popUpParent) once: DataManager::HiideContentPage stays set until the popup's no answer
// clears it, and presses meanwhile open nothing. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class HidePanel : public engine::ScriptBehaviour {
public:
    HidePanel() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> Synopsispanel;
    engine::Ref<engine::GameObject> Audiopanel;
    engine::Ref<engine::GameObject> popUpParent;

    void Hidepanel();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
};
