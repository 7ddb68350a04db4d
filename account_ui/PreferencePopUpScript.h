#pragma once
// PreferencePopUpScript: the first-run preferences popup (music and video quality), shown once by the home
// screen, which hands it _onComplete.
// - First frame: the music knob is mirrored into its on place, the three buttons are bound, RedText is
//   hidden, and video SD and music ON are set and stored.
// - OnPressToggleQuality: tap sound; SD -> HD shows RedText and points VideoAndAudioLoader::videoOrAudioUrl
//   at the HD file, HD -> SD hides it and points it at the SD one; the knob mirrored; VideoQuality stored;
//   "VideoHDControl" with "SwitchTo" = "HD" or "SD" and "Source" = "PreferncePopUp".
// - OnPressMusic: tap sound; ON and Off flip; the knob mirrored; MusicStatus stored; "MusicControl" with
//   "SwitchTo" = "ON" or "Off" and "Source" = "PreferncePopUp".
// - OnPressOkay: tap sound; _onComplete runs once; the popup closes through its Popup component (or its
//   object is destroyed without one). A second press does nothing.
// - Main thread only.
#include <functional>

#include "framework/ZorlaAppManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class PreferencePopUpScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kSource = "PreferncePopUp";

    PreferencePopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> okaybutton;
    engine::Ref<engine::Button> toggleHD;
    engine::Ref<engine::Button> toggleMusic;
    engine::Ref<engine::RectTransform> toggleHDRect;
    engine::Ref<engine::RectTransform> toggleMusicRect;
    engine::Ref<engine::GameObject> RedText;
    std::function<void()> _onComplete;
    ::VideoQuality _videoQuality = ::VideoQuality::SD;
    ::MusicStatus _musicStatus = ::MusicStatus::ON;

    void CompletionCallback(std::function<void()> action) { _onComplete = std::move(action); }
    void OnPressOkay();
    void OnPressMusic();
    void OnPressToggleQuality();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    bool done_ = false;
};
