#pragma once
// RecommendationPanelScript: the panel of three other titles shown when a title ends, with a replay and a
// close button. It sits on the root of the two popup templates (tagged "Recommendation"); an object name
// holding "Vertical" is the portrait variant, which keeps the tile's own scale.
//
// What a caller must know:
// - A panel that wakes while "HomeScene" is the current scene destroys itself and does nothing more.
// - First frame: CloseAudioListOnRecommendationPopup is raised (the synopsis' episode list closes), the
//   buttons are bound, the titles are chosen and shown as catalog tiles, and while an audio book is shown
//   (IsAudioBook) the orientation manager is switched off until the panel's buttons give it back.
// - Choosing (InstantiateRecommendationItems): the candidate rows are the catalog containers at 16, 0, 1, 2
//   and 5. Rows are tried in random order, each once at most; from a row one bundle other than its first is
//   drawn at random and accepted unless the country rule (RegionContentCheck) refuses it, it has music
//   while music is off, it is hidden for the current child or it was already accepted. It stops at three
//   titles or when every row was tried, so fewer titles (none included) show when the catalog has fewer
//   containers, short rows or too many refusals; it never indexes past a list and always ends.
// - Close: for any title but an audio book "SynopsisScene" is loaded without a back-stack entry; for an
//   audio book (whose player lives in the synopsis) no scene loads. The panel goes.
// - Replay: a second press within 0.5 s is ignored; titles other than audio books and videos set
//   SceneLoader::allowedReplay; ReplayPressed is raised (a listener's exception is logged); an open word-fun
//   book keeps its language (WordFunController::ReplayEntireScene); the panel goes.
// - ReplayPressed (static): the child asked to play the finished title again. Listeners remove their
//   handlers themselves.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace QX {
struct CatalogBundle;
}

class RecommendationPanelScript : public engine::ScriptBehaviour {
public:
    RecommendationPanelScript();

    static inline engine::Event<> ReplayPressed;

    // ---- scene configuration ----
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<engine::GameObject> itemPrefab;

    // ---- state ----
    std::vector<std::shared_ptr<QX::CatalogBundle>> RecommendedBundles;
    std::vector<int> bundleType;
    bool hasPressedReplay = false;

    void InstantiateRecommendationItems();
    void SpawnRecommendedItems(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles);
    static bool RegionContentCheck(const QX::CatalogBundle& bundle);
    static bool IsAudioBook();
    void ClosebuttonPressed();
    void ReplayButtonPressed();
    void ToggleReplayPressed() { hasPressedReplay = false; }

    bool IsVertical() const;

    // Positions in the catalog's container list of the rows the titles come from.
    static constexpr int kCandidateRows[] = {16, 0, 1, 2, 5};
    static constexpr int kTitles = 3;
    static constexpr float kReplayGuardSeconds = 0.5f;
    static constexpr float kLandscapeTileScale = 1.7f;
    static constexpr float kLandscapeIconScale = 0.7f;

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { ReplayPressed.Clear(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void SetOrientationEnabled(bool enabled);

    bool onHome_ = false;
};

inline const engine::ResetRegistration registerRecommendationPanelScriptReset{
    engine::ResetStage::AppManagers, "RecommendationPanelScript", &RecommendationPanelScript::ResetForTests};
