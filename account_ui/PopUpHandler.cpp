/*
 * Links two static events to one notice object and, apart from that, compares versions to decide
 * whether an update popup opens. The field _popUps picks the job: both kinds of handler subscribe
 * while enabled, but ShowNotice turns away other kinds and Start checks versions for the update
 * kind only. The notice_ reference is the one state shared between showing and hiding.
 */
#include "account_ui/PopUpHandler.h"

#include <cstdint>

#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/PopUps.h"
#include <nlohmann/json.hpp>

#include "backend/DottedVersion.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x9D0B1D;
}

void PopUpHandler::OnEnable() {
    const engine::Ref<PopUpHandler> self(this);
    // The callback holds a Ref and looks it up when the event is raised, so a handler that no
    // longer exists is skipped.
    onShowHidden.AddBound(this, kHandlerTag, [self] {
        if (PopUpHandler* handler = self.Get()) handler->ShowNotice();
    });
    onHideHidden.AddBound(this, kHandlerTag, [self] {
        if (PopUpHandler* handler = self.Get()) handler->HideNotice();
    });
}

void PopUpHandler::OnDisable() {
    onShowHidden.RemoveAllBound(this);
    onHideHidden.RemoveAllBound(this);
}

void PopUpHandler::ShowNotice() {
    // A screen may carry an update-check handler beside its hidden-title one; only the latter answers.
    if (_popUps != PopUps::AlreadyHiddenPopup) return;
    // Cleared before the check below, so the flag is reset even when a notice is already showing.
    DataManager::HideBAse = false;
    if (notice_.Get()) return;
    notice_ = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::AlreadyHiddenPopup));
    if (!notice_.Get()) engine::Debug::LogWarning("PopUpHandler: the already-hidden notice could not be shown");
}

void PopUpHandler::HideNotice() {
    if (engine::GameObject* shown = notice_.Get()) engine::Object::Destroy(shown);
    // Emptied at once, so a show that follows in the same frame opens a new notice.
    notice_ = {};
}

// ---- update check ----

void PopUpHandler::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("popUpParent", popUpParent);
    visitor.Field("_popUps", _popUps);
}

void PopUpHandler::Start() {
    if (_popUps == PopUps::UpdateRequiredPopUp) CheckAppVersion();
}

bool PopUpHandler::IsUpdateRequired(const std::string& installedVersion, const std::string& appVersionJson) {
    if (appVersionJson.empty()) return false;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below.
    const nlohmann::json parsed = nlohmann::json::parse(appVersionJson, nullptr, false);
    // The order matters: reading a missing key of a const json object with [] is undefined, so
    // contains() comes first.
    if (!parsed.is_object() || !parsed.contains("android_version") || !parsed["android_version"].is_string()) {
        engine::Debug::LogWarning("PopUpHandler: \"appVersion\" has no readable android_version; no update check");
        return false;
    }
    const engine::Result<DottedVersion> remote = DottedVersion::Parse(parsed["android_version"].get<std::string>());
    const engine::Result<DottedVersion> installed = DottedVersion::Parse(installedVersion);
    if (!remote || !installed) {
        engine::Debug::LogWarning("PopUpHandler: no update check: " + (!remote ? remote.error() : installed.error()));
        return false;
    }
    // Strictly older: installed 1.2 against remote 1.2.0 gives true, the same version on both
    // sides gives false.
    return *installed < *remote;
}

void PopUpHandler::CheckAppVersion() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (!titleData || !IsUpdateRequired(engine::Application::Version(), titleData->AppVersion())) return;
    engine::Debug::Log("PopUpHandler: a newer version of the app is required");
    if (!PopUpManagerScript::MakePopUp(_popUps, popUpParent.Get()))
        engine::Debug::LogWarning("PopUpHandler: the update popup could not be shown");
}
