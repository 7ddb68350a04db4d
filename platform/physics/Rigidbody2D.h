#pragma once
// Rigidbody2D: makes its object (and the colliders on it and below it) a moving body for the trigger
// overlaps. There is no collision response: bodies pass through each other; what they get is trigger
// detection as they move.
//
// - Each fixed step a simulated Dynamic body gains gravity × gravityScale of velocity, then a Dynamic or
//   Kinematic body moves by velocity (and turns by angularVelocity, degrees a second) or, when
//   MovePosition / MoveRotation was called since the last step, jumps to that pose instead. Static
//   bodies never move and count as no body for triggers.
// - The pose is the transform's: moving the transform (dragging) moves the body, and the next step sees it.
// - simulated == false takes the body and its colliders out of physics: no queries, no overlaps.
// - A body that moves keeps the app ticking; a body at rest costs no frames.
#include "platform/engine/Component.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::string_view names[] = {"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D() { OptOutOfFrameCalls(); }

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Making a body Static stops it (velocity and angular velocity become 0).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // The world XY position and the Z rotation (degrees) of the transform.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves / turns the body to this pose during the next fixed step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Simulated, non-static and on an active object: a body that drives trigger overlaps.
    bool IsMovingBody() const;
    // Will change its pose in the next step (velocity, gravity or a pending move).
    bool WillMove() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    // One fixed step of dt seconds.
    void Step(float dt);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    bool hasPendingPosition_ = false;
    Vector2 pendingPosition_;
    bool hasPendingRotation_ = false;
    float pendingRotation_ = 0;
};

}  // namespace engine
