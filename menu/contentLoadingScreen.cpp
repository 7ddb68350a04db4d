/*
 * Hides the active canvases on enable and keeps references to them, so that a static call can
 * bring back exactly those.
 */
#include "menu/contentLoadingScreen.h"

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"

void contentLoadingScreen::OnEnable() {
    for (engine::Canvas* canvas : engine::Runtime::Get().FindObjectsOfType<engine::Canvas>()) {
        engine::GameObject* object = canvas->gameObject();
        const std::string& name = object->name();
        if (name.find("LoadingContentScreen") != std::string::npos || name.find("WatermarkCanvas") != std::string::npos)
            continue;
        // A canvas that was already inactive is not remembered, so restoring cannot switch on
        // something hidden beforehand.
        if (!object->activeInHierarchy() || object->scene().IsPersistent()) continue;
        object->SetActive(false);
        deactivated_.emplace_back(object);
    }
}

void contentLoadingScreen::RestoreCanvases() {
    for (contentLoadingScreen* overlay : engine::Runtime::Get().FindObjectsOfTypeAll<contentLoadingScreen>()) {
        for (const engine::Ref<engine::GameObject>& canvas : overlay->deactivated_)
            if (engine::GameObject* object = canvas.Get()) object->SetActive(true);
        // Emptying the list stops a later call from reactivating canvases hidden since for another
        // reason.
        overlay->deactivated_.clear();
    }
}
