#include "framework/SoundsManager.h"

#include "platform/engine/GameObject.h"

void SoundsManager::CheckForExistence() {
    if (sharedInstance.Get()) return;
    engine::GameObject* host = engine::GameObject::Create("SoundsManager");
    sharedInstance = engine::Ref<SoundsManager>(host->AddComponent<SoundsManager>());
    engine::Object::DontDestroyOnLoad(host);
}
