#pragma once
// ToysDragManager: one pointer's dragging in the den: unlocked toys from the strip into the room, placed
// toys around the room, toys back onto the strip and into the train's boxes.
//
// What a caller must know:
// - Reads the pointer every frame (a finger, else the left mouse button; the den turns multi-touch off)
//   and decides from every UI element under it (EventSystem::RaycastAll, top-most first). Our layering:
//   a press whose top-most hit is named "Icon" picks up the first hit tagged "Toy"; a locked strip item
//   is "Untagged" and is never picked up. The moved toy and its children are left out of the hits read
//   on release.
// - The bottom sliderValue share of the screen (0.2 while the strip shows, 0 while hidden) is the strip:
//   a strip toy stays put while the finger is there and is copied into the room once the finger is above
//   it over the room ("ToyPlacement"). A release over the strip returns the toy to it.
// - A release in the room stores the position in the layout (DenDataManager), loads the toy into a train
//   box it lies on (a box holding another toy sends that one back to the strip), sends it back when it
//   lands on the bare background ("BG" with no "ToyPlacement" hit), and otherwise keeps it inside the
//   room's limits: the first limit broken (left, right, upper, lower, in that order) is corrected.
// - Events: UpdateObjectAppearance(index, visible, toy) shows or hides a strip item (DenManager);
//   SliderButtonState(enabled) switches the strip arrow and the backgrounds button;
//   FindDistanceBetweenObjects(toy rect) asks the train boxes (OverlapCheck) which one the toy lies on.
// - sliderValue is process-wide (ResetForTests puts it back to 0.2 and clears the events).
// - Main thread only; an error while handling a frame is logged and leaves the drag as it was.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "rewards/ToyData.h"

class ToysDragManager : public engine::ScriptBehaviour {
public:
    static inline float sliderValue = 0.2f;
    static inline engine::Event<engine::RectTransform*> FindDistanceBetweenObjects;
    static inline engine::Event<bool> SliderButtonState;
    static inline engine::Event<int, bool, engine::GameObject*> UpdateObjectAppearance;

    ToysDragManager();

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> destroyPoint;
    engine::Ref<engine::GameObject> upperLimit;
    engine::Ref<engine::GameObject> lowerLimit;
    engine::Ref<engine::GameObject> leftLimit;
    engine::Ref<engine::GameObject> rightLimit;
    engine::Ref<engine::GameObject> errorLimit;
    engine::Ref<ToyData> toyData;
    engine::Ref<engine::ScrollRect> scrollview;

    void Fields(engine::FieldVisitor& visitor) override;

    void CheckToPlace();
    void MoveObjectOnScreen(engine::GameObject* toy, bool keepOffset);
    void ToyPlacemenetAnim(bool flag);
    void ResetScrollPosition();
    void SetToysOnTheTrain(engine::GameObject* toy);
    void CheckObjectPositionOnRelease(engine::GameObject* toy);
    void PlayToysPlacementSound();
    void PlayToysPlacementOnTrainSound();
    void GetTrainBox(engine::GameObject* box);

    // The position inside all four room limits (restoring a layout from another window size).
    engine::Vector3 ClampToRoom(engine::Vector3 position) const;

    engine::GameObject* movedToy() const { return clonedObj.Get(); }

    static void ResetForTests();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleFrame();
    void OnRelease();
    void ReturnToStrip(engine::GameObject* toy);
    void PutInRoom(engine::GameObject* toy);
    void LoadIntoBox(engine::GameObject* toy, engine::GameObject* box);
    std::vector<engine::RaycastResult> HitsAt(engine::Vector2 point, bool withoutMovedToy) const;
    bool AboveStrip(engine::Vector2 point) const;
    bool InStrip(engine::GameObject* object) const;
    static engine::Vector2 PointerPosition();
    static bool PointerHeld();

    engine::Ref<engine::GameObject> trainBox;
    bool ispointerUpAtTrainBox = false;
    engine::Vector3 offSet{0, 0, 0};
    bool isMouseButtonDown = false;
    engine::Vector2 scrollInitialPosition{0, 0};
    engine::Ref<engine::GameObject> refObject;
    engine::Ref<engine::GameObject> clonedObj;
    bool isPointerDownFromScroll = false;
    bool isPointerUpAtScreen = false;
    bool wasHeld_ = false;
    engine::Vector2 lastPointer_{0, 0};
    engine::Event<engine::GameObject*>::Token boxToken_ = 0;
};

inline const engine::ResetRegistration registerToysDragManagerReset{engine::ResetStage::AppManagers, "ToysDragManager",
                                                                    &ToysDragManager::ResetForTests};
