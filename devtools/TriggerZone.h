#pragma once
// TriggerZone: the touch test harness's stand-alone touch zone, made from its object's sprite: an
// any-touch zone over the sprite's rectangle on the screen, with a coordinate overlay.
//
// - Coming alive it finds its box collider and sprite renderer and gives the gesture kit the scene's camera:
//   it logs "Total camera in scene : <n>" and takes the first active, enabled camera (logging its name).
// - At its first frame: on a screen narrower than 1.7 : 1 (camera aspect below 1.7) buttonWidth and
//   buttonHeight shrink by aspect / 1.7, then "button Height : <h>  button Width : <w>" is logged. The
//   sprite's bounds become a screen rectangle (ToScreenSpace), logged as "x ** y ** width ** height",
//   and AddRecognizer puts an any-touch zone on it, unscaled (the kit's design resolution is set to the
//   screen size first).
// - A touch entering logs "Enter : <text>"; leaving logs "Exit : <text>" and the last dragged object, and
//   when Target is that object its draggable exits its target (Draggable::OnExitTarget).
// - The overlay (overlayText, when set) shows each frame "Screen pixels: W:H", "Mouse position: (x, y)"
//   with y counted from the top, "World position: (x, y, z)" of that point at depth 10 with three decimals,
//   and "Screen WxH: W x H".
// - Its zone leaves the kit when the component is destroyed.
// - Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AnyTouchRecognizer;
class BoxCollider2D;
class Camera;
class GameObject;
class SpriteRenderer;
class Text;
struct Bounds;
}  // namespace engine

class TriggerZone : public engine::ScriptBehaviour {
public:
    static constexpr float kWideAspect = 1.7f;

    engine::Rect rect;
    engine::Ref<engine::GameObject> Target;
    std::shared_ptr<engine::AnyTouchRecognizer> recognizer;
    float buttonWidth = 0.0f;
    float buttonHeight = 0.0f;
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Text> overlayText;
    // The zone's rectangle on the screen (pixels, bottom-left origin).
    engine::Rect mainRect;

    engine::Camera* GetCurrentActiveCamera();
    engine::Rect ToScreenSpace(const engine::Bounds& bounds) const;
    void AddRecognizer(float x, float y, float width, float height);
    // The four overlay lines, one after another.
    std::string OverlayText() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
