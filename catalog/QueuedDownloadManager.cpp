#include "catalog/QueuedDownloadManager.h"

#include "platform/engine/Debug.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"

void QueuedDownloadManager::Awake() {
    if (sharedInstance.Get()) return;
    sharedInstance = engine::Ref<QueuedDownloadManager>(this);
    engine::Object::DontDestroyOnLoad(gameObject());
}

void QueuedDownloadManager::SpawnInternetPopUp() {
    if (engine::GameObject::FindWithTag(kNoInternetPopUpTag)) return;
    engine::GameObject* popupTemplate = engine::Resources::Load<engine::GameObject>(kNoInternetPopUpTemplate);
    if (!popupTemplate) {
        engine::Debug::LogError(std::string("No no-internet popup: the template ") + kNoInternetPopUpTemplate +
                                " is missing");
        return;
    }
    noInternetPopUp = engine::Ref<engine::GameObject>(engine::Instantiate(popupTemplate, transform()));
}

void QueuedDownloadManager::DeleteNointernetPopUp() {
    if (engine::GameObject* popup = noInternetPopUp.Get()) engine::Object::Destroy(popup);
}
