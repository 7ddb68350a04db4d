#include "framework/SceneLoader.h"

#include <cstdint>
#include <memory>
#include <string>

#include "account_ui/NoInternetPopUpScript.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/InternetChecker.h"
#include "menu/SynopsisButton.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"

namespace {

constexpr std::uintptr_t kStatusTag = 0x534c;  // identifies this loader's entries on both events

}  // namespace

void SceneLoader::Start() {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        engine::Debug::LogError("SceneLoader: no bundle is selected; connectivity changes are not followed");
        return;
    }
    const BundleType type = bundle->ClassType();
    if (type == BundleType::Audio || type == BundleType::Video) return;

    auto handler = [self = engine::Ref<SceneLoader>(this)](bool online) {
        if (SceneLoader* alive = self.Get()) alive->OnInternetStatusUpdate(online);
    };
    InternetChecker::OnInternetStatusUpdated.AddBound(this, kStatusTag, handler);
    NoInternetPopUpScript::OnInternetYesButtonClick.AddBound(this, kStatusTag, handler);
    listening_ = true;
}

void SceneLoader::OnDestroy() {
    // What Start subscribed, not what the selection says now: the selection may have changed since.
    if (!listening_) return;
    InternetChecker::OnInternetStatusUpdated.RemoveBound(this, kStatusTag);
    NoInternetPopUpScript::OnInternetYesButtonClick.RemoveBound(this, kStatusTag);
    listening_ = false;
}

void SceneLoader::OnInternetStatusUpdate(bool online) {
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    SynopsisButton* launcher = SynopsisButton::instance.Get();
    QueuedDownloadManager* downloads = QueuedDownloadManager::sharedInstance.Get();
    if (!bundle || !launcher || (!online && !downloads)) {
        engine::Debug::LogError(std::string("SceneLoader: cannot follow the connection change: no ") +
                                (!bundle     ? "selected bundle"
                                 : !launcher ? "synopsis launcher"
                                             : "download manager"));
        return;
    }
    // The retry needs no download manager: only the popup it may close lives there.
    if (online) {
        AddressablesDownLoadManager::RemoveAddressableClient(bundle->itemId);
        launcher->LoadScene();
        // The launch may have replaced the launcher or the manager: look the manager up again.
        if (QueuedDownloadManager* current = QueuedDownloadManager::sharedInstance.Get())
            current->DeleteNointernetPopUp();
    } else {
        launcher->SetInteractablePlayTrue();
        downloads->SpawnInternetPopUp();
    }
}
