/*
 * Ties each 2D physics component type to its name in the registry and brings the physics world
 * into being.
 */
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/serial/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    // Called for its side effect: the first call creates the world and adds it to the runtime.
    PhysicsWorld2D::Get();
}

}  // namespace engine
