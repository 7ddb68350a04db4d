#pragma once
// MoreTextPanel: the expanded text panel of the profile and synopsis screens.
// - instance: the first panel that wakes while none is live (absent once it is destroyed).
// - HidePanel: tap sound, the panel's own object hidden. ShowORHidePanel: AudioList::audioListFlag
//   cleared, moreTextPanel hidden, the audio episode panel `audioPanel` scaled to zero at once.
//   ShowAudioPanel: the flag cleared and `audioPanel` scaled to zero. ProfileScene hides
//   profilescenePanel, moreTextPanel and playerProfile. All are callable by name. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class RectTransform;
}

class MoreTextPanel : public engine::ScriptBehaviour {
public:
    MoreTextPanel() { OptOutOfFrameCalls(); }

    static inline engine::Ref<MoreTextPanel> instance;

    engine::Ref<engine::RectTransform> audioPanel;
    engine::Ref<engine::GameObject> moreTextPanel;
    engine::Ref<engine::GameObject> playerProfile;
    engine::Ref<engine::GameObject> profilescenePanel;

    void HidePanel();
    void ShowAudioPanel();
    void ShowORHidePanel();
    void ProfileScene();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override {
        if (instance.Get() == this) instance = {};
    }
};
