#pragma once
// QXManager: the app manager of the catalog front end (a ZQD::Singleton, kept across scene loads by the
// loading scene's setting).
// - When it wakes it subscribes to CatalogManager's data event, so CatalogManager's shared instance must
//   have woken first (the loading scene lists the catalog manager before it); then it checks the crash
//   reporter's dependencies and, when they are available, switches crash collection on (uncaught
//   exceptions not reported as fatal). A duplicate that the singleton base removes does neither.
// - The first catalog data event starts the remote content-bundle system's initialisation, once per
//   process; later events do nothing here.
// - UpdateAddressablesCatalog(), called after every catalog load, waits until that initialisation has
//   finished (successfully or not), then checks for catalog updates and applies them. Several calls may
//   wait at once; each runs its own check. Failures end the check quietly (the content system logs them).
// - UserReviewPopupMixPanelEvents sends one analytics event with the single parameter "Action Performed".
// - Its destroy handler replaces the singleton base's: only the shared instance unsubscribes and releases
//   its initialisation handle.
#include <memory>
#include <string>

#include "framework/ZqdSingleton.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/services/ContentSystem.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

class QXManager : public ZQD::Singleton<QXManager> {
public:
    void OnInitialized();
    // Runs on this component; the caller need not wait. Null when it cannot start (inactive object).
    std::shared_ptr<engine::Coroutine> UpdateAddressablesCatalog();
    static void UserReviewPopupMixPanelEvents(const std::string& eventName, const std::string& actionName);

    static bool HasInitializedAddressables() { return hasInitializedAddressables; }
    bool AreAddressablesInitialized() const { return areAddressablesInitialized; }

    // Forgets the once-per-process initialisation (tests).
    static void ResetForTests() { hasInitializedAddressables = false; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void SetUpCrashReporter();
    void SubscribeToCatalog();
    void UnsubscribeFromCatalog();
    engine::Routine InitializeAddressables();
    engine::Routine CheckForCatalogUpdates();
    bool IsSharedInstance();

    static inline bool hasInitializedAddressables = false;
    engine::ContentSystem::Handle addressablesInit;
    bool areAddressablesInitialized = false;
};

inline const engine::ResetRegistration registerQXManagerReset{engine::ResetStage::AppManagers, "QXManager",
                                                              &QXManager::ResetForTests};
