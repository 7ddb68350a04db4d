/*
 * Ties a scene root to the start-up event from its first frame until its destruction, and supplies
 * the default back action.
 */
#include "framework/QXScene.h"

#include <cstdint>

#include "framework/Initializor.h"
#include "framework/PopupManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace {
constexpr std::uintptr_t kOnInitializedTag = 0x5153;  // identifies this root's entry on the start-up event
}

void QXScene::Start() {
    // The handler holds a Ref instead of relying on the raw pointer, so a call arriving after the
    // root has gone does nothing.
    Initializor::OnInitialized.AddBound(this, kOnInitializedTag, [self = engine::Ref<QXScene>(this)] {
        if (QXScene* alive = self.Get()) alive->OnInitialized();
    });
    SoundsManager::CheckForExistence();
    CreateSafeAreaHelper();
}

void QXScene::OnDestroy() { Initializor::OnInitialized.RemoveBound(this, kOnInitializedTag); }

void QXScene::CreateSafeAreaHelper() { engine::GameObject::Create("SafeAreaHelper"); }

void QXScene::OnBackButtonPressed() { PopupManager::ShowPopup("QuitPopup", nullptr); }
