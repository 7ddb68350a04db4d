/*
 * Turns a click on a game tile into an event for all tiles and a delayed start. LoadSelectedScene
 * parses the name and raises the static FadeGameModes, on which each bound tile sets its look and
 * locks its button; a coroutine on the clicked tile then waits, reports the choice and hands the
 * game to MiniGamesController. Tiles bind in Awake and unbind in OnDestroy, because the event
 * outlives them. The lock lasts until Reset, which the controller calls from GoToLastPage or when
 * a game has no variant to start.
 */
#include "minigames/MiniGameSelectionManager.h"

#include "backend/AnalyticsMaster.h"
#include "minigames/GameSelectionSoundsManager.h"
#include "minigames/MiniGamesController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace ZQD::YV {

MiniGameSelectionManager::MiniGameSelectionManager() {
    OptOutOfFrameCalls();
    // The function-local static registers the method once, at the first construction, however many
    // tiles follow.
    static const bool registered = engine::MethodRegistry::Register<MiniGameSelectionManager>(
        "LoadSelectedScene", &MiniGameSelectionManager::LoadSelectedScene);
    (void)registered;
}

void MiniGameSelectionManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("newMiniGames", newMiniGames);
}

void MiniGameSelectionManager::Awake() {
    // Removing first keeps a single binding per tile should Awake run again; a second one would
    // play the click twice.
    FadeGameModes.RemoveBound(this, kFadeTag);
    FadeGameModes.AddBound(this, kFadeTag, [self = engine::Ref<MiniGameSelectionManager>(this)](NewMiniGames game) {
        if (MiniGameSelectionManager* alive = self.Get()) alive->SelectedModeImageAnim(game);
    });
    SetAlpha(0.0f);
}

void MiniGameSelectionManager::Start() {
    if (GameSelectionSoundsManager* sounds = GameSelectionSoundsManager::Instance())
        StartCoroutine(sounds->PlayWelcomToMiniGamesSound());
}

void MiniGameSelectionManager::OnDestroy() { FadeGameModes.RemoveBound(this, kFadeTag); }

void MiniGameSelectionManager::LoadSelectedScene(const std::string& sceneName) {
    const std::optional<NewMiniGames> game = ParseNewMiniGames(sceneName);
    if (!game) {
        engine::Debug::LogWarningFormat("MiniGameSelectionManager: \"{}\" is not a game of the hub", sceneName);
        return;
    }
    // Raised before the wait begins, so the buttons are locked during that second and another
    // click cannot queue a second start.
    FadeGameModes.Invoke(*game);
    StartCoroutine(StartGameAfterDelay(*game));
}

void MiniGameSelectionManager::SelectedModeImageAnim(NewMiniGames newGames) {
    if (GameSelectionSoundsManager* sounds = GameSelectionSoundsManager::Instance()) sounds->PlayClickSound();
    SetAlpha(newGames == newMiniGames ? 1.0f : kOtherTileAlpha);
    SetButtonInteractable(false);
    // Each tile repeats this call for the same choice; it only sets flags to false, so the repeats
    // change nothing.
    if (MiniGames::MiniGamesController* controller = MiniGames::MiniGamesController::Instance())
        controller->DisableSelectScreenButtons();
}

engine::Routine MiniGameSelectionManager::StartGameAfterDelay(NewMiniGames game) {
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    // Looked up after the wait, as the controller may have gone meanwhile. Without one the event
    // is still reported, with an empty content name, and no game starts.
    MiniGames::MiniGamesController* controller = MiniGames::MiniGamesController::Instance();
    const std::string contentName = controller ? controller->GetContentName() : std::string();
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kSelectEvent)
                                  .Add({"Content Name", contentName})
                                  .Add({"Minigame", std::string(NewMiniGamesName(game))}),
                              true);
    if (controller) controller->StartGame(game, false);
}

void MiniGameSelectionManager::Reset() {
    SetAlpha(1.0f);
    SetButtonInteractable(true);
}

void MiniGameSelectionManager::FadeIn() {
    // Fades from the current alpha, which is 0 after Awake; on a tile already at 1 nothing visible
    // happens.
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>())
        engine::DOFade(group, 1.0f, kFadeInSeconds)->SetEase(engine::Ease::Linear);
}

void MiniGameSelectionManager::SetAlpha(float alpha) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // A fade still running would overwrite the new alpha on its next step, so it is stopped first.
    engine::Tweens::Kill(group);
    group->SetAlpha(alpha);
}

void MiniGameSelectionManager::SetButtonInteractable(bool interactable) {
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

}  // namespace ZQD::YV
