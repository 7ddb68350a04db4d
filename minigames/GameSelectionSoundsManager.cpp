/*
 * Runs the hub's opening as a chain: Start calls PlayPemrodAnimations, the end of the intro
 * animation reaches OnAnimEnd, and that opens the tiles through EnableChoseGamePanel. When the
 * intro cannot play, the chain goes straight to its last step. Voices and clicks share the
 * PlaySound routine and one audio source, so a later request replaces the clip of an earlier one.
 * panelOpened_ lets the opening happen once per manager.
 */
#include "minigames/GameSelectionSoundsManager.h"

#include "minigames/MiniGameSelectionManager.h"
#include "minigames/MiniGamesController.h"
#include "platform/anim/TrackEntry.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace ZQD::YV {

void GameSelectionSoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<GameSelectionSoundsManager>::Fields(visitor);
    visitor.Field("playerSpine", playerSpine);
    visitor.Field("welcomeToMiniGames", welcomeToMiniGames);
    visitor.Field("buttonClickSound", buttonClickSound);
    visitor.Field("pemrodIsGettingBore", pemrodIsGettingBore);
    visitor.Field("pemrodAnimPanel", pemrodAnimPanel);
    visitor.Field("choseGamePanel", choseGamePanel);
    visitor.Field("pemrod", pemrod);
    visitor.Field("gameModeSelectionButtonsData", gameModeSelectionButtonsData);
    visitor.Field("gameModesBackground", gameModesBackground);
}

engine::Routine GameSelectionSoundsManager::PlaySound(engine::AudioClip* clip, float delay) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) co_return;
    // The source may be destroyed during the wait, so the routine keeps a Ref and asks it again
    // before playing, instead of trusting the raw pointer.
    engine::Ref<engine::AudioSource> held(source);
    source->Stop();
    source->SetClip(clip);
    co_await engine::WaitForSeconds(delay);
    if (engine::AudioSource* alive = held.Get()) alive->Play();
}

void GameSelectionSoundsManager::PlayClickSound() { StartCoroutine(PlaySound(buttonClickSound.Get(), 0.0f)); }

engine::Routine GameSelectionSoundsManager::PlayWelcomToMiniGamesSound() {
    co_await engine::NextFrame{};
    StartCoroutine(PlaySound(welcomeToMiniGames.Get(), 0.0f));
}

void GameSelectionSoundsManager::PlayPemrodAnimations() {
    StartCoroutine(PlaySound(pemrodIsGettingBore.Get(), kBoredVoiceDelay));
    engine::UiSkeletonAnimation* spine = playerSpine.Get();
    // Stays null when the rig is missing or not valid, or when SetAnimation gives no entry; all
    // three cases take the fallback branch below.
    engine::TrackEntry* intro = nullptr;
    if (spine && spine->valid()) {
        spine->animationState().ClearTrack(0);
        intro = spine->animationState().SetAnimation(0, kIntroAnimation, false);
    }
    if (!intro) {
        engine::Debug::LogWarning(
            "GameSelectionSoundsManager: Pemrod has no \"Intro Animation\", so the tiles open at once");
        EnableChoseGamePanel();
        return;
    }
    // Keeps the rig that really got the handler, so OnAnimEnd unsubscribes from that one even if
    // playerSpine is changed while the intro runs.
    subscribedSpine_ = playerSpine;
    spine->animationState().complete.AddBound(
        this, kIntroEndTag, [self = engine::Ref<GameSelectionSoundsManager>(this)](engine::TrackEntry& entry) {
            if (GameSelectionSoundsManager* alive = self.Get()) alive->OnAnimEnd(entry);
        });
}

void GameSelectionSoundsManager::OnAnimEnd(engine::TrackEntry& trackEntry) {
    (void)trackEntry;
    // The complete event belongs to the whole animation state, not to the intro entry. Dropping
    // the handler at its first call keeps later animations on this rig from coming back here.
    if (engine::UiSkeletonAnimation* spine = subscribedSpine_.Get())
        spine->animationState().complete.RemoveBound(this, kIntroEndTag);
    subscribedSpine_ = {};
    EnableChoseGamePanel();
}

void GameSelectionSoundsManager::EnableChoseGamePanel() {
    if (panelOpened_) return;
    panelOpened_ = true;
    ZQD::MiniGames::MiniGamesController* controller = ZQD::MiniGames::MiniGamesController::Instance();
    if (controller) controller->EnableScrollSnap();
    if (engine::GameObject* panel = choseGamePanel.Get()) panel->SetActive(true);
    if (engine::Image* background = gameModesBackground.Get()) {
        // The alpha is set to 0 before the tween is made, so the fade to 1 starts from transparent
        // whatever alpha the scene was saved with.
        engine::Color color = background->color();
        color.a = 0.0f;
        background->SetColor(color);
        engine::DOFade(background, 1.0f, kBackgroundFadeSeconds)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([panel = pemrodAnimPanel] {
                if (engine::GameObject* intro = panel.Get()) intro->SetActive(false);
            });
    } else if (engine::GameObject* intro = pemrodAnimPanel.Get()) {
        // With no background there is no fade whose end could hide the intro panel, so it is
        // hidden right away.
        intro->SetActive(false);
    }
    for (const auto& tile : gameModeSelectionButtonsData)
        if (MiniGameSelectionManager* alive = tile.Get()) alive->FadeIn();
    if (engine::Image* picture = pemrod.Get()) engine::DOFade(picture, 1.0f, kPemrodFadeSeconds);
    if (controller) controller->ShowStartingButtons();
}

}  // namespace ZQD::YV
