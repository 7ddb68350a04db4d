#pragma once
// InGameScreen: the in-story overlay of a content scene (the controls the open title's type calls for, the
// time the title has been open, and its play, stop, duration and end events).
// - instance: the overlay that woke last; it reads absent once that overlay is destroyed (a Ref), so a save
//   at teardown never reads a freed overlay.
// - Waking: multi-touch on. With a selected bundle that is neither a video nor an audio book: SceneName is
//   its scene name; the two scenes with an in-scene replay ("Ornament 2", "DomeOfTheRock_GAME") hook
//   ReplayGames to RecommendationPanelScript::ReplayPressed and get a copy of eventSystem; "book_play" is
//   sent once.
// - First frame: the screen may auto-rotate; OnStoryLoaded shows the controls of the bundle's type.
// - currentStoryDuration counts every frame from 0 (it never pauses).
// - Destroyed: multi-touch off, the replay hook removed, "Content Stop" (not for videos and audio books,
//   whose players report their own), "book_duration" and "book_end".
// - Analytics failures never stop the overlay. Main thread only.
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class AspectRatioFitter;
}
class RecommendationPanelScript;

class InGameScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kOrnamentScene = "Ornament 2";
    static constexpr const char* kDomeScene = "DomeOfTheRock_GAME";
    static constexpr float kUnloadAspectRatio = 1.78888f;

    static inline engine::Ref<InGameScreen> instance;
    // Set when the content asks the synopsis scene to open it again; the synopsis launcher reads and clears it.
    static inline bool shouldReplay = false;

    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> voiceToggleButton;
    engine::Ref<engine::GameObject> backwardButton;
    engine::Ref<engine::GameObject> forwrdButton;
    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    engine::Ref<engine::GameObject> tapableArea;
    engine::Ref<engine::GameObject> mangnifyingUI;
    engine::Ref<engine::GameObject> recommendationPanelTemplate;
    engine::Ref<RecommendationPanelScript> recommendationPanelScript;
    std::string SceneName;
    engine::Ref<engine::GameObject> eventSystem;
    float currentStoryDuration = 0.0f;

    void OnStoryLoaded();
    void ReplayGames();
    void ContentFinished();
    AnalyticsEvent& BasicParamters(AnalyticsEvent& event) const;
    void ShowButtonForDev();
    void DisableAudioNarrationButton();
    void InstantiateRecommendationPanel();
    void OnStoryStartUnload();

    // One of the two scenes whose overlay hooks the recommendation panel's replay.
    static bool IsReplayScene(const std::string& sceneName);

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        instance = {};
        shouldReplay = false;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool replayHooked_ = false;
};

inline const engine::ResetRegistration registerInGameScreenReset{engine::ResetStage::AppManagers, "InGameScreen",
                                                                 &InGameScreen::ResetForTests};
