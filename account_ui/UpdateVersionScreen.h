#pragma once
// UpdateVersionScreen: the story menu's update notice (router screens UpdateVersion and
// ForceUpdateVersion). On its first frame the description reads "Please update the Zorla Stories app by
// visiting the Google Play Store."; every button sends "UpdateVersionScreen_UpdateButton" with "UpdateType"
// "Normal", "Force" or "Close". Update hides the notice and opens the store; forced update opens the store
// and leaves the notice up; close plays the sound and hides it.
// - The store is opened through its app link ("market://details?id=" + the package id); when that cannot
//   be opened, the store's web page for the same id. No package id set: logged, nothing opens.
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

class UpdateVersionScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kStoreName = "Google Play Store";
    static constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";

    UpdateVersionScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;
    engine::Ref<engine::Text> description;

    void UpdateText();
    void UpdateButtonPressed();
    void ForceUpdateButtonPressed();
    void OnClosePressed();
    static void OpenRespectivePlatformStore();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
