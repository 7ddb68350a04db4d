/*
 * Makes the object modifiers and the two interaction gates known by name, so that scenes can
 * create them and wire events to the modifiers' operations. The function first enters the modifier
 * types, then their operations in the same order, and last the gates, which have no operations to
 * add.
 */
#include "page/RegisterObjectModifierComponents.h"

#include "page/AutoInteractionEnabler.h"
#include "page/BoxColliderModifier.h"
#include "page/ComponentStateModifier.h"
#include "page/DisableOnTouch.h"
#include "page/GameObjectModifier.h"
#include "page/InteractableModifier.h"
#include "page/NearestObject.h"
#include "page/ObjectPosition.h"
#include "page/ObjectPuzzleComponentState.h"
#include "page/ObjectRandomPosition.h"
#include "page/ObjectScale.h"
#include "page/PositionModifier.h"
#include "page/PuzzleComponentState.h"
#include "page/SpineColorModifier.h"
#include "platform/serial/ComponentRegistry.h"

// Nothing in this function remembers an earlier call: each line runs again, and repeats are left
// to the registry and to each class's RegisterMethods, such as the run-once static in
// SpineColorModifier.
void RegisterObjectModifierComponents() {
    using engine::ComponentRegistry;
    // Modifiers that scene events call.
    ComponentRegistry::Register<InteractableModifier>("InteractableModifier");
    ComponentRegistry::Register<BoxColliderModifier>("BoxColliderModifier");
    ComponentRegistry::Register<GameObjectModifier>("GameObjectModifier");
    ComponentRegistry::Register<ObjectPosition>("ObjectPosition");
    ComponentRegistry::Register<ObjectScale>("ObjectScale");
    ComponentRegistry::Register<NearestObject>("NearestObject");
    ComponentRegistry::Register<SpineColorModifier>("SpineColorModifier");
    ComponentRegistry::Register<ObjectPuzzleComponentState>("ObjectPuzzleComponentState");
    ComponentRegistry::Register<PuzzleComponentState>("PuzzleComponentState");
    ComponentRegistry::Register<ComponentStateModifier>("ComponentStateModifier");
    ComponentRegistry::Register<ObjectRandomPosition>("ObjectRandomPosition");
    ComponentRegistry::Register<PositionModifier>("PositionModifier");
    // These twelve calls mirror the twelve type entries above one for one. A new modifier needs a
    // line in both lists: without the first its name is not entered as a type, without the second
    // its operations are not added here.
    InteractableModifier::RegisterMethods();
    BoxColliderModifier::RegisterMethods();
    GameObjectModifier::RegisterMethods();
    ObjectPosition::RegisterMethods();
    ObjectScale::RegisterMethods();
    NearestObject::RegisterMethods();
    SpineColorModifier::RegisterMethods();
    ObjectPuzzleComponentState::RegisterMethods();
    PuzzleComponentState::RegisterMethods();
    ComponentStateModifier::RegisterMethods();
    ObjectRandomPosition::RegisterMethods();
    PositionModifier::RegisterMethods();
    // Gates that switch a part's colliders by themselves.
    ComponentRegistry::Register<AutoInteractionEnabler>("AutoInteractionEnabler");
    // The gates act by themselves, so a type entry is enough for them.
    ComponentRegistry::Register<DisableOnTouch>("DisableOnTouch");
}
