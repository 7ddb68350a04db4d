#include "menu/SynopsisButton.h"

#include <cstdint>
#include <memory>

#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/BundleType.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "media/AudioControllerClass.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {

constexpr std::uintptr_t kCallbackTag = 0x5342;  // identifies this launcher's entries on the manager's callbacks

}  // namespace

void SynopsisButton::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("playButton", playButton);
    visitor.Field("bundleItemId", bundleItemId);
    visitor.Field("ContinuesDataPopUp", ContinuesDataPopUp);
}

void SynopsisButton::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<SynopsisButton>("LoadScene", &SynopsisButton::LoadScene) &&
        engine::MethodRegistry::Register<SynopsisButton>("SelectTitle", &SynopsisButton::SelectTitle) &&
        engine::MethodRegistry::Register<SynopsisButton>("ContinueYes", &SynopsisButton::ContinueYes) &&
        engine::MethodRegistry::Register<SynopsisButton>("ContinueNo", &SynopsisButton::ContinueNo);
    (void)registered;
}

void SynopsisButton::Awake() {
    RegisterMethods();
    instance = engine::Ref<SynopsisButton>(this);
}

void SynopsisButton::Start() {
    const engine::Ref<SynopsisButton> self(this);
    AddressablesDownLoadManager::ProgressCallback.AddBound(this, kCallbackTag,
                                                           [self](const std::string& id, float fraction) {
                                                               if (SynopsisButton* launcher = self.Get())
                                                                   launcher->OnDownloadProgress(id, fraction);
                                                           });
    AddressablesDownLoadManager::OnCompleteCallBack.AddBound(this, kCallbackTag, [self](const std::string& id) {
        if (SynopsisButton* launcher = self.Get()) launcher->OnDownloadComplete(id);
    });
    AddressablesDownLoadManager::OnFailedCallBack.AddBound(this, kCallbackTag,
                                                           [self](const std::string& id, const std::string& reason) {
                                                               if (SynopsisButton* launcher = self.Get())
                                                                   launcher->OnDownloadFailed(id, reason);
                                                           });
    AddressablesDownLoadManager::OnSceneLoadFailedCallBack.AddBound(
        this, kCallbackTag, [self](const std::string& key, const std::string& reason) {
            if (SynopsisButton* launcher = self.Get()) launcher->OnSceneLoadFailed(key, reason);
        });
    following_ = true;

    // A download begun on an earlier visit reports to this launcher too.
    const std::string id = SelectedItemId();
    if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
        manager && !id.empty())
        manager->RegisterCompletionMethods(id);
}

void SynopsisButton::OnDestroy() {
    if (following_) {
        AddressablesDownLoadManager::ProgressCallback.RemoveAllBound(this);
        AddressablesDownLoadManager::OnCompleteCallBack.RemoveAllBound(this);
        AddressablesDownLoadManager::OnFailedCallBack.RemoveAllBound(this);
        AddressablesDownLoadManager::OnSceneLoadFailedCallBack.RemoveAllBound(this);
        following_ = false;
    }
    if (instance.Get() == this) instance.Reset();
}

std::string SynopsisButton::SelectedItemId() {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle ? bundle->itemId : std::string();
}

bool SynopsisButton::SelectFixedTitle() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (catalog) {
        for (const std::shared_ptr<QX::CatalogContainer>& container : catalog->Containers()) {
            if (!container) continue;
            for (const std::shared_ptr<QX::CatalogBundle>& bundle : container->bundles) {
                if (!bundle || bundle->itemId != bundleItemId) continue;
                DataControllerSynopsisScene::catalogBundle = bundle;
                return true;
            }
        }
    }
    engine::Debug::LogError("SynopsisButton: " + bundleItemId +
                            (catalog ? " is not in the loaded catalog" : " cannot be looked up: no CatalogManager") +
                            "; nothing to launch");
    return false;
}

void SynopsisButton::SelectTitle() {
    if (bundleItemId.empty()) {
        engine::Debug::LogError("SynopsisButton: no fixed title to select");
        return;
    }
    if (!SelectFixedTitle()) return;
    // As a tile tap: audio books and videos choose their media URLs.
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (const BundleType type = bundle->ClassType(); type == BundleType::Audio || type == BundleType::Video)
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
}

void SynopsisButton::LoadScene() {
    if (!bundleItemId.empty() && !SelectFixedTitle()) return;
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        engine::Debug::LogError("SynopsisButton: no bundle is selected; nothing to launch");
        return;
    }
    const BundleType type = bundle->ClassType();
    if (type != BundleType::Picture && type != BundleType::Interactive && type != BundleType::Games) {
        engine::Debug::LogError("SynopsisButton: " + bundle->itemId + " is not a scene-based title");
        return;
    }
    const std::string key = bundle->customData.GetSceneName();
    if (key.empty()) {
        engine::Debug::LogError("SynopsisButton: " + bundle->itemId + " names no scene");
        return;
    }
    AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
    if (!manager) {
        engine::Debug::LogError("SynopsisButton: no scene-bundle download manager; " + bundle->itemId + " cannot open");
        return;
    }

    manager->Initialize(bundle->itemId, key);
    const bool ready = AddressablesDownLoadManager::CheckIfDownloaded(bundle) && manager->CheckVersion(key);
    downloadFailed = false;
    if (!ready) {
        // The play button waits for the download's completion.
        isDownloadComplete = false;
        downloadProgress = 0.0f;
        SetPlayInteractable(false);
    }
    sceneLoadFailed = false;
    manager->DownloadorPlayAddressables(bundle->itemId, key);
}

void SynopsisButton::SetInteractablePlayTrue() {
    isDownloadComplete = true;
    SetPlayInteractable(true);
}

void SynopsisButton::SetPlayInteractable(bool interactable) {
    if (engine::Button* button = playButton.Get()) button->SetInteractable(interactable);
}

void SynopsisButton::OnDownloadProgress(const std::string& id, float fraction) {
    if (id != SelectedItemId()) return;
    downloadProgress = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
}

void SynopsisButton::OnDownloadComplete(const std::string& id) {
    if (id != SelectedItemId()) return;
    downloadProgress = 1.0f;
    SetInteractablePlayTrue();
}

void SynopsisButton::OnDownloadFailed(const std::string& id, const std::string& reason) {
    if (id != SelectedItemId()) return;
    engine::Debug::LogWarning("SynopsisButton: the download of " + id + " failed (" + reason + "); play may try again");
    downloadFailed = true;
    SetPlayInteractable(true);
}

void SynopsisButton::OnSceneLoadFailed(const std::string& key, const std::string& reason) {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle || bundle->customData.GetSceneName() != key) return;
    engine::Debug::LogWarning("SynopsisButton: " + key + " did not open (" + reason + "); play may try again");
    sceneLoadFailed = true;
    SetPlayInteractable(true);
}

// ---- the continue question of an audio book ----

void SynopsisButton::ContinueYes() {
    if (engine::GameObject* question = ContinuesDataPopUp.Get()) question->SetActive(false);
    yesContinue = true;
    if (AudioControllerClass* player = AudioControllerClass::instance.Get()) {
        player->initializAudioClass();
        player->Play();
    }
}

void SynopsisButton::ContinueNo() {
    if (engine::GameObject* question = ContinuesDataPopUp.Get()) question->SetActive(false);
    yesContinue = false;
    if (const auto& bundle = DataControllerSynopsisScene::catalogBundle) bundle->customData.AudioEpisodeIndex = 0;
    if (AudioControllerClass* player = AudioControllerClass::instance.Get()) {
        player->initializAudioClass();
        player->Play();
    }
}
