#pragma once
// StageTwoManager: stage two of the jungle puzzle. A box holds one picture at a time; the child drags it
// onto its own place in the jungle, which comes to life. When every picture is placed the branches clear,
// the plants and all places animate in a loop with their sounds, and Next shows.
//
// - First frame: the pictures are shuffled in place (the names-of-God list shuffle) and taken from the end
//   of the list; while the stage lives 2D queries report trigger colliders.
// - SpawnPuzzlePiece: the last picture of refList comes into the box (at boxImgFinalPosition, at its box
//   size, with a trigger box collider); with none left the stage completes: the stage-two voice, the box
//   and the branches hide, every plant loops plantsSpine on track 1, PlayJungleSpines is raised once and
//   Next shows.
// - A picture whose place is not in the jungle could never be placed, so it is left out with one log line.
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class Sprite;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class JunglePuzzleDragController;

class StageTwoManager : public ZQD::Singleton<StageTwoManager> {
public:
    struct StageTwoImages {
        engine::Ref<engine::Sprite> spineImage;
        engine::Vector2 imageSize{1.0f, 1.0f};
        engine::Vector2 sizeInBox{1.0f, 1.0f};
        int index = 0;
        void Fields(engine::FieldVisitor& visitor);
    };

    static inline engine::Event<> PlayJungleSpines;

    StageTwoManager() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::SkeletonAnimation>> plants;
    std::vector<StageTwoImages> stageTwoImages;
    engine::Ref<engine::Transform> boxImgInitialPosition;
    engine::Ref<engine::Transform> boxImgFinalPosition;
    engine::Ref<JunglePuzzleDragController> junglePuzzlePiece;
    engine::Ref<engine::Transform> puzzlePieceParent;
    engine::Ref<engine::Camera> mainCamera;
    std::string plantsSpine;
    std::vector<engine::Ref<engine::GameObject>> branches;
    engine::Vector3 offSet;
    std::vector<StageTwoImages> refList;
    engine::Ref<JunglePuzzleDragController> refObject;

    int CompletedPuzzlePieces() const { return completedPuzzlePieces_; }
    void SetCompletedPuzzlePieces(int value) { completedPuzzlePieces_ = value; }

    void SpawnPuzzlePiece();
    void RemoveDataFromList();
    std::pair<engine::Sprite*, engine::Vector2> GetImageDataOnDrag() const;
    std::pair<engine::Sprite*, engine::Vector2> GetImageDataOnBox() const;
    engine::Vector2 GetBoxPosition() const;
    engine::Camera* GetJungleCamera() const { return mainCamera.Get(); }
    engine::Vector3 GetOffSet() const { return offSet; }
    void DisableBranches();
    void PlayPlantsSpine();
    void PrintShuffledList() const;
    static std::vector<StageTwoImages>& ShuffelImagesList(std::vector<StageTwoImages>& list);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void OnDestroy() override;

private:
    void Prepare();
    void KeepPicturesWithAPlace();

    int completedPuzzlePieces_ = 0;
    bool prepared_ = false;
    engine::TriggerQueryRequest triggerQueries_;
};

}  // namespace ZQD::NamesOfAllah
