/*
 * Keeps one manager per scene and lights the done marks on the jigsaw size markers from the
 * player's saved progress. Awake claims the shared instance and OnDestroy gives it up.
 * setJigsawLevel looks the markers up anew on each call, so it does not rely on an earlier one.
 */
#include "minigames/LevelManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/UserState.h"
#include "catalog/CatalogBundle.h"
#include "framework/CollectionUtils.h"
#include "minigames/JigsawPuzzleScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void LevelManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelManager::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and it must not clear the reference to the
    // manager that stays.
    if (instance.Get() == this) instance = {};
}

void LevelManager::setJigsawLevel(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    static constexpr std::array<const char*, 4> kMarkers{"Level", "Level (1)", "Level (2)", "Level (3)"};
    static constexpr std::array<int, 4> kSizes{6, 12, 20, 35};
    Level1 = engine::GameObject::Find(kMarkers[0]);
    Level2 = engine::GameObject::Find(kMarkers[1]);
    Level3 = engine::GameObject::Find(kMarkers[2]);
    Level4 = engine::GameObject::Find(kMarkers[3]);
    const std::array<engine::GameObject*, 4> markers{Level1.Get(), Level2.Get(), Level3.Get(), Level4.Get()};

    const std::string scene = bundle ? bundle->customData.GetSceneName() : std::string();
    std::array<int, 4> values{};
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // Without a profile or saved levels the values stay 0, which counts as nothing solved and so
    // clears lit marks.
    if (profile && profile->UserState && profile->UserState->JigsawPuzzle_Level)
        for (std::size_t i = 0; i < kSizes.size(); ++i)
            values[i] = CollectionUtils::GetValueOrDefault(*profile->UserState->JigsawPuzzle_Level,
                                                           JigsawPuzzleScene::LevelKey(scene, kSizes[i]));

    auto doneMark = [](engine::GameObject* marker) -> engine::GameObject* {
        // GetChild(1) needs two children; a marker with fewer has no mark.
        if (!marker || marker->transform()->childCount() < 2) return nullptr;
        return marker->transform()->GetChild(1)->gameObject();
    };
    const bool anySolved = std::any_of(values.begin(), values.end(), [](int v) { return v != 0; });
    for (std::size_t i = 0; i < markers.size(); ++i) {
        engine::GameObject* mark = doneMark(markers[i]);
        if (anySolved) {
            // With values {0, 3, 0, 0} only the second mark is lit, and the other three stay as
            // they were.
            if (values[i] == 0) continue;
            if (mark) mark->SetActive(true);
            engine::Debug::Log("Level value is " + std::to_string(values[i]));
        } else if (mark && mark->activeSelf()) {
            mark->SetActive(false);
        }
    }
}
