#pragma once
// PushService: push notifications as the app calls them, with the desktop stand-in behind the same
// calls. The desktop receives no notifications; it records every call (Recorded(), for tests) and
// answers the permission prompt itself.
//
//     PushService::Initialize(Application::Identifier());
//     PushService::PromptForPermission([](bool accepted) { if (accepted) PushService::SetSubscription(true); });
//     PushService::OnNotificationOpened.Add([](const PushNotification& n) { Open(n.additionalData); });
//
// - PromptForPermission answers in a later frame (through the main-thread dispatch queue), never
//   inside the call: accepted, unless SetRefusePermissionForTests(true). ResetForTests() or
//   Runtime::Get().Reset() drops answers not yet given.
// - IsSubscribed() is what SetSubscription last said (false at first); a refused prompt does not
//   change it.
// - OnNotificationOpened is raised only by OpenNotificationForTests on the desktop.
// - Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

struct PushNotification {
    std::string title;
    std::string body;
    std::map<std::string, std::string> additionalData;
};

class PushService {
public:
    struct Call {
        std::string method;    // "Initialize", "PromptForPermission", "SetSubscription"
        std::string argument;  // the app identifier, "true"/"false", or ""
        bool operator==(const Call&) const = default;
    };

    static void Initialize(const std::string& appIdentifier);
    static bool IsInitialized();
    static void PromptForPermission(std::function<void(bool accepted)> callback);
    static void SetSubscription(bool subscribed);
    static bool IsSubscribed();

    static inline Event<const PushNotification&> OnNotificationOpened;

    // ---- tests ----
    static void SetRefusePermissionForTests(bool refuse);
    // Raises OnNotificationOpened as a tap on a notification would.
    static void OpenNotificationForTests(const PushNotification& notification);
    static const std::vector<Call>& Recorded();
    // Forgets the calls, pending answers, subscription and test settings, and removes every
    // OnNotificationOpened handler.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerPushServiceReset{engine::ResetStage::Engine, "PushService",
                                                                &PushService::ResetForTests};

}  // namespace engine
