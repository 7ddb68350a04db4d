/*
 * Makes one routing decision per root: Start either loads the onboarding scene or binds
 * OnDataLoaded to the catalog event, and that binding, filed under this object and a tag, comes
 * off again in OnDestroy.
 */
#include "menu/LoadingScene.h"

#include "catalog/CatalogManager.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace {
constexpr std::uintptr_t kCatalogEventTag = 0x4c53;  // identifies this root's entry on the catalog event
}

void LoadingScene::Start() {
    QXScene::Start();
    if (ZorlaAppManager::CheckFirstTimeAppRun()) {
        engine::SceneManager::LoadScene(kOnBoardingScene);
        return;
    }
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) {
        engine::Debug::LogError("LoadingScene: no CatalogManager, so the intro never opens");
        return;
    }
    // A root that started before (a reload of this scene) must not be called twice.
    catalog->OnDataFetched.RemoveBound(this, kCatalogEventTag);
    // The lambda holds a Ref instead of a raw this, so a publication that outlives the root finds
    // null and does nothing.
    catalog->OnDataFetched.AddBound(this, kCatalogEventTag, [self = engine::Ref<LoadingScene>(this)] {
        if (LoadingScene* alive = self.Get()) alive->OnDataLoaded();
    });
}

void LoadingScene::OnDataLoaded() {
    if (introRequested_) return;
    // Set before the load, so a second publication returns at the check above even while the intro
    // is still loading.
    introRequested_ = true;
    engine::SceneManager::LoadScene(kIntroScene);
}

void LoadingScene::Unsubscribe() {
    if (CatalogManager* catalog = CatalogManager::SharedManager())
        catalog->OnDataFetched.RemoveBound(this, kCatalogEventTag);
}

void LoadingScene::OnDestroy() {
    Unsubscribe();
    QXScene::OnDestroy();
}
