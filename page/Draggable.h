#pragma once
// Draggable: the base of every page part the child picks up with a finger and moves (draggable objects, drop
// items, jigsaw pieces). While held the part follows the pointer in world space through its step master's
// camera; it can show itself only while held, grow, come to the front, snap onto a target zone, and it goes
// back home when let go. Subclasses say what a press, a drag, a release and a target mean.
//
// - Press: ignored while a press of this part has not been released (isTapAllowed). Otherwise the part
//   becomes currentDraggable and lastDraggable, takes its home position (local; zero with
//   ResetOriginalPositionToZero) and sorting order, shows itself (ShowOnTouch), goes to order 200
//   (BringToFront), jumps under the pointer (SnapToPointer) plus customYOffset, grows (BiggerOnTouch), then
//   MouseDown(). With two fingers on two parts the part pressed last is the current one.
// - Drag steps follow the pointer only after a drag start and never while snapping.
// - Release (OnPointerUp, also run by code with no pointer): lastDraggable = currentDraggable, current = none;
//   a verdict that is not true is cleared; MouseUp(); RestoreState() unless snapping; a new press is allowed.
// - OnEnterTarget: SnapToTarget jumps onto the target's x and y (z kept), switches the collider off and
//   schedules "RestoreState" and "OnExiting" by name after ResetDelay (scaled time; they run on an inactive
//   object too); SnapToTargetPermanently, and SnapToOriginOnEnter, release at once; DisabledOnEnter
//   deactivates the part. The verdict is OnEntering(zone).
// - RestoreState: home position and sorting order (unless KeepPosition; a true verdict keeps order 200 with
//   MaintainSortingOrder), hidden again (ShowOnTouch), resting size (BiggerOnTouch, as world scale while
//   active), collider back on (SnapToTarget).
// - Disabled (also deactivated or destroyed): home position, a new press allowed; unless snapping (the
//   collider then stays off until the delayed RestoreState) or the story manager is unloading a scene,
//   RestoreState. Nothing while the application quits.
// - NOTE: currentDraggable and lastDraggable are cleared by a part only when they name that part, so
//   disabling or restoring one part never drops another part that is being held.
// Main thread only.
#include <optional>

#include "page/DraggableData.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class Renderer;
}  // namespace engine
class PuzzleBase;
class TriggerZoneBase;

class Draggable : public engine::ScriptBehaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    bool BringToFront = false;
    bool ShowOnTouch = false;
    bool BiggerOnTouch = false;
    float SpriteActiveSize = 1.75f;
    bool MaintainSortingOrder = false;
    bool SnapToTarget = false;
    bool SnapToTargetPermanently = false;
    bool KeepPosition = false;
    float ResetDelay = 0.0f;
    bool SnapToOriginOnEnter = false;
    bool DisabledOnEnter = false;
    bool ResetOriginalPositionToZero = false;
    float customYOffset = 0.0f;
    engine::CallList ObjectActive{this};
    engine::CallList ObjectInactive{this};

    engine::Vector3 screenPoint;
    engine::Vector3 offset;
    engine::Vector3 originalPosition;
    int originalOrderLayer = 0;
    bool isSnapping = false;
    bool isDragging = false;
    float bigSize = 1.0f;
    float originalSize = 1.0f;
    std::optional<bool> state;
    bool isTapAllowed = true;

    static inline engine::Ref<engine::GameObject> currentDraggable;
    static inline engine::Ref<engine::GameObject> lastDraggable;
    static void ResetForTests() {
        currentDraggable = {};
        lastDraggable = {};
    }

    DraggableData& Data();
    void SetData(const DraggableData& data) { draggableData_ = data; }

    // Pointer contracts; subclasses do not replace them.
    void OnPointerDown(engine::PointerEventData& eventData) final;
    void OnPointerUp(engine::PointerEventData& eventData) final;
    void OnBeginDrag(engine::PointerEventData& eventData) final;
    void OnDrag(engine::PointerEventData& eventData) final;
    void OnEndDrag(engine::PointerEventData& eventData) final;
    // The release handling without a pointer (a puzzle sending a wrong part back, a permanent snap).
    void OnPointerUp();

    virtual void MouseDown() = 0;
    virtual void MouseUp() = 0;
    virtual void MouseDrag() = 0;
    virtual void MouseBeginDrag() = 0;
    virtual void MouseEndDrag() = 0;
    virtual std::optional<bool> OnEntering(TriggerZoneBase* triggerZone) = 0;
    virtual void OnExiting() = 0;
    virtual bool SnapToPointer() { return true; }
    virtual void OnReset(PuzzleBase* /*puzzleBase*/) {}
    virtual void RestoreState();

    engine::Renderer* GetRenderer() const;
    void ShowObject(bool isTrue);
    engine::Vector3 GetBottomCenterPosition() const;
    void OnEnterTarget(engine::Vector3 pos, TriggerZoneBase* triggerZone);
    void OnExitTarget();
    void SetParentAndResetPosRot(engine::Transform* newParent);

    engine::Camera* cam() const;
    engine::Collider2D* box() const { return box_.Get(); }
    engine::Renderer* render() const { return render_.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    Draggable() { OptOutOfFrameCalls(); }
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // Whether RestoreState puts the part back at its home position (KeepPosition aside); jigsaw pieces only
    // go back when they were released unplaced.
    virtual bool ReturnsHomeOnRestore() const { return true; }

private:
    // The pointer on the part's depth plane, in world space.
    engine::Vector3 PointerWorld(engine::Vector2 pointer) const;
    void SetSortingOrder(int order);
    bool Names(const engine::Ref<engine::GameObject>& object) const;

    engine::Ref<engine::Camera> cam_;
    engine::Ref<engine::Collider2D> box_;
    engine::Ref<engine::Renderer> render_;
    std::optional<DraggableData> draggableData_;
};

inline const engine::ResetRegistration registerDraggableReset{engine::ResetStage::AppManagers, "Draggable",
                                                              &Draggable::ResetForTests};
