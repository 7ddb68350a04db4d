/*
 * Registers the component types of the names game with the engine's ComponentRegistry, each under
 * a string name, and calls RegisterMethods on the classes that offer it. The work is one flat
 * list, grouped by screen, with no conditions and no state of its own. The strings tie scene data
 * to C++ types, so the function has to run before a scene that uses these components is loaded.
 */
#include "names_game/RegisterNamesGameComponents.h"

#include "names_game/BirdController.h"
#include "names_game/CrocSpinesHandler.h"
#include "names_game/DifficultySelectionSoundsManager.h"
#include "names_game/GameDifficulty.h"
#include "names_game/GameManager.h"
#include "names_game/IntroAnimationManager.h"
#include "names_game/JunglePuzzleDragController.h"
#include "names_game/JunglePuzzleIndex.h"
#include "names_game/KeyController.h"
#include "names_game/LetterIndex.h"
#include "names_game/LetterPathAnimator.h"
#include "names_game/LetterSnapAnimationController.h"
#include "names_game/LetterSnapGamePlacement.h"
#include "names_game/LetterSnapManager.h"
#include "names_game/LetterSnapSoundsManager.h"
#include "names_game/LetterSnapTutorial.h"
#include "names_game/LettersColorManager.h"
#include "names_game/LockAndKeyAnimationController.h"
#include "names_game/LockAndKeyDataManager.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "names_game/NameJoinManager.h"
#include "names_game/ColliderDetection.h"
#include "names_game/MazeAnimationsManager.h"
#include "names_game/MazeCellsIndexManager.h"
#include "names_game/MazeDemoSelection.h"
#include "names_game/MazeGamePlay.h"
#include "names_game/MazeLettersIndex.h"
#include "names_game/MazeSoundsManager.h"
#include "names_game/MazeTutorialHand.h"
#include "names_game/PathController.h"
#include "names_game/TitleLetters.h"
#include "names_game/NotebookAnimations.h"
#include "names_game/NotebookManager.h"
#include "names_game/NotebookSoundsManager.h"
#include "names_game/PizzleIndexManager.h"
#include "names_game/ProgressPoint.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzleDataManager.h"
#include "names_game/PuzzleManager.h"
#include "names_game/PuzzlePieceController.h"
#include "names_game/QuizAnimationsManager.h"
#include "names_game/QuizDataManager.h"
#include "names_game/QuizManager.h"
#include "names_game/QuizQuestion.h"
#include "names_game/QuizSoundManager.h"
#include "names_game/ScratchGame.h"
#include "names_game/SoundsManager.h"
#include "names_game/StageTwoManager.h"
#include "names_game/StickersDragController.h"
#include "names_game/UIPuzzlePiece.h"
#include "names_game/TrackingGameAnimations.h"
#include "names_game/TrackingManager.h"
#include "names_game/TreasureController.h"
#include "names_game/TreasureManager.h"
#include "platform/serial/ComponentRegistry.h"

// A new component needs its header included above and a Register line here, plus a RegisterMethods
// call if its class has one. A forgotten Register line still compiles, because the link between
// name and type is made at run time.
void RegisterNamesGameComponents() {
    using engine::ComponentRegistry;
    namespace N = ZQD::NamesOfAllah;
    // The shell and the difficulty screen.
    ComponentRegistry::Register<N::GameManager>("GameManager");
    // The string is the class name without its namespace, the pattern for nearly every entry.
    // Renaming a C++ class does not require a new string; changing the string breaks the match
    // with scenes that use the old one.
    ComponentRegistry::Register<N::IntroAnimationManager>("IntroAnimationManager");
    ComponentRegistry::Register<N::GameDifficulty>("GameDifficulty");
    ComponentRegistry::Register<N::DifficultySelectionSoundsManager>("DifficultySelectionSoundsManager");
    // RegisterMethods is a static call on the class, so no instance has to exist yet. It stands
    // apart from Register: a class that needs both must have both lines.
    N::GameManager::RegisterMethods();
    N::GameDifficulty::RegisterMethods();
    // The scratch card (its sounds manager keeps the scene's qualified name: the app has another one).
    ComponentRegistry::Register<N::ScratchGame>("ScratchGame");
    ComponentRegistry::Register<N::BirdController>("BirdController");
    // The name is written with dots, not with the C++ colons, and must stay qualified: a plain
    // SoundsManager would clash with the other class of that name.
    ComponentRegistry::Register<N::SoundsManager>("ZQD.NamesOfAllah.SoundsManager");
    // The letter snap and its crocodiles.
    ComponentRegistry::Register<N::LetterSnapGamePlacement>("LetterSnapGamePlacement");
    ComponentRegistry::Register<N::LetterSnapManager>("LetterSnapManager");
    ComponentRegistry::Register<N::LetterIndex>("LetterIndex");
    ComponentRegistry::Register<N::LettersColorManager>("LettersColorManager");
    ComponentRegistry::Register<N::LetterSnapTutorial>("LetterSnapTutorial");
    ComponentRegistry::Register<N::CrocSpinesHandler>("CrocSpinesHandler");
    ComponentRegistry::Register<N::LetterSnapAnimationController>("LetterSnapAnimationController");
    ComponentRegistry::Register<N::LetterSnapSoundsManager>("LetterSnapSoundsManager");
    // These two are the classes of this group with a RegisterMethods call; the other letter snap
    // types need just their Register line.
    N::LetterSnapTutorial::RegisterMethods();
    N::CrocSpinesHandler::RegisterMethods();
    // The lock-and-key screen.
    ComponentRegistry::Register<N::LockAndKeyManager>("LockAndKeyManager");
    ComponentRegistry::Register<N::LockAndKeyDataManager>("LockAndKeyDataManager");
    ComponentRegistry::Register<N::LockAndKeyAnimationController>("LockAndKeyAnimationController");
    ComponentRegistry::Register<N::LockAndKeySoundsManager>("LockAndKeySoundsManager");
    ComponentRegistry::Register<N::KeyController>("KeyController");
    ComponentRegistry::Register<N::ProgressPoint>("ProgressPoint");
    // In this group the manager and ProgressPoint have methods to register, while KeyController
    // and the data, animation and sound types do not.
    N::LockAndKeyManager::RegisterMethods();
    N::ProgressPoint::RegisterMethods();
    // The sticker notebook.
    ComponentRegistry::Register<N::NotebookManager>("NotebookManager");
    ComponentRegistry::Register<N::NotebookAnimations>("NotebookAnimations");
    ComponentRegistry::Register<N::NotebookSoundsManager>("NotebookSoundsManager");
    ComponentRegistry::Register<N::StickersDragController>("StickersDragController");
    // Name joining and the jungle puzzle (both stages).
    ComponentRegistry::Register<N::NameJoinManager>("NameJoinManager");
    ComponentRegistry::Register<N::PuzzleDataManager>("PuzzleDataManager");
    ComponentRegistry::Register<N::PuzzleManager>("PuzzleManager");
    ComponentRegistry::Register<N::UIPuzzlePiece>("UIPuzzlePiece");
    ComponentRegistry::Register<N::PuzzlePieceController>("PuzzlePieceController");
    // The spelling Pizzle is the same in the type, its header and the string. Correcting it in the
    // string alone would cut the tie to scenes that use this name.
    ComponentRegistry::Register<N::PizzleIndexManager>("PizzleIndexManager");
    ComponentRegistry::Register<N::PuzzleAnimationsManager>("PuzzleAnimationsManager");
    ComponentRegistry::Register<N::PuzzleAudioManager>("PuzzleAudioManager");
    ComponentRegistry::Register<N::StageTwoManager>("StageTwoManager");
    ComponentRegistry::Register<N::JunglePuzzleDragController>("JunglePuzzleDragController");
    ComponentRegistry::Register<N::JunglePuzzleIndex>("JunglePuzzleIndex");
    // The true/false quiz, follow-the-dots and the treasure.
    ComponentRegistry::Register<N::QuizDataManager>("QuizDataManager");
    // QuizManager reaches its data and its card through the visited Ref fields quizData and
    // quizQuestion, so the types of both are registered beside it. The quiz classes have no
    // RegisterMethods; they call one another directly in C++.
    ComponentRegistry::Register<N::QuizManager>("QuizManager");
    ComponentRegistry::Register<N::QuizQuestion>("QuizQuestion");
    // The quiz looks this manager up through Instance() and copes with null: a filed card then
    // skips its flight and the next statement comes at once.
    ComponentRegistry::Register<N::QuizAnimationsManager>("QuizAnimationsManager");
    // Also looked up through Instance() with a null check, so a scene without this component runs
    // the quiz in silence.
    ComponentRegistry::Register<N::QuizSoundManager>("QuizSoundManager");
    ComponentRegistry::Register<N::TrackingManager>("TrackingManager");
    ComponentRegistry::Register<N::TrackingGameAnimations>("TrackingGameAnimations");
    ComponentRegistry::Register<N::LetterPathAnimator>("LetterPathAnimator");
    ComponentRegistry::Register<N::TreasureController>("TreasureController");
    ComponentRegistry::Register<N::TreasureManager>("TreasureManager");
    // Of the follow-the-dots and treasure types these three have methods to register;
    // TrackingGameAnimations and TreasureController have none listed.
    N::TrackingManager::RegisterMethods();
    N::LetterPathAnimator::RegisterMethods();
    N::TreasureManager::RegisterMethods();
    // The maze, its animations, sounds and tutorial hand.
    ComponentRegistry::Register<N::MazeDemoSelection>("MazeDemoSelection");
    ComponentRegistry::Register<N::MazeCellsIndexManager>("MazeCellsIndexManager");
    ComponentRegistry::Register<N::MazeGamePlay>("MazeGamePlay");
    ComponentRegistry::Register<N::MazeAnimationsManager>("MazeAnimationsManager");
    ComponentRegistry::Register<N::MazeSoundsManager>("MazeSoundsManager");
    ComponentRegistry::Register<N::PathController>("PathController");
    ComponentRegistry::Register<N::MazeLettersIndex>("MazeLettersIndex");
    ComponentRegistry::Register<N::MazeTutorialHand>("MazeTutorialHand");
    ComponentRegistry::Register<N::TitleLetters>("TitleLetters");
    // This type has no header of its own name in the list above, and neither has MazeManager
    // below. Their definitions come in through one of the other headers, so check these two lines
    // before removing an include that looks unneeded.
    ComponentRegistry::Register<N::TopLettersAnimationController>("TopLettersAnimationController");
    ComponentRegistry::Register<N::ColliderDetection>("ColliderDetection");
    ComponentRegistry::Register<N::MazeManager>("MazeManager");
    // Three of the twelve maze types have methods to register. The calls stand at the end of the
    // group, as in the groups above, which makes it easy to compare them with the Register lines.
    N::MazeCellsIndexManager::RegisterMethods();
    N::MazeAnimationsManager::RegisterMethods();
    N::MazeTutorialHand::RegisterMethods();
}
