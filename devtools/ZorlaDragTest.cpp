/*
 * Feeds the gesture kit with sample recognizers and logs what they report. Awake adds two touch
 * zones; the pan, buttons and touch pad come from methods registered by name, and selecting a
 * button adds a pan. All of them go through Keep, which notes each one so that OnDestroy can take
 * out just this component's own. Handlers that need the component reach it through a Ref checked
 * on each call, since it may be gone when they fire.
 */
#include "devtools/ZorlaDragTest.h"

#include "page/Draggable.h"
#include "page/DraggableObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/ButtonRecognizer.h"
#include "platform/input/GestureKit.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchPadRecognizer.h"

ZorlaDragTest::ZorlaDragTest() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<ZorlaDragTest>("AddPan", &ZorlaDragTest::AddPan) &&
        engine::MethodRegistry::Register<ZorlaDragTest>("TapFunction", &ZorlaDragTest::TapFunction) &&
        engine::MethodRegistry::Register<ZorlaDragTest>("AddTouchPad", &ZorlaDragTest::AddTouchPad) &&
        engine::MethodRegistry::Register<ZorlaDragTest>("RemoveAllRecognizers", &ZorlaDragTest::RemoveAllRecognizers);
    (void)registered;
}

void ZorlaDragTest::Awake() {
    AddAny();
    AddAny2();
}

void ZorlaDragTest::Keep(std::shared_ptr<engine::GestureRecognizer> recognizer) {
    // The list is filled before the move, which leaves the parameter empty. Its entries are weak,
    // so they don't keep a removed recognizer alive.
    added_.push_back(recognizer);
    engine::GestureKit::AddRecognizer(std::move(recognizer));
}

void ZorlaDragTest::AddZone(engine::Rect designRect) {
    auto zone = std::make_shared<engine::AnyTouchRecognizer>(engine::GestureKit::ScaleRect(designRect));
    // A shared pointer captured here would make the zone own itself through its handlers.
    std::weak_ptr<engine::AnyTouchRecognizer> weak = zone;
    auto self = engine::Ref<ZorlaDragTest>(this);
    zone->entered.Add([weak](const engine::Touch&) {
        if (auto z = weak.lock()) engine::Debug::Log("Enter : " + z->Description());
    });
    zone->exited.Add([weak, self](const engine::Touch&) {
        if (auto z = weak.lock()) engine::Debug::Log("Exit : " + z->Description());
        if (ZorlaDragTest* harness = self.Get()) harness->ExitWatchedTarget();
    });
    Keep(std::move(zone));
}

void ZorlaDragTest::AddAny() { AddZone(engine::Rect(80, 80, 100, 100)); }

// Spans 90 to 160 on both axes, inside the 80 to 180 of AddAny, so one touch can leave both zones
// and run ExitWatchedTarget twice.
void ZorlaDragTest::AddAny2() { AddZone(engine::Rect(90, 90, 70, 70)); }

// Only a Target that is also the last dragged object counts, and a part that is snapping is left
// alone.
void ZorlaDragTest::ExitWatchedTarget() {
    engine::GameObject* target = Target.Get();
    if (!target || target != Draggable::lastDraggable.Get()) return;
    auto* part = target->GetComponent<DraggableObject>();
    if (!part || part->isSnapping) return;
    part->OnExiting();
}

void ZorlaDragTest::AddPan() {
    auto pan = std::make_shared<engine::PanRecognizer>(1, 2, 0.5f);
    auto self = engine::Ref<ZorlaDragTest>(this);
    pan->recognized.Add([self](engine::PanRecognizer& r) {
        ZorlaDragTest* harness = self.Get();
        if (harness)
            if (engine::Transform* moved = harness->cube.Get()) {
                const engine::Vector2 delta = r.deltaTranslation();
                // A translation of (50, -20) moves the cube by (0.5, -0.2); z stays as it is.
                moved->SetPosition(moved->position() + engine::Vector3(delta.x / 100.0f, delta.y / 100.0f, 0));
            }
        engine::Debug::Log("pan recognizer fired: " + r.Description());
    });
    pan->complete.Add([](engine::PanRecognizer&) { engine::Debug::Log("pan gesture complete"); });
    Keep(std::move(pan));
}

void ZorlaDragTest::TapFunction() {
    // Both buttons cover the same rectangle, and each adds its own pan when selected.
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<engine::ButtonRecognizer>(
            engine::GestureKit::ScaleRect(engine::Rect(5, 145, 80, 30)), 10.0f, 1);
        auto self = engine::Ref<ZorlaDragTest>(this);
        button->selected.Add([self](engine::ButtonRecognizer& b) {
            engine::Debug::Log("button recognizer selected: " + b.Description());
            if (ZorlaDragTest* harness = self.Get()) harness->AddPan();
        });
        button->deselected.Add([](engine::ButtonRecognizer& b) {
            engine::Debug::Log("button recognizer deselected: " + b.Description());
        });
        button->touchUpInside.Add([](engine::ButtonRecognizer& b) {
            engine::Debug::Log("button recognizer touch up inside: " + b.Description());
            // The button takes itself out of the kit after one touch up inside.
            engine::GestureKit::RemoveRecognizer(&b);
        });
        Keep(std::move(button));
    }
}

void ZorlaDragTest::AddTouchPad() {
    auto pad =
        std::make_shared<engine::TouchPadRecognizer>(engine::GestureKit::ScaleRect(engine::Rect(200, 80, 160, 160)));
    auto self = engine::Ref<ZorlaDragTest>(this);
    pad->inputCurve = [self](float t) {
        // The curve is read at each call, so changes to it take effect at once; without the
        // component the input passes through unchanged.
        ZorlaDragTest* harness = self.Get();
        return harness ? harness->touchPadInputCurve.Evaluate(t) : t;
    };
    pad->changed.Add([](engine::TouchPadRecognizer& p) { engine::Debug::Log("touch pad: " + p.Description()); });
    Keep(std::move(pad));
}

void ZorlaDragTest::RemoveAllRecognizers() {
    // This empties the whole kit, including recognizers that other components added, whereas
    // OnDestroy removes only those noted in added_.
    engine::GestureKit::RemoveAllRecognizers();
    added_.clear();
}

void ZorlaDragTest::OnDestroy() {
    // Recognizers that no longer exist fail to lock and are skipped.
    for (auto& weak : added_)
        if (auto recognizer = weak.lock()) engine::GestureKit::RemoveRecognizer(recognizer.get());
    added_.clear();
}

void ZorlaDragTest::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("cube", cube);
    visitor.Field("scrollPosition", scrollPosition);
    visitor.Field("touchPadInputCurve", touchPadInputCurve);
    visitor.Field("Target", Target);
}
