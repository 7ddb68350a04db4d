#include "framework/QXManager.h"

#include <cstdint>
#include <vector>

#include "backend/AnalyticsMaster.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/services/CrashReporter.h"

namespace {
constexpr std::uintptr_t kCatalogEventTag = 0x5158;  // identifies this manager's entry on the catalog event
}

void QXManager::Awake() {
    ZQD::Singleton<QXManager>::Awake();
    // A duplicate was just removed by the base: it must not subscribe or set anything up, since its own
    // destroy handler (not the shared instance's) would never undo it.
    if (IsDestroyPending()) return;
    SubscribeToCatalog();
    SetUpCrashReporter();
}

void QXManager::SubscribeToCatalog() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) {
        engine::Debug::LogError("QXManager: no CatalogManager has woken yet, so content bundles never initialise");
        return;
    }
    catalog->OnDataFetched.AddBound(this, kCatalogEventTag, [self = engine::Ref<QXManager>(this)] {
        if (QXManager* alive = self.Get()) alive->OnInitialized();
    });
}

void QXManager::UnsubscribeFromCatalog() {
    if (CatalogManager* catalog = CatalogManager::SharedManager())
        catalog->OnDataFetched.RemoveBound(this, kCatalogEventTag);
}

void QXManager::SetUpCrashReporter() {
    engine::Debug::Log("QXManager: checking the crash reporter's dependencies");
    engine::CrashReporter::CheckAndFixDependencies([](engine::CrashReporterDependencyStatus status) {
        if (status == engine::CrashReporterDependencyStatus::Available) {
            engine::CrashReporter::SetCrashCollectionEnabled(true);
            engine::CrashReporter::ReportUncaughtExceptionsAsFatal(false);
            engine::Debug::Log("QXManager: crash reporter set up");
        } else {
            engine::Debug::LogErrorFormat("QXManager: crash reporter dependencies not available: {}",
                                          engine::CrashReporterDependencyStatusName(status));
        }
    });
}

void QXManager::OnInitialized() {
    UnsubscribeFromCatalog();
    if (hasInitializedAddressables) return;
    hasInitializedAddressables = true;
    StartCoroutine(InitializeAddressables());
}

engine::Routine QXManager::InitializeAddressables() {
    // The content base URL for the installed app version comes from the remote configuration, which has
    // loaded by now (the first catalog load follows it). Without a configured one the URL set by whoever
    // set up the content system stands.
    if (TitleDataManager::SharedManager()) {
        const std::string url = TitleDataManager::AddressablesURL();
        if (url != TitleDataManager::DefaultAddressablesURL()) engine::ContentSystem::SetBaseUrl(url);
    }
    addressablesInit = engine::ContentSystem::InitializeAsync();
    co_await addressablesInit;
    // Set whatever the outcome: a failed initialisation lets the waiting update checks run (and fail).
    areAddressablesInitialized = true;
}

std::shared_ptr<engine::Coroutine> QXManager::UpdateAddressablesCatalog() {
    return StartCoroutine(CheckForCatalogUpdates());
}

engine::Routine QXManager::CheckForCatalogUpdates() {
    while (!areAddressablesInitialized) co_await engine::NextFrame{};

    auto check = engine::ContentSystem::CheckForCatalogUpdates();
    co_await check;
    if (check->status() == engine::ContentOperationStatus::Succeeded) {
        const std::vector<std::string> catalogs = check->result();
        if (!catalogs.empty()) {
            auto update = engine::ContentSystem::UpdateCatalogs(catalogs);
            co_await update;
            engine::ContentSystem::Release(update);
        }
    }
    engine::ContentSystem::Release(check);
}

void QXManager::UserReviewPopupMixPanelEvents(const std::string& eventName, const std::string& actionName) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(eventName, {{"Action Performed", actionName}}, true);
}

bool QXManager::IsSharedInstance() {
    // Only an initialised copy can be the shared instance; asking Instance() for any other would make a
    // look-up adopt a component that is going away.
    return isInitialized() && Instance() == this;
}

void QXManager::OnDestroy() {
    if (!IsSharedInstance()) return;
    UnsubscribeFromCatalog();
    if (addressablesInit && addressablesInit->IsValid()) engine::ContentSystem::Release(addressablesInit);
}
