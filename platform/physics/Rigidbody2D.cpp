/*
 * Holds a body's motion state and applies it to the transform, which is the only place the pose is
 * stored. OnEnable and OnDisable enter and leave the physics world, which then calls Step and uses
 * WillMove to decide whether frames are needed. Setters that may cause motion request a frame;
 * those that change whether the body counts for triggers request a re-check, which also brings a
 * frame.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
// A change that may set the body moving: make sure a frame comes to move it.
void Wake() { Runtime::Get().RequestFrame(); }
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = Vector2::Zero();
        angularVelocity_ = 0;
    }
    PhysicsWorld2D::Get().RequestRecheck();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    PhysicsWorld2D::Get().RequestRecheck();
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    Wake();
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    Wake();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    Wake();
}

Vector2 Rigidbody2D::position() const { return Vector2(transform()->position()); }

void Rigidbody2D::SetPosition(Vector2 position) {
    // Depth is kept, since the 2D position carries only x and y.
    const float z = transform()->position().z;
    transform()->SetPosition(Vector3(position.x, position.y, z));
}

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

void Rigidbody2D::SetRotation(float degrees) {
    // Only the shortest difference is applied, as a turn about world Z placed before the current
    // rotation, so any tilt about X or Y is kept. Going from 350 to 10 degrees turns by 20.
    const float turn = Mathf::DeltaAngle(rotation(), degrees);
    transform()->SetRotation(Quaternion::Euler(0, 0, turn) * transform()->rotation());
}

void Rigidbody2D::MovePosition(Vector2 position) {
    hasPendingPosition_ = true;
    pendingPosition_ = position;
    Wake();
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasPendingRotation_ = true;
    pendingRotation_ = degrees;
    Wake();
}

bool Rigidbody2D::IsMovingBody() const {
    return simulated_ && bodyType_ != RigidbodyType2D::Static && isActiveAndEnabled();
}

// Must stay true whenever Step would change the pose, because an idle world gets no frame for a
// body that answers false.
bool Rigidbody2D::WillMove() const {
    if (!IsMovingBody()) return false;
    if (hasPendingPosition_ || hasPendingRotation_) return true;
    if (velocity_ != Vector2::Zero() || angularVelocity_ != 0) return true;
    return bodyType_ == RigidbodyType2D::Dynamic && gravityScale_ != 0 && Physics2D::gravity() != Vector2::Zero();
}

void Rigidbody2D::Step(float dt) {
    if (!IsMovingBody()) return;
    // Gravity is added before the move, so the new velocity already counts in this step. From rest
    // with gravity -10, scale 1 and dt 0.02, velocity becomes -0.2 and the body moves -0.004.
    if (bodyType_ == RigidbodyType2D::Dynamic) velocity_ += Physics2D::gravity() * gravityScale_ * dt;
    // A pending move replaces the velocity's movement for one step only; the velocity itself is
    // kept and acts again in the next step.
    if (hasPendingPosition_) {
        hasPendingPosition_ = false;
        SetPosition(pendingPosition_);
    } else if (velocity_ != Vector2::Zero()) {
        SetPosition(position() + velocity_ * dt);
    }
    if (hasPendingRotation_) {
        hasPendingRotation_ = false;
        SetRotation(pendingRotation_);
    } else if (angularVelocity_ != 0) {
        transform()->SetRotation(Quaternion::Euler(0, 0, angularVelocity_ * dt) * transform()->rotation());
    }
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(this); }

void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get().RemoveBody(this); }

void Rigidbody2D::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("bodyType", bodyType_);
    visitor.Field("simulated", simulated_);
    visitor.Field("gravityScale", gravityScale_);
}

}  // namespace engine
