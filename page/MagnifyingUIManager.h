#pragma once
// MagnifyingUIManager: the magnifier panel's two buttons. magnifiyerBtn turns the lens on and off (the lens object
// shown, the effect enabled, the icon swapped), only while a page-curl book is in the loaded scenes; SoundBtn mutes
// and unmutes every sound (the global listener volume; the first click mutes).
//
// - Leaving the content (the panel destroyed) turns a lens that is on off, and gives the listener volume back the
//   value it had when the panel came alive, so a muted book never leaves the app muted.
// - On its first frame it hides the in-story overlay's back button.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class MagnifyingUIManager : public engine::ScriptBehaviour {
public:
    MagnifyingUIManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> soundIcon;
    engine::Ref<engine::Image> magnifyIcon;
    engine::Ref<engine::Sprite> soundOn;
    engine::Ref<engine::Sprite> soundOff;
    engine::Ref<engine::Sprite> magnifyOn;
    engine::Ref<engine::Sprite> magnifyOff;
    bool isSoundEnable = false;
    bool isMagnifierEnable = false;

    void magnifiyerBtn();
    void SoundBtn();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMagnifier(bool on);

    float volumeAtStart_ = 1.0f;
    bool changedVolume_ = false;
};
