#pragma once
// PopUpHandler: the already-hidden notice. A screen that refuses to open a title the current child has
// hidden raises onShowHidden; a screen that opens a title raises onHideHidden.
// - The two events are static and outlive every handler; raising one without listeners does nothing.
// - A PopUpHandler in a scene listens while it is enabled: onShowHidden opens the factory's
//   "AlreadyHiddenPopup" (one at a time) and clears DataManager::HideBAse; onHideHidden closes it. Only a
//   handler of that kind (_popUps, the default) opens the notice, so an update-check handler on the same
//   screen does not open a second one.
// - Update check: a handler whose kind (_popUps) is UpdateRequiredPopUp runs CheckAppVersion at its first
//   frame. It compares the installed app version (Application::Version()) with `android_version` of the
//   remote "appVersion" JSON as DottedVersion values (a missing part ranks below 0: 1.2 is older than
//   1.2.0) and opens the update popup when the installed one is older. No "appVersion", text that is not
//   such JSON, or a version on either side that does not parse shows nothing (the last two logged).
// - Main thread only.
#include <string>

#include "framework/PopUps.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class PopUpHandler : public engine::ScriptBehaviour {
public:
    static inline engine::Event<> onShowHidden;
    static inline engine::Event<> onHideHidden;

    PopUpHandler() { OptOutOfFrameCalls(); }

    // The notice this handler opened, absent when none shows.
    engine::GameObject* notice() const { return notice_.Get(); }

    engine::Ref<engine::GameObject> popUpParent;
    PopUps _popUps = PopUps::AlreadyHiddenPopup;

    // True when `installedVersion` is older than the android_version of `appVersionJson`.
    static bool IsUpdateRequired(const std::string& installedVersion, const std::string& appVersionJson);
    // Opens the update popup when the installed app is older than the remote one.
    void CheckAppVersion();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        onShowHidden.Clear();
        onHideHidden.Clear();
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNotice();
    void HideNotice();

    engine::Ref<engine::GameObject> notice_;
};

inline const engine::ResetRegistration registerPopUpHandlerReset{engine::ResetStage::AppManagers, "PopUpHandler",
                                                                 &PopUpHandler::ResetForTests};
