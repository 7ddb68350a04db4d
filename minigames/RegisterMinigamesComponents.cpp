#include "minigames/RegisterMinigamesComponents.h"

#include "minigames/BuraqScreen.h"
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

void RegisterMinigamesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MicrophoneController>("MicrophoneController");
    ComponentRegistry::Register<QX::WordFun::WordFunController>("WordFunController");
    ComponentRegistry::Register<QX::WordFun::WordFunData>("WordFunData");
    ComponentRegistry::Register<QX::WordFun::MainUI>("WordFunMainUI");
    ComponentRegistry::Register<QX::WordFun::MicPermissionWindow>("MicPermissionWindow");
    ComponentRegistry::Register<QX::WordFun::RecordingUI>("RecordingUI");
    ComponentRegistry::Register<QX::WordFun::RecordingController>("RecordingController");
    ComponentRegistry::Register<QX::WordFun::BuraqScreen>("BuraqScreen");
    ComponentRegistry::Register<QX::WordFun::ChangeLanguageButton>("ChangeLanguageButton");
    ComponentRegistry::Register<QX::WordFun::ChooseLanguageWindow>("ChooseLanguageWindow");
    ComponentRegistry::Register<QX::WordFun::DeleteRecordingsButton>("DeleteRecordingsButton");
    ComponentRegistry::Register<QX::WordFun::EndScreen>("EndScreen");
    ComponentRegistry::Register<QX::WordFun::HomeButton>("WordFunHomeButton");
    ComponentRegistry::Register<QX::WordFun::InteractableWord>("InteractableWord");
    ComponentRegistry::Register<QX::WordFun::LanguageSelectButton>("LanguageSelectButton");
    ComponentRegistry::Register<QX::WordFun::LongPressButton>("LongPressButton");
    ComponentRegistry::Register<QX::WordFun::PressAndHoldTutorial>("PressAndHoldTutorial");
    ComponentRegistry::Register<QX::WordFun::ReplayButton>("ReplayButton");
    ComponentRegistry::Register<QX::WordFun::WordScreen>("WordScreen");
    ComponentRegistry::Register<MemoryGame>("MemoryGame");
    ComponentRegistry::Register<Card>("Card");
    ComponentRegistry::Register<MemoryGameLevelSelection>("MemoryGameLevelSelection");
    MemoryGame::RegisterMethods();
    ComponentRegistry::Register<JigsawPuzzleScene>("JigsawPuzzleScene");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<JigsawPuzzleCallback>("JigsawPuzzleCallback");
    ComponentRegistry::Register<JigsawPuzzleOnPiecePlace>("JigsawPuzzleOnPiecePlace");
    JigsawPuzzleScene::RegisterMethods();
    JigsawPuzzleCallback::RegisterMethods();
    JigsawPuzzleOnPiecePlace::RegisterMethods();
}
