/*
 * Moves the hub between its tile panel and one running game, making each swap behind a fade.
 * StartGame, GoToNextPage and GoToLastPage call FadeIn, which locks both button sets, then change
 * the content in its callback or in a routine started there, and end with FadeOut, which unlocks
 * them. A path that fades in must therefore reach FadeOut, or the view stays covered and the
 * buttons dead. The fade callbacks hold a Ref and test it, since the hub may be destroyed before a
 * fade ends. miniGameContent, currentMiniGame and lastVariantIndex carry the state from one start
 * to the next.
 */
#include "minigames/MiniGamesController.h"

#include <algorithm>

#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "minigames/MiniGameSelectionManager.h"
#include "minigames/MiniGamesNavigationButton.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"

namespace ZQD::MiniGames {

void MiniGamesController::MiniGamesData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("miniGameType", miniGameType);
    visitor.Field("variants", variants);
}

MiniGamesController::MiniGamesController() {
    OptOutOfFrameCalls();
    using engine::MethodRegistry;
    // Runs once, at the first construction. The chain stops at the first registration that yields
    // false, so the names after it would not be registered.
    static const bool registered =
        MethodRegistry::Register<MiniGamesController>("GoToHome", &MiniGamesController::GoToHome) &&
        MethodRegistry::Register<MiniGamesController>("ReloadVariant", &MiniGamesController::ReloadVariant) &&
        MethodRegistry::Register<MiniGamesController>("GoToNextPage", &MiniGamesController::GoToNextPage) &&
        MethodRegistry::Register<MiniGamesController>("GoToLastPage", &MiniGamesController::GoToLastPage) &&
        MethodRegistry::Register<MiniGamesController>("ShowStartingButtons",
                                                      &MiniGamesController::ShowStartingButtons) &&
        MethodRegistry::Register<MiniGamesController>("DisableSelectScreenButtons",
                                                      &MiniGamesController::DisableSelectScreenButtons);
    (void)registered;
}

void MiniGamesController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MiniGamesController>::Fields(visitor);
    visitor.Field("minigamesContentName", minigamesContentName);
    visitor.Field("selectScreenButtons", selectScreenButtons);
    visitor.Field("inGameButtons", inGameButtons);
    visitor.Field("scrollSnap", scrollSnap);
    visitor.Field("miniGamesButtons", miniGamesButtons);
    visitor.Field("data", data);
    visitor.Field("fadePanel", fadePanel);
    visitor.Field("startingItems", startingItems);
}

void MiniGamesController::Start() {
    if (!SoundsManager::sharedInstance.Get()) SoundsManager::CheckForExistence();
    // Added only when the search finds none, so a hub loaded beside another scene does not bring a
    // second listener.
    if (!engine::FindObjectOfType<engine::AudioListener>()) gameObject()->AddComponent<engine::AudioListener>();
}

// ---- fading ----

void MiniGamesController::FadeIn(std::function<void()> completionCallback) {
    // The lock comes before the panel check, so it also applies when there is no panel; FadeOut is
    // what lifts it.
    ButtonsState(selectScreenButtons, false);
    ButtonsState(inGameButtons, false);
    engine::Image* panel = fadePanel.Get();
    // Without a panel the callback runs at once, inside this call, so the caller's sequence still
    // completes, just without a fade.
    if (!panel) {
        if (completionCallback) completionCallback();
        return;
    }
    // FadeOut leaves the panel inactive, so it has to be switched on before it can cover anything.
    panel->gameObject()->SetActive(true);
    engine::Color color = panel->color();
    color.a = 0.0f;
    panel->SetColor(color);
    engine::DOFade(panel, 1.0f, kFadeSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([callback = std::move(completionCallback)] {
            if (callback) callback();
        });
}

void MiniGamesController::FadeOut(std::function<void()> completionCallback) {
    // Shared by the faded and the panel-less path. If the hub is gone by then, its buttons and
    // panel are skipped but the caller's callback still runs.
    auto done = [self = engine::Ref<MiniGamesController>(this), callback = std::move(completionCallback)] {
        if (MiniGamesController* alive = self.Get()) {
            ButtonsState(alive->selectScreenButtons, true);
            ButtonsState(alive->inGameButtons, true);
            if (engine::Image* panel = alive->fadePanel.Get()) panel->gameObject()->SetActive(false);
        }
        if (callback) callback();
    };
    engine::Image* panel = fadePanel.Get();
    if (!panel) {
        done();
        return;
    }
    engine::DOFade(panel, 0.0f, kFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete(std::move(done));
}

// ---- buttons and views ----

void MiniGamesController::ShowButtons(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list) {
    // Showing does not touch the interactable flag, so a button shown during a fade stays locked
    // until FadeOut finishes.
    for (const auto& button : list)
        if (MiniGamesNavigationButton* alive = button.Get()) alive->FadeIn();
}

void MiniGamesController::HideButtons(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list) {
    for (const auto& button : list)
        if (MiniGamesNavigationButton* alive = button.Get()) alive->Disable();
}

void MiniGamesController::ButtonsState(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list, bool isActive) {
    for (const auto& button : list)
        if (MiniGamesNavigationButton* alive = button.Get()) alive->SetInteractable(isActive);
}

void MiniGamesController::ShowStartingButtons() { ShowButtons(selectScreenButtons); }

void MiniGamesController::DisableSelectScreenButtons() { ButtonsState(selectScreenButtons, false); }

void MiniGamesController::EnableScrollSnap() {
    if (engine::PagedScrollView* view = scrollSnap.Get()) view->SetEnabled(true);
}

void MiniGamesController::ShowStartingItems(bool show) {
    for (const auto& item : startingItems)
        if (engine::GameObject* alive = item.Get()) alive->SetActive(show);
}

void MiniGamesController::RemoveMiniGame() {
    if (engine::GameObject* game = miniGameContent.Get()) engine::Object::Destroy(game);
    // Cleared at once although the object lives until the end of the frame, so a second call does
    // not destroy the same game again.
    miniGameContent = {};
}

int MiniGamesController::PageCount() const {
    const engine::PagedScrollView* view = scrollSnap.Get();
    // The floor of 1 also covers a view that reports no pages, keeping the last page index,
    // PageCount() - 1, from dropping to -1.
    return view ? std::max(1, view->pageCount()) : 1;
}

// ---- starting a game ----

void MiniGamesController::StartGame(YV::NewMiniGames miniGame, bool destroyPreviousGame) {
    // The content changes only after the panel has covered the view, so the player does not see
    // one game replaced by another.
    FadeIn([self = engine::Ref<MiniGamesController>(this), miniGame, destroyPreviousGame] {
        if (MiniGamesController* alive = self.Get())
            alive->StartCoroutine(alive->StartGameRoutine(miniGame, destroyPreviousGame));
    });
}

// lastVariantIndex still holds the running game's draw, so with several variants a reload brings a
// different one.
void MiniGamesController::ReloadVariant() { StartGame(currentMiniGame, true); }

int MiniGamesController::DrawVariantIndex(int variantCount) {
    // Needed for the loop below to end: with one variant and lastVariantIndex 0, no draw could
    // ever differ. A count of 0 also returns 0, which is no valid index, so the caller must rule
    // out an empty list first.
    if (variantCount <= 1) {
        lastVariantIndex = 0;
        return 0;
    }
    // Redraws until the index differs from the last: with 3 variants and a last index of 1, the
    // result is 0 or 2. The initial -1 excludes nothing, and neither does a last index of 4 left
    // by a game with more variants.
    int index = random_.Range(0, variantCount);
    while (index == lastVariantIndex) index = random_.Range(0, variantCount);
    lastVariantIndex = index;
    return index;
}

engine::Routine MiniGamesController::StartGameRoutine(YV::NewMiniGames miniGame, bool destroyPreviousGame) {
    if (destroyPreviousGame) {
        RemoveMiniGame();
        // Destruction takes effect at the end of the frame: let it finish before the new game wakes.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
    // Set before the lookup, so it names the game last asked for, even if no variant of it could
    // start.
    currentMiniGame = miniGame;
    // The first entry of a type wins; a later duplicate is not reached.
    const auto entry = std::find_if(data.begin(), data.end(),
                                    [miniGame](const MiniGamesData& d) { return d.miniGameType == miniGame; });
    // Only live references are collected, and the drawn index counts these: from A, an empty
    // reference and C, index 1 is C.
    std::vector<engine::GameObject*> variants;
    if (entry != data.end())
        for (const auto& variant : entry->variants)
            if (engine::GameObject* alive = variant.Get()) variants.push_back(alive);
    if (variants.empty()) {
        engine::Debug::LogWarningFormat("MiniGamesController: no variant of {} to start; the tiles stay",
                                        YV::NewMiniGamesName(miniGame));
        // The view is covered and the tiles are locked at this point, so leaving without this call
        // would strand the player.
        KeepTilePanel();
        co_return;
    }
    const int index = DrawVariantIndex(static_cast<int>(variants.size()));
    engine::GameObject* game = engine::Instantiate(variants[static_cast<std::size_t>(index)]);
    // A root object lands in the active scene, which is not the hub's when the hub was loaded beside
    // another scene: the game belongs to the hub's scene, so it goes when the hub goes.
    if (game && game->scene() != gameObject()->scene())
        engine::SceneManager::MoveGameObjectToScene(game, gameObject()->scene());
    // A template may be stored inactive; its copy is then switched on here, after the move to the
    // hub's scene.
    if (game && !game->activeSelf()) game->SetActive(true);
    miniGameContent = engine::Ref<engine::GameObject>(game);
    ShowStartingItems(false);
    FadeOut(nullptr);
    // FadeOut unlocks both sets regardless of which is shown; it is this deactivation that takes
    // the tile panel's buttons away.
    HideButtons(selectScreenButtons);
    ShowButtons(inGameButtons);
}

// Takes back a choice that led to no game: tiles regain full opacity and their buttons, and the
// view is uncovered.
void MiniGamesController::KeepTilePanel() {
    for (const auto& tile : miniGamesButtons)
        if (YV::MiniGameSelectionManager* alive = tile.Get()) alive->Reset();
    ShowStartingItems(true);
    FadeOut(nullptr);
}

// ---- pages ----

void MiniGamesController::GoToNextPage() {
    FadeIn([self = engine::Ref<MiniGamesController>(this)] {
        if (MiniGamesController* alive = self.Get()) alive->StartCoroutine(alive->NextPageRoutine());
    });
}

engine::Routine MiniGamesController::NextPageRoutine() {
    // Pages are counted from 0 here: with three pages lastPage is 2, and moving on from index 1
    // makes onLastPage true.
    const int lastPage = PageCount() - 1;
    // On the last page the index stays put, but the rest still runs, so the game is removed and
    // the view uncovered all the same.
    if (currentPageIndex < lastPage) {
        ++currentPageIndex;
    } else {
        engine::Debug::LogWarning("MiniGamesController: already on the last page");
    }
    // The page view is given the index plus one: currentPageIndex 1 becomes page 2.
    if (engine::PagedScrollView* view = scrollSnap.Get()) view->GoToPage(currentPageIndex + 1, false);
    const bool onLastPage = currentPageIndex == lastPage;
    if (onLastPage) {
        HideButtons(inGameButtons);
        HideButtons(selectScreenButtons);
    }
    RemoveMiniGame();
    ShowStartingItems(true);
    // The content has already been swapped by now; the wait only keeps the cover on longer.
    if (onLastPage) co_await engine::WaitForSeconds(kLastPageUncoverDelay);
    FadeOut(nullptr);
}

void MiniGamesController::GoToLastPage() {
    // Despite the name, neither currentPageIndex nor the page view is moved. No frame has to pass
    // after RemoveMiniGame, as no new game is created here.
    FadeIn([self = engine::Ref<MiniGamesController>(this)] {
        MiniGamesController* alive = self.Get();
        if (!alive) return;
        HideButtons(alive->inGameButtons);
        ShowButtons(alive->selectScreenButtons);
        // The choice that started the game left each tile's button locked and the other tiles
        // dimmed; Reset undoes both.
        for (const auto& tile : alive->miniGamesButtons)
            if (YV::MiniGameSelectionManager* t = tile.Get()) t->Reset();
        alive->RemoveMiniGame();
        alive->ShowStartingItems(true);
        alive->FadeOut(nullptr);
    });
}

void MiniGamesController::GoToHome() {
    // Without a switcher the hub simply stays as it is. No fade is started, so no button is left
    // locked.
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
        switcher->LoadScene(kHomeScene);
    else
        engine::Debug::LogWarning("MiniGamesController: no scene switcher to go home with");
}

}  // namespace ZQD::MiniGames
