#pragma once
// TriggerReceiver2D: what a component inherits, next to its engine base, to hear 2D trigger overlaps:
//
//     class Zone : public ScriptBehaviour, public TriggerReceiver2D {
//         void OnTriggerEnter2D(Collider2D* other) override { ... }
//     };
//
// - The physics step calls these on every receiver of both objects of a pair (and of the object that
//   holds a collider's Rigidbody2D, when that is a parent), with the other collider. A pair is watched when
//   at least one collider is a trigger and at least one sits on a simulated, non-static Rigidbody2D.
// - Enter when the pair starts to overlap, Stay every fixed step it still does, Exit when it stops, or at
//   once when either collider is disabled, deactivated or destroyed (the other collider is still alive
//   during that call).
// - Receivers on disabled behaviours are called too, so a zone can switch itself on when something
//   arrives; receivers on inactive objects are not.
// - `other` is valid during the call only; keep a Ref<Collider2D> to hold on to it.
namespace engine {

class Collider2D;

class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
