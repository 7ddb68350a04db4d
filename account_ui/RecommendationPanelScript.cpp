/*
 * Draws up to three catalog titles at random, shows them as tiles and lets the user leave or
 * replay the finished title. Awake can call the panel off through onHome_; otherwise Start binds
 * the buttons, has RecommendedBundles filled and the tiles spawned. Start and both buttons read
 * DataControllerSynopsisScene::catalogBundle to recognise an audio book, so the orientation
 * manager that Start switches off comes back on only if that bundle is still an audio book when a
 * button is pressed.
 */
#include "account_ui/RecommendationPanelScript.h"

#include <algorithm>
#include <exception>

#include "backend/PlayerDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/OrientationManager.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "media/AudioList.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogViewControllerScript.h"
#include "minigames/WordFunController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"

RecommendationPanelScript::RecommendationPanelScript() {
    using R = RecommendationPanelScript;
    // ReplayButtonPressed also names ToggleReplayPressed by string in its Invoke call, so a rename
    // has to change both strings.
    static const bool registered =
        engine::MethodRegistry::Register<R>("ToggleReplayPressed", &R::ToggleReplayPressed) &&
        engine::MethodRegistry::Register<R>("ClosebuttonPressed", &R::ClosebuttonPressed) &&
        engine::MethodRegistry::Register<R>("ReplayButtonPressed", &R::ReplayButtonPressed);
    (void)registered;
    OptOutOfFrameCalls();
}

// ---- life cycle ----

void RecommendationPanelScript::Awake() {
    if (SceneSwitcher::CurrentScene() == "HomeScene") {
        engine::Debug::Log("RecommendationPanelScript: no panel on the home screen");
        // Makes Start return at once if it still runs on the panel being destroyed; otherwise it
        // would raise the audio list event and spawn tiles on the home screen.
        onHome_ = true;
        engine::Object::Destroy(gameObject());
    }
}

void RecommendationPanelScript::Start() {
    if (onHome_) return;
    if (AudioList::CloseAudioListOnRecommendationPopup.Count() > 0)
        AudioList::CloseAudioListOnRecommendationPopup.Invoke();
    const engine::Ref<RecommendationPanelScript> self(this);
    if (engine::Button* button = closeButton.Get())
        button->onClick.AddListener([self] {
            if (RecommendationPanelScript* panel = self.Get()) panel->ClosebuttonPressed();
        });
    if (engine::Button* button = replayButton.Get())
        button->onClick.AddListener([self] {
            if (RecommendationPanelScript* panel = self.Get()) panel->ReplayButtonPressed();
        });
    InstantiateRecommendationItems();
    if (IsAudioBook()) SetOrientationEnabled(false);
}

// ReplayButtonPressed destroys the panel soon after scheduling ToggleReplayPressed, so that call
// can still be pending here and is dropped.
void RecommendationPanelScript::OnDestroy() { CancelInvoke(); }

// ---- choosing ----

bool RecommendationPanelScript::RegionContentCheck(const QX::CatalogBundle& bundle) {
    return CatalogViewControllerScript::RegionContentCheck(bundle);
}

void RecommendationPanelScript::InstantiateRecommendationItems() {
    // Clearing both lists lets a repeated call start a new draw. Despite its name, bundleType
    // holds the positions in kCandidateRows already tried, not kinds of bundle.
    RecommendedBundles.clear();
    bundleType.clear();
    const CatalogManager* catalog = CatalogManager::SharedManager();
    if (!catalog) {
        engine::Debug::LogWarning("RecommendationPanelScript: no catalog to recommend from");
        SpawnRecommendedItems(RecommendedBundles);
        return;
    }
    const auto& containers = catalog->Containers();
    const bool musicOff = ZorlaAppManager::MusicStatus() == MusicStatus::Off;
    constexpr int rows = static_cast<int>(std::size(kCandidateRows));
    // Each pass adds one position to bundleType whatever its outcome, so there are five passes at
    // most. With 10 containers, for example, row 16 yields nothing, and three of the rows 0, 1, 2
    // and 5 must each yield a title to reach kTitles.
    while (static_cast<int>(RecommendedBundles.size()) < kTitles && static_cast<int>(bundleType.size()) < rows) {
        // Uniform among the rows not tried yet, as drawing again on a tried row would be.
        std::vector<int> untried;
        // With bundleType {0, 3}, untried becomes {1, 2, 4}, which stands for the container rows
        // 0, 1 and 5.
        for (int position = 0; position < rows; ++position)
            if (std::find(bundleType.begin(), bundleType.end(), position) == bundleType.end())
                untried.push_back(position);
        // The loop condition leaves at least one position untried, so the range is not empty; its
        // upper bound is exclusive.
        const int position =
            untried[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(untried.size())))];
        // Recorded before the checks, so a row that fails one of them is not drawn again;
        // otherwise a catalog with too few usable rows would keep the loop running forever.
        bundleType.push_back(position);
        const int row = kCandidateRows[position];
        // Row 16 needs at least 17 containers; a null container is skipped like a missing one.
        if (row >= static_cast<int>(containers.size()) || !containers[static_cast<std::size_t>(row)]) continue;
        const auto& bundles = containers[static_cast<std::size_t>(row)]->bundles;
        // The first bundle of a row is never offered, so a row needs two.
        if (bundles.size() < 2) continue;
        // With two bundles the call is Range(1, 2), which can only give 1, the second bundle.
        const auto& bundle =
            bundles[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(bundles.size())))];
        // A refusal here or below uses up the whole row: no other bundle of it is tried. The null
        // test has to come first because the bundle is dereferenced for the region check.
        if (!bundle || !RegionContentCheck(*bundle)) continue;
        if (bundle->customData.isContainMusic && musicOff) continue;
        if (PlayerDataManager::IsHiddenForCurrentProfile(bundle->displayName)) continue;
        // Rows may share a title, so bundles are compared by itemId as well as by pointer: two
        // objects with the same id count as one title.
        if (std::any_of(RecommendedBundles.begin(), RecommendedBundles.end(),
                        [&](const auto& accepted) { return accepted == bundle || accepted->itemId == bundle->itemId; }))
            continue;
        RecommendedBundles.push_back(bundle);
    }
    if (static_cast<int>(RecommendedBundles.size()) < kTitles)
        engine::Debug::Log("RecommendationPanelScript: " + std::to_string(RecommendedBundles.size()) +
                           " titles found to recommend");
    SpawnRecommendedItems(RecommendedBundles);
}

void RecommendationPanelScript::SpawnRecommendedItems(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles) {
    engine::GameObject* prefab = itemPrefab.Get();
    engine::Transform* parent = itemParent.Get();
    if (!prefab || !parent) {
        // With no titles there is nothing to show, so a missing template or container is not worth
        // a warning then.
        if (!bundles.empty()) engine::Debug::LogWarning("RecommendationPanelScript: no tile template or container");
        return;
    }
    const bool vertical = IsVertical();
    for (const auto& bundle : bundles) {
        engine::GameObject* tile = engine::Instantiate(prefab, parent);
        auto* item = tile ? tile->GetComponent<CatalogItemControllerScript>() : nullptr;
        if (!item) {
            engine::Debug::LogWarning("RecommendationPanelScript: the tile template has no catalog tile");
            continue;
        }
        item->AssignComponents(bundle, false, 0);
        item->SetFrame(true);
        if (!vertical) {
            item->ScaleItem(kLandscapeTileScale);
            item->ScaleTopIcon(kLandscapeIconScale, kLandscapeIconScale);
        }
    }
}

// The search is case-sensitive: a name with "vertical" in lower case gets the landscape scales.
bool RecommendationPanelScript::IsVertical() const { return name().find("Vertical") != std::string::npos; }

// Also false when there is no orientation manager, so a false result does not prove that the title
// is of another kind. ClosebuttonPressed therefore compares ClassType itself when it decides about
// the scene.
bool RecommendationPanelScript::IsAudioBook() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return ZQD::GameOrientaion::OrientationManager::Instance() && bundle && bundle->ClassType() == BundleType::Audio;
}

void RecommendationPanelScript::SetOrientationEnabled(bool enabled) {
    if (auto* orientation = ZQD::GameOrientaion::OrientationManager::Instance()) orientation->SetEnabled(enabled);
}

// ---- buttons ----

void RecommendationPanelScript::ClosebuttonPressed() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // With no bundle set the title is treated as not being an audio book, so the synopsis is
    // loaded.
    if (!bundle || bundle->ClassType() != BundleType::Audio) {
        if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
            switcher->LoadStacklessScene("SynopsisScene");
        else
            engine::Debug::LogWarning("RecommendationPanelScript: no scene switcher to go back to the synopsis");
    }
    // Undoes what Start did for an audio book; without it the orientation manager would stay off
    // after the panel is gone.
    if (IsAudioBook()) SetOrientationEnabled(true);
    engine::Object::Destroy(gameObject());
}

void RecommendationPanelScript::ReplayButtonPressed() {
    if (hasPressedReplay) return;
    hasPressedReplay = true;
    Invoke("ToggleReplayPressed", kReplayGuardSeconds);
    if (IsAudioBook()) SetOrientationEnabled(true);
    // Set before ReplayPressed is raised, so a listener that starts the title again already finds
    // allowedReplay true.
    if (const auto& bundle = DataControllerSynopsisScene::catalogBundle) {
        const BundleType type = bundle->ClassType();
        if (type != BundleType::Audio && type != BundleType::Video) SceneLoader::allowedReplay = true;
    }
    engine::Debug::Log("Replay Button Clicked");
    // The listeners and the word-fun replay have separate try blocks, so a standard exception from
    // one stops neither the other nor the destruction of the panel.
    try {
        ReplayPressed.Invoke();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("RecommendationPanelScript: a replay listener failed: ") + e.what());
    }
    // An open word-fun book keeps the chosen language for its reopening.
    try {
        if (QX::WordFun::WordFunController* book = QX::WordFun::WordFunController::Instance())
            book->ReplayEntireScene();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("RecommendationPanelScript: the word-fun replay failed: ") + e.what());
    }
    engine::Object::Destroy(gameObject());
}

// ---- serialization ----

void RecommendationPanelScript::Fields(engine::FieldVisitor& visitor) {
    // Only the scene configuration is visited; the drawn titles, the tried rows and the replay
    // guard are left out as run-time state.
    ScriptBehaviour::Fields(visitor);
    visitor.Field("closeButton", closeButton);
    visitor.Field("replayButton", replayButton);
    visitor.Field("itemParent", itemParent);
    visitor.Field("itemPrefab", itemPrefab);
}
