#include "minigames/RegisterMinigamesComponents.h"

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
#include "minigames/RecordingUI.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMinigamesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MicrophoneController>("MicrophoneController");
    ComponentRegistry::Register<QX::WordFun::WordFunController>("WordFunController");
    ComponentRegistry::Register<QX::WordFun::WordFunData>("WordFunData");
    ComponentRegistry::Register<QX::WordFun::MainUI>("WordFunMainUI");
    ComponentRegistry::Register<QX::WordFun::MicPermissionWindow>("MicPermissionWindow");
    ComponentRegistry::Register<QX::WordFun::RecordingUI>("RecordingUI");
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
