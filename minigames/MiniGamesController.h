#pragma once
// ZQD::MiniGames::MiniGamesController: the mini-games hub (a ZQD::Singleton). The hub shows a panel of
// game tiles; choosing one starts a variant of that game: a template object instantiated into the scene,
// which holds one complete game and never calls the hub back.
//
// - StartGame covers the view with fadePanel (0.5 s), then (after destroying the running game, when
//   asked, and letting that destruction finish) instantiates a variant drawn at random, never the index
//   instantiated last (one index for the whole hub, so a second game's first variant also avoids the
//   first game's), hides startingItems, uncovers the view and swaps the tile panel's buttons for the
//   in-game ones. A game with one variant gets that variant every time. The game is a root object of the
//   hub's own scene (also when another scene is the active one), so it goes when the hub's scene goes.
// - While a fade runs both button sets are non-interactable, so no navigation button reacts under it.
// - GoToNextPage moves to the next page and removes the game; on the last page both button sets are
//   hidden and the view is uncovered 0.5 s later. GoToLastPage returns to the tiles and resets them.
// - A game without an entry in `data`, or an entry without variants, is logged once and the tile panel
//   stays (tiles and buttons usable again), so the child can choose another game.
// - Random draws come from the hub's own GameRandom (SeedRandom for tests).
#include <functional>
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "minigames/NewMiniGames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class PagedScrollView;
}  // namespace engine

namespace ZQD::YV {
class MiniGameSelectionManager;
}

namespace ZQD::MiniGames {

class MiniGamesNavigationButton;

class MiniGamesController : public ZQD::Singleton<MiniGamesController> {
public:
    struct MiniGamesData {
        YV::NewMiniGames miniGameType = YV::NewMiniGames::Catch;
        std::vector<engine::Ref<engine::GameObject>> variants;
        void Fields(engine::FieldVisitor& visitor);
    };

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLastPageUncoverDelay = 0.5f;
    static constexpr const char* kHomeScene = "HomeScene";

    MiniGamesController();

    std::string minigamesContentName;
    std::vector<engine::Ref<MiniGamesNavigationButton>> selectScreenButtons;
    std::vector<engine::Ref<MiniGamesNavigationButton>> inGameButtons;
    engine::Ref<engine::PagedScrollView> scrollSnap;
    std::vector<engine::Ref<YV::MiniGameSelectionManager>> miniGamesButtons;
    std::vector<MiniGamesData> data;
    engine::Ref<engine::Image> fadePanel;
    std::vector<engine::Ref<engine::GameObject>> startingItems;

    int currentPageIndex = 0;
    int lastVariantIndex = -1;
    engine::Ref<engine::GameObject> miniGameContent;
    YV::NewMiniGames currentMiniGame = YV::NewMiniGames::Catch;

    void StartGame(YV::NewMiniGames miniGame, bool destroyPreviousGame);
    void ReloadVariant();
    void GoToNextPage();
    void GoToLastPage();
    void GoToHome();
    void FadeIn(std::function<void()> completionCallback);
    void FadeOut(std::function<void()> completionCallback);
    static void ShowButtons(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list);
    static void HideButtons(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list);
    static void ButtonsState(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list, bool isActive);
    void ShowStartingButtons();
    void DisableSelectScreenButtons();
    void EnableScrollSnap();
    void ShowStartingItems(bool show);
    void RemoveMiniGame();
    const std::string& GetContentName() const { return minigamesContentName; }

    // The variant index drawn for a game of n variants (n ≥ 1), never lastVariantIndex unless n is 1.
    int DrawVariantIndex(int variantCount);
    void SeedRandom(int seed) { random_.Seed(seed); }
    // Number of pages of the hub (1 without a page view).
    int PageCount() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    engine::Routine StartGameRoutine(YV::NewMiniGames miniGame, bool destroyPreviousGame);
    engine::Routine NextPageRoutine();
    void KeepTilePanel();

    ZQD::MiniGames::GameRandom random_;
};

}  // namespace ZQD::MiniGames
