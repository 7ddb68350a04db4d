#pragma once
// EventSystem: turns the frame's pointer events into UI and world events, and keeps track of the selected
// object. Put one in a scene (with a StandaloneInputModule on the same object; one is added the first time
// input is processed if there is none).
//
// What a caller must know:
// - current() is the first enabled EventSystem (in the order they were enabled); only it processes input.
//   Without one, pointer events are not dispatched at all.
// - Input is processed once per frame in the Update phase, after the components' Update: the selected object
//   gets OnUpdateSelected, then Return/Escape go to it as submit/cancel (sendNavigationEvents), then the
//   frame's pointer events are dispatched in the order they happened (see StandaloneInputModule). A frame
//   without input does no raycasts.
// - RaycastAll asks every active GraphicRaycaster and Physics2DRaycaster and sorts the hits top-most first
//   (RaycastResult::TopMostFirst: overlay UI above camera UI and world objects).
// - IsPointerOverGameObject raycasts at the pointer's current position (the mouse, or the finger with that
//   id), so it is right even when called in Update before this frame's events were dispatched.
// - SetSelectedGameObject sends OnDeselect to the old selection, then OnSelect to the new one; a call made
//   from inside those handlers is refused with an error.
// - Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class BaseEventData;
class GameObject;
class PointerEventData;
class StandaloneInputModule;

class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;

    static EventSystem* current();
    // Makes system the current one (it must be enabled; nullptr is ignored).
    static void SetCurrent(EventSystem* system);

    // Screen pixels a pointer must move from its press before a drag starts. Negative values become 0.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels);
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool value) { sendNavigationEvents_ = value; }
    // Selected when the EventSystem starts.
    GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }

    GameObject* currentSelectedGameObject() const { return currentSelected_.Get(); }
    bool alreadySelecting() const { return selecting_; }
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    // Something the event system can hit lies under the pointer (pointerId: Input's ids; -1 the mouse).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every raycaster's hits at eventData.position, top-most first (results is cleared first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // The enabled input module on this object (nullptr when there is none yet).
    StandaloneInputModule* currentInputModule() const;
    // Processes this frame's input now (the frame loop calls it once per frame on current()).
    void Process();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int pixelDragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
    Ref<GameObject> firstSelected_;
    Ref<GameObject> currentSelected_;
    bool selecting_ = false;
};

}  // namespace engine
