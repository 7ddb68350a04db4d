#include "catalog/CatalogManager.h"

#include "platform/engine/GameObject.h"

void CatalogManager::Awake() {
    CachedNetworkBehaviour::Awake();
    CatalogManager* shared = sharedInstance.Get();
    if (!shared) {
        sharedInstance = engine::Ref<CatalogManager>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
    } else if (shared != this) {
        engine::Object::Destroy(gameObject());
    }
}

void CatalogManager::OnDestroy() {
    if (sharedInstance.Get() == this) sharedInstance.Reset();
    CachedNetworkBehaviour::OnDestroy();
}
