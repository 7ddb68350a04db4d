#pragma once
// PhysicsWorld2D: the colliders and bodies that take part in physics, and the step that moves bodies and
// reports trigger overlaps (see TriggerReceiver2D.h for who is told what).
//
// - Colliders and bodies register themselves while enabled on an active object; nothing else adds them.
// - Stepping: at the Update phase of every frame the world runs one step per fixed step the frame ran
//   (Time::fixedDeltaTime each), so trigger callbacks come after the frame's Update calls. With no
//   Rigidbody2D and no overlap left it does nothing at all.
// - Idle: it asks for frames only while a body will move or an overlap needs re-checking; overlaps at
//   rest get Stay calls in frames that run for other reasons.
// - Survives Runtime::Reset (Reset drops every collider, body and overlap). Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D final : public FrameSystem {
public:
    // The one world, added to Runtime::Get() on the first call.
    static PhysicsWorld2D& Get();

    // Colliders that take part now, in the order they were enabled.
    std::vector<Collider2D*> Colliders() const;
    std::size_t BodyCount() const { return bodies_.size(); }
    // Overlapping trigger pairs known from the last step.
    std::size_t ContactCount() const { return contacts_.size(); }

    void AddCollider(Collider2D* collider);
    // Ends the collider's overlaps at once (OnTriggerExit2D on both sides).
    void RemoveCollider(Collider2D* collider);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    // Something changed that may end or start overlaps without movement (a body switched off, a collider
    // made a trigger): re-check them at the next step.
    void RequestRecheck();

    // One step of dt seconds: bodies move, then trigger overlaps are compared with the previous step's.
    void Simulate(float dt);

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    PhysicsWorld2D();

    enum class TriggerCall { Enter, Stay, Exit };
    struct Contact {
        std::uint64_t key = 0;
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;
    };

    enum class StayCalls { Send, Skip };
    void DetectTriggers(StayCalls stayCalls);
    void Deliver(TriggerCall call, const Contact& contact);
    bool HasContact(std::uint64_t key) const;

    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<Contact> contacts_;
    double lastFixedTime_ = 0;
    bool recheck_ = false;
};

}  // namespace engine
