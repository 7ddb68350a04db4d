#pragma once
// Registers the 2D physics component types (BoxCollider2D, CircleCollider2D, PolygonCollider2D,
// Rigidbody2D) with the ComponentRegistry and puts the physics world in the frame loop. The app calls it
// once at start-up, tests in SetUp; calling it again is harmless.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
