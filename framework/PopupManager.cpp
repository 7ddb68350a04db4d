/*
 * Makes popups from named templates and passes them through a short queue to Popup::Show.
 * CreatePopup fully prepares the popup before queueing it, and CheckToShowNextPopup takes it out
 * and shows it. The destroy handler removes a dying popup from the same queue, then lets the next
 * one through.
 */
#include "framework/PopupManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/Popup.h"
#include "framework/PopupsParent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"

namespace {

// Identifies the manager's handler on a popup's OnDestroyCallback.
constexpr std::uintptr_t kDestroyedTag = 0x9090;
// Only the address matters: with the tag it forms the key by which RemoveBound finds the handler
// added here.
const int kManagerOwner = 0;

}  // namespace

Popup* PopupManager::ShowPopup(const std::string& popupName, DismissAction onDismiss) {
    return CreatePopup(popupName, std::move(onDismiss));
}

Popup* PopupManager::CreatePopup(const std::string& name, DismissAction onDismiss) {
    const std::vector<PopupsParent*> parents = engine::Runtime::Get().FindObjectsOfType<PopupsParent>();
    if (parents.empty()) {
        engine::Debug::LogError(kNoParentMessage);
        return nullptr;
    }
    const std::string path = kResourceFolder + name;
    Popup* popupTemplate = engine::Resources::Load<Popup>(path);
    if (!popupTemplate) {
        engine::Debug::LogError("PopupManager: no popup template " + path + " with a Popup at its root");
        return nullptr;
    }
    Popup* popup = engine::Instantiate(popupTemplate, parents.front()->transform());
    if (!popup) {
        engine::Debug::LogError("PopupManager: could not make the popup " + path);
        return nullptr;
    }
    popup->transform()->SetLocalScale(popupTemplate->transform()->localScale());
    // Both callbacks are attached before the popup can be shown, since Show runs inside this call
    // and its hooks may already hide the popup.
    popup->SetDismissCallback(std::move(onDismiss));
    popup->OnDestroyCallback.AddBound(&kManagerOwner, kDestroyedTag,
                                      [](Popup* destroyed) { OnPopupDestroyed(destroyed); });
    popup->gameObject()->SetActive(false);

    popups.emplace_back(popup);
    if (popups.size() == 1) CheckToShowNextPopup();
    return popup;
}

// The entry is popped before Show, so a popup created from within a show hook finds the queue
// empty, brings its size to 1 and is shown at once. References whose popup is gone are skipped
// until one live popup is shown.
void PopupManager::CheckToShowNextPopup() {
    while (!popups.empty()) {
        engine::Ref<Popup> next = popups.front();
        popups.pop_front();
        if (Popup* popup = next.Get()) {
            popup->Show();
            return;
        }
    }
}

void PopupManager::OnPopupDestroyed(Popup* popup) {
    if (!popup) return;
    popup->OnDestroyCallback.RemoveBound(&kManagerOwner, kDestroyedTag);
    // A destroyed popup must never be shown; the queue holds only popups not yet shown.
    std::erase_if(popups, [popup](const engine::Ref<Popup>& queued) { return queued.RawUnchecked() == popup; });
    CheckToShowNextPopup();
}
