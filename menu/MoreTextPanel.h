#pragma once
// MoreTextPanel: the expanded text panel of the profile and synopsis screens. For now what the audio-book
// episode rows use of it: instance (the live panel, absent once destroyed), HidePanel (tap sound, panel
// hidden) and ShowAudioPanel (AudioList::audioListFlag cleared, the audio episode panel `audioPanel`
// scaled to zero at once). The panel's text and layout come with the synopsis screen. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class RectTransform;
}

class MoreTextPanel : public engine::ScriptBehaviour {
public:
    MoreTextPanel() { OptOutOfFrameCalls(); }

    static inline engine::Ref<MoreTextPanel> instance;

    engine::Ref<engine::RectTransform> audioPanel;

    void HidePanel();
    void ShowAudioPanel();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { instance = engine::Ref<MoreTextPanel>(this); }
    void OnDestroy() override {
        if (instance.Get() == this) instance = {};
    }
};
