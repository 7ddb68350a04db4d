#pragma once
// ShowAudioPanel: the close button of the synopsis screen's episode panel. ShowAudioPanelMethod (callable
// by name) closes the panel of `audioList` (or of the first list found in the scene): audioListFlag false
// and the panel's scale 0 at once. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class AudioList;

class ShowAudioPanel : public engine::ScriptBehaviour {
public:
    ShowAudioPanel();

    engine::Ref<AudioList> audioList;

    void ShowAudioPanelMethod();

    void Fields(engine::FieldVisitor& visitor) override;
};
