#include "framework/PopupManager.h"

#include "platform/engine/Debug.h"

void PopupManager::ShowPopup(std::string name, std::function<void()> onDismiss) {
    engine::Debug::Log("PopupManager: show popup " + name);
    requests_.push_back(Request{std::move(name), std::move(onDismiss)});
}
