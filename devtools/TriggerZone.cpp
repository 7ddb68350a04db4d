/*
 * Turns a sprite's world bounds into a touch rectangle and logs touches that cross it. Awake
 * publishes the chosen camera in GestureKit, and Start, ToScreenSpace and OverlayText read it from
 * there, so Awake must come first and a camera set later by other code is used instead. Start
 * passes the rectangle to AddRecognizer, whose handlers log and may tell the dragged part that it
 * left its target. OnDestroy takes the recognizer out again.
 */
#include "devtools/TriggerZone.h"

#include <fmt/format.h>

#include "page/Draggable.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

void TriggerZone::Awake() {
    // References that are already set are kept; only empty ones are looked up on this object.
    if (!box) box = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (!sprite) sprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    // This replaces the kit's shared camera, with an empty reference when no usable camera is
    // found.
    engine::GestureKit::camera = engine::Ref<engine::Camera>(GetCurrentActiveCamera());
}

engine::Camera* TriggerZone::GetCurrentActiveCamera() {
    const auto cameras = engine::Camera::allCameras();
    engine::Debug::Log("Total camera in scene : " + std::to_string(cameras.size()));
    for (engine::Camera* camera : cameras) {
        // The order of allCameras decides between several usable cameras.
        if (!camera || !camera->enabled() || !camera->gameObject()->activeInHierarchy()) continue;
        engine::Debug::Log(camera->gameObject()->name());
        return camera;
    }
    return nullptr;
}

void TriggerZone::Start() {
    engine::Camera* camera = engine::GestureKit::camera.Get();
    // Without a camera the screen size gives the aspect, and max(1, height) avoids dividing by
    // zero.
    const float aspect = camera ? camera->aspect()
                                : static_cast<float>(engine::Screen::width()) /
                                      static_cast<float>(std::max(1, engine::Screen::height()));
    // At 4:3 the aspect is about 1.333, so the factor is 1.333 / 1.7 = 0.784 and a width of 100
    // becomes 78.4. Wider screens leave the sizes alone.
    if (aspect < kWideAspect) {
        buttonHeight *= aspect / kWideAspect;
        buttonWidth *= aspect / kWideAspect;
    }
    engine::Debug::Log(fmt::format("button Height : {}  button Width : {}", buttonHeight, buttonWidth));
    if (!sprite || !camera) {
        engine::Debug::LogWarning("TriggerZone: no sprite or no camera; no zone added");
        return;
    }
    const engine::Rect screen = ToScreenSpace(sprite->bounds());
    engine::Debug::Log(fmt::format("{} ** {} ** {} ** {}", screen.x, screen.y, screen.width, screen.height));
    AddRecognizer(screen.x, screen.y, screen.width, screen.height);
}

engine::Rect TriggerZone::ToScreenSpace(const engine::Bounds& bounds) const {
    engine::Camera* camera = engine::GestureKit::camera.Get();
    if (!camera) return {};
    const engine::Vector3 c = bounds.center, e = bounds.extents;
    // a is the top-left corner and b the bottom-right. Screen y grows upward, so the rectangle
    // starts at b.y: a = (100, 300) and b = (250, 180) give x 100, y 180, width 150, height 120.
    const engine::Vector3 a = camera->WorldToScreenPoint(engine::Vector3(c.x - e.x, c.y + e.y, c.z));
    const engine::Vector3 b = camera->WorldToScreenPoint(engine::Vector3(c.x + e.x, c.y - e.y, c.z));
    return engine::Rect(a.x, b.y, b.x - a.x, a.y - b.y);
}

void TriggerZone::AddRecognizer(float x, float y, float width, float height) {
    // Has to precede ScaleRect, and applies to the whole kit, not just this zone.
    engine::GestureKit::SetDesignResolution(static_cast<float>(engine::Screen::width()),
                                            static_cast<float>(engine::Screen::height()));
    // The old zone leaves the kit before the pointer to it is overwritten, so a repeated call
    // keeps one zone.
    if (recognizer) engine::GestureKit::RemoveRecognizer(recognizer.get());
    mainRect = engine::GestureKit::ScaleRect(engine::Rect(x, y, width, height));
    recognizer = std::make_shared<engine::AnyTouchRecognizer>(mainRect);
    // The handlers live inside the recognizer, so a shared pointer to it in them would keep it
    // alive.
    std::weak_ptr<engine::AnyTouchRecognizer> weak = recognizer;
    auto self = engine::Ref<TriggerZone>(this);
    recognizer->entered.Add([weak](const engine::Touch&) {
        if (auto zone = weak.lock()) engine::Debug::Log("Enter : " + zone->Description());
    });
    recognizer->exited.Add([weak, self](const engine::Touch&) {
        if (auto zone = weak.lock()) engine::Debug::Log("Exit : " + zone->Description());
        engine::GameObject* last = Draggable::lastDraggable.Get();
        engine::Debug::Log(last ? last->name() : std::string("null"));
        TriggerZone* owner = self.Get();
        if (!owner || !last || owner->Target.Get() != last) return;
        if (auto* part = last->GetComponent<Draggable>()) part->OnExitTarget();
    });
    engine::GestureKit::AddRecognizer(recognizer);
}

std::string TriggerZone::OverlayText() const {
    engine::Camera* camera = engine::GestureKit::camera.Get();
    const int pixelWidth = camera ? camera->pixelWidth() : engine::Screen::width();
    const int pixelHeight = camera ? camera->pixelHeight() : engine::Screen::height();
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // With 720 pixels of height, a mouse y of 700 becomes 20.
    const engine::Vector2 fromTop(mouse.x, static_cast<float>(pixelHeight) - mouse.y);
    engine::Vector3 world;
    if (camera) world = camera->ScreenToWorldPoint(engine::Vector3(fromTop.x, fromTop.y, 10.0f));
    return fmt::format(
        "Screen pixels: {}:{}\nMouse position: ({}, {})\nWorld position: ({:.3f}, {:.3f}, {:.3f})\n"
        "Screen WxH: {} x {}",
        pixelWidth, pixelHeight, fromTop.x, fromTop.y, world.x, world.y, world.z, engine::Screen::width(),
        engine::Screen::height());
}

void TriggerZone::Update() {
    if (engine::Text* overlay = overlayText.Get()) overlay->SetText(OverlayText());
}

void TriggerZone::OnDestroy() {
    // The kit is given the raw pointer, so removal comes before reset.
    if (recognizer) engine::GestureKit::RemoveRecognizer(recognizer.get());
    recognizer.reset();
}

void TriggerZone::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("rect", rect);
    visitor.Field("Target", Target);
    visitor.Field("buttonWidth", buttonWidth);
    visitor.Field("buttonHeight", buttonHeight);
    visitor.Field("box", box);
    visitor.Field("sprite", sprite);
    visitor.Field("overlayText", overlayText);
}
