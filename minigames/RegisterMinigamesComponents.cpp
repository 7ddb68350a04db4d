/*
 * Enters the mini-game and word-book classes in the component registry, each under a fixed text
 * name. The one function runs straight through without conditions: Register ties a class to its
 * name, and four classes also have their RegisterMethods called. The names are written out by hand
 * and do not always equal the class name, so the two have to be looked up as a pair.
 */
#include "minigames/RegisterMinigamesComponents.h"

#include "minigames/BuraqScreen.h"
#include "minigames/CatchManager.h"
#include "minigames/CatchPlayerController.h"
#include "minigames/CatchSoundsManager.h"
#include "minigames/ClapGameManager.h"
#include "minigames/ClapHandController.h"
#include "minigames/ClapHandScript.h"
#include "minigames/ClapSoundsManager.h"
#include "minigames/GameSelectionSoundsManager.h"
#include "minigames/HideAndSeekAudioManager.h"
#include "minigames/HideAndSeekManager.h"
#include "minigames/HidingSpostsManager.h"
#include "minigames/InteractiveVO.h"
#include "minigames/InteractiveVoManager.h"
#include "minigames/LevelsScriptableObject.h"
#include "minigames/MiniGameDataManager.h"
#include "minigames/MiniGameSelectionManager.h"
#include "minigames/MiniGamesController.h"
#include "minigames/MiniGamesNavigationButton.h"
#include "minigames/TickleArea.h"
#include "minigames/TicklingController.h"
#include "minigames/ChangeLanguageButton.h"
#include "minigames/ChooseLanguageWindow.h"
#include "minigames/DeleteRecordingsButton.h"
#include "minigames/EndScreen.h"
#include "minigames/HomeButton.h"
#include "minigames/InteractableWord.h"
#include "minigames/LanguageSelectButton.h"
#include "minigames/LongPressButton.h"
#include "minigames/Card.h"
#include "minigames/JigsawPuzzleCallback.h"
#include "minigames/JigsawPuzzleOnPiecePlace.h"
#include "minigames/JigsawPuzzleScene.h"
#include "minigames/LevelManager.h"
#include "minigames/MainUI.h"
#include "minigames/MemoryGame.h"
#include "minigames/MemoryGameLevelSelection.h"
#include "minigames/MicPermissionWindow.h"
#include "minigames/MicrophoneController.h"
#include "minigames/PressAndHoldTutorial.h"
#include "minigames/RecordingController.h"
#include "minigames/RecordingUI.h"
#include "minigames/ReplayButton.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "minigames/WordScreen.h"
#include "platform/serial/ComponentRegistry.h"

// A new component needs its include above and a Register line here; a class that has a
// RegisterMethods needs that call as well, since it is made separately. The function stands
// outside any namespace, so classes are written with their full qualification.
void RegisterMinigamesComponents() {
    using engine::ComponentRegistry;
    // This class is global, unlike the QX::WordFun classes after it; RecordingUI.h declares it
    // outside the namespace for the same reason.
    ComponentRegistry::Register<MicrophoneController>("MicrophoneController");
    ComponentRegistry::Register<QX::WordFun::WordFunController>("WordFunController");
    ComponentRegistry::Register<QX::WordFun::WordFunData>("WordFunData");
    // Registered with a prefix that the class name lacks: "MainUI" alone is not the name entered
    // here.
    ComponentRegistry::Register<QX::WordFun::MainUI>("WordFunMainUI");
    ComponentRegistry::Register<QX::WordFun::MicPermissionWindow>("MicPermissionWindow");
    ComponentRegistry::Register<QX::WordFun::RecordingUI>("RecordingUI");
    ComponentRegistry::Register<QX::WordFun::RecordingController>("RecordingController");
    ComponentRegistry::Register<QX::WordFun::BuraqScreen>("BuraqScreen");
    ComponentRegistry::Register<QX::WordFun::ChangeLanguageButton>("ChangeLanguageButton");
    ComponentRegistry::Register<QX::WordFun::ChooseLanguageWindow>("ChooseLanguageWindow");
    ComponentRegistry::Register<QX::WordFun::DeleteRecordingsButton>("DeleteRecordingsButton");
    ComponentRegistry::Register<QX::WordFun::EndScreen>("EndScreen");
    // Prefixed like MainUI, while its neighbours ChangeLanguageButton and ReplayButton go by their
    // plain class names.
    ComponentRegistry::Register<QX::WordFun::HomeButton>("WordFunHomeButton");
    ComponentRegistry::Register<QX::WordFun::InteractableWord>("InteractableWord");
    ComponentRegistry::Register<QX::WordFun::LanguageSelectButton>("LanguageSelectButton");
    ComponentRegistry::Register<QX::WordFun::LongPressButton>("LongPressButton");
    ComponentRegistry::Register<QX::WordFun::PressAndHoldTutorial>("PressAndHoldTutorial");
    ComponentRegistry::Register<QX::WordFun::ReplayButton>("ReplayButton");
    ComponentRegistry::Register<QX::WordFun::WordScreen>("WordScreen");
    // From here to JigsawPuzzleOnPiecePlace the classes are global.
    ComponentRegistry::Register<MemoryGame>("MemoryGame");
    ComponentRegistry::Register<Card>("Card");
    ComponentRegistry::Register<MemoryGameLevelSelection>("MemoryGameLevelSelection");
    // Follows the registration of MemoryGame itself; Card and MemoryGameLevelSelection have no
    // such call.
    MemoryGame::RegisterMethods();
    ComponentRegistry::Register<JigsawPuzzleScene>("JigsawPuzzleScene");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<JigsawPuzzleCallback>("JigsawPuzzleCallback");
    ComponentRegistry::Register<JigsawPuzzleOnPiecePlace>("JigsawPuzzleOnPiecePlace");
    // Three of the four classes just registered have methods to enter; LevelManager has none
    // called here.
    JigsawPuzzleScene::RegisterMethods();
    JigsawPuzzleCallback::RegisterMethods();
    JigsawPuzzleOnPiecePlace::RegisterMethods();
    // The mini-games hub and its games.
    ComponentRegistry::Register<ZQD::MiniGames::MiniGamesController>("MiniGamesController");
    ComponentRegistry::Register<ZQD::MiniGames::MiniGamesNavigationButton>("MiniGamesNavigationButton");
    ComponentRegistry::Register<ZQD::YV::MiniGameSelectionManager>("MiniGameSelectionManager");
    ComponentRegistry::Register<ZQD::YV::GameSelectionSoundsManager>("GameSelectionSoundsManager");
    // CatchManager, the player controller and MiniGameDataManager live in the inner MiniGames
    // namespace, while CatchSoundsManager below is one level out, in ZQD::YV.
    ComponentRegistry::Register<ZQD::YV::MiniGames::CatchManager>("CatchManager");
    // The class is plain PlayerController; the registered name follows its header,
    // CatchPlayerController.h.
    ComponentRegistry::Register<ZQD::YV::MiniGames::PlayerController>("CatchPlayerController");
    ComponentRegistry::Register<ZQD::YV::MiniGames::MiniGameDataManager>("MiniGameDataManager");
    ComponentRegistry::Register<ZQD::YV::CatchSoundsManager>("CatchSoundsManager");
    ComponentRegistry::Register<ZQD::YV::InteractiveVoManager>("InteractiveVoManager");
    ComponentRegistry::Register<ZQD::YV::HideAndSeekManager>("HideAndSeekManager");
    // The spelling "Sposts" is shared by the class, its header and the registered name. Changing
    // the text alone would register the class under a different name.
    ComponentRegistry::Register<ZQD::YV::HidingSpostsManager>("HidingSpostsManager");
    ComponentRegistry::Register<ZQD::YV::HideAndSeekAudioManager>("HideAndSeekAudioManager");
    ComponentRegistry::Register<ZQD::YV::InteractiveVO>("InteractiveVO");
    // The four CL classes have general names such as GameManager and SoundsManager, so the "Clap"
    // in the text is what tells them apart from the managers of other games.
    ComponentRegistry::Register<ZQD::YV::CL::GameManager>("ClapGameManager");
    ComponentRegistry::Register<ZQD::YV::CL::HandScript>("ClapHandScript");
    ComponentRegistry::Register<ZQD::YV::CL::HandController>("ClapHandController");
    ComponentRegistry::Register<ZQD::YV::CL::SoundsManager>("ClapSoundsManager");
    // A global class again, entered through the same call as the components.
    ComponentRegistry::Register<LevelsScriptableObject>("LevelsScriptableObject");
    // The order of namespaces is reversed here: MiniGames::QX is a different namespace from
    // QX::WordFun and from ZQD::YV::MiniGames.
    ComponentRegistry::Register<MiniGames::QX::TicklingController>("TicklingController");
    ComponentRegistry::Register<MiniGames::QX::TickleArea>("TickleArea");
}
