#pragma once
// QX::WordFun::PermissionsController: the microphone permission of the word-fun recordings, asked at most
// once ever.
//
// - The desktop has no runtime permission, so the system's answer is a stored setting
//   (kSystemPermissionKey: absent while undecided, then "granted" or "denied"); it is read each time, so a
//   change made elsewhere counts at once. Asking while undecided is answered "granted" (nothing on the
//   desktop stops the microphone) and that answer is stored; a decided setting answers as it stands.
// - HasMicPermissions: the question was answered once (the preference "permission_dont_ask_again_mic")
//   and the setting grants it. Until the first answer it is false, so the permission window shows once.
// - RequestMicPermission(callback): already answered once: callback(false) at once. Otherwise the answer
//   is stored ("permission_dont_ask_again_mic" = 1, whatever it is) and passed on.
// Static, main thread only.
#include <functional>
#include <string_view>

#include "platform/engine/ResetRegistry.h"

namespace QX::WordFun {

class PermissionsController {
public:
    static constexpr std::string_view HAS_GIVEN_CONSENT_KEY = "permission_dont_ask_again_mic";
    static constexpr std::string_view kSystemPermissionKey = "system_permission_mic";
    static constexpr std::string_view kPermissionName = "android.permission.RECORD_AUDIO";

    static bool HasMicPermissions();
    static bool HasGivenMicConsent();
    static bool HasAuthorizedMicForNonAndroid();
    static void RequestMicPermission(std::function<void(bool)> callback);
    static void RequestNonAndroidMicPermissions(std::function<void(bool)> callback);
    static void PersistConsentGiven(bool hasAllowed);

    // What the stored setting says, for tests and a settings screen.
    static void SetSystemPermission(bool granted);

    static void ResetForTests() { MicPermissionsCallback = nullptr; }

    static inline std::function<void(bool)> MicPermissionsCallback;
};

inline const engine::ResetRegistration registerPermissionsControllerReset{
    engine::ResetStage::AppManagers, "PermissionsController", &PermissionsController::ResetForTests};

}  // namespace QX::WordFun
