#pragma once
// PopUPSwitch: the settings screen's panel of three switches (background music, HD video, notifications)
// with the version label and the account-deletion button's availability.
//
// - First frame: the version label reads "Version: " + the app's version, followed by
//   " (" + buildVersionNumber + ")" except on a Windows player or in the editor. The three stored settings
//   (ZorlaAppManager) are read once; a knob is mirrored (x becomes -x) for music ON, video HD and
//   notifications ON, since every knob of the scene rests in its off place. From then on the panel's own
//   fields are the truth until the scene goes.
// - pop1Switch / pop2Switch / pop3Switch (bound by name in the scene): the switch click sound, the flip, the
//   analytics event ("MusicControl", "VideoHDControl", "Notifications") with a boolean "SwitchTo" (true when
//   now ON or HD) and "Source" = "Settings", the value stored (and the preference store saved, so the next
//   start reads it), the knob mirrored. Notifications also switch the push subscription.
// - deleteButton is interactable exactly while the platform reports a network: set on the first frame,
//   then followed through the platform's reachability change event (no frame of its own).
// - RateUsFun opens the app's store listing page (AppLinks); loadStreamingAsset reads a file of the shipped
//   assets and logs "Loaded file: " with its text.
// - buildVersionNumber is empty when the app starts; the account store fills it once the build number is
//   known. The contact form puts it into its mail after "\nAppVersion: ".
// - Main thread only.
#include <string>

#include "framework/ZorlaAppManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class PopUPSwitch : public engine::ScriptBehaviour {
public:
    PopUPSwitch();

    static inline std::string buildVersionNumber;

    engine::Ref<engine::RectTransform> pop1;
    engine::Ref<engine::RectTransform> pop2;
    engine::Ref<engine::RectTransform> pop3;
    ::VideoQuality _videoQuality = ::VideoQuality::HD;
    ::MusicStatus _musicStatus = ::MusicStatus::Off;
    ::NotificationStatus _notificationStatus = ::NotificationStatus::Off;
    bool musicbool = false;
    bool videoBool = false;
    engine::Ref<engine::Text> bundleVersion;
    engine::Ref<engine::Button> deleteButton;

    void pop1Switch();
    void pop2Switch();
    void pop3Switch();
    void RateUsFun();
    // Mirrors the knob's horizontal anchored position (x becomes -x) at once.
    static void ToggleAnchorPosition(const engine::Ref<engine::RectTransform>& knob);
    engine::Routine loadStreamingAsset(std::string fileName);

    // "Version: 1.2.3 (45)", or without the build number on a Windows player or in the editor.
    static std::string VersionLabel();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FollowNetwork();
};
