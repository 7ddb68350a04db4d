/*
 * Keeps the microphone answer as two preferences: the system setting and a mark that the question
 * was answered. On a first request RequestNonAndroidMicPermissions settles the setting, then
 * PersistConsentGiven writes the mark, saves, and passes the answer on. MicPermissionsCallback
 * carries the caller's function between the two and holds one at a time.
 */
#include "minigames/PermissionsController.h"

#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"

namespace QX::WordFun {

namespace {

constexpr std::string_view kGranted = "granted";
constexpr std::string_view kDenied = "denied";

}  // namespace

bool PermissionsController::HasAuthorizedMicForNonAndroid() {
    return engine::Preferences::GetString(kSystemPermissionKey) == kGranted;
}

bool PermissionsController::HasMicPermissions() { return HasGivenMicConsent() && HasAuthorizedMicForNonAndroid(); }

bool PermissionsController::HasGivenMicConsent() { return engine::Preferences::HasKey(HAS_GIVEN_CONSENT_KEY); }

void PermissionsController::SetSystemPermission(bool granted) {
    engine::Preferences::SetString(kSystemPermissionKey, granted ? kGranted : kDenied);
}

void PermissionsController::RequestMicPermission(std::function<void(bool)> callback) {
    if (HasGivenMicConsent()) {
        // This false does not mean denied: HasMicPermissions can still be true, so ask that for
        // the actual state.
        if (callback) callback(false);
        return;
    }
    RequestNonAndroidMicPermissions(std::move(callback));
}

void PermissionsController::RequestNonAndroidMicPermissions(std::function<void(bool)> callback) {
    MicPermissionsCallback = std::move(callback);
    const std::string setting = engine::Preferences::GetString(kSystemPermissionKey);
    const bool granted = setting != kDenied;
    if (setting.empty()) SetSystemPermission(granted);
    engine::Debug::LogFormat(
        "{} {}", kPermissionName,
        granted ? "PermissionCallbacks_PermissionGranted" : "PermissionCallbacks_PermissionDenied");
    PersistConsentGiven(granted);
}

void PermissionsController::PersistConsentGiven(bool hasAllowed) {
    engine::Preferences::SetInt(HAS_GIVEN_CONSENT_KEY, 1);
    const engine::Status saved = engine::Preferences::Save();
    // A failed save is only logged; the caller still gets its answer.
    if (!saved.ok()) engine::Debug::LogWarningFormat("WordFun: the microphone answer was not saved: {}", saved.error());
    // The slot is emptied before the call, so a request made from inside the callback keeps its
    // own function.
    std::function<void(bool)> callback = std::exchange(MicPermissionsCallback, nullptr);
    if (callback) callback(hasAllowed);
}

}  // namespace QX::WordFun
