/*
 * Switches a set of page objects on or off; DisableAll, EnableAll and the wake-up share
 * SetAllActive, which picks the targets anew on each call, so objects added below since the last
 * call are included.
 */
#include "page/GameObjectModifier.h"

#include "framework/GameObjectExtensionMethod.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

void GameObjectModifier::Awake() {
    if (DisableOnStart) DisableAll();
}

void GameObjectModifier::SetAllActive(bool active) {
    // The targets go into a list of Refs before the first switch, since switching one object can
    // run code that changes the tree or destroys another; one that is gone by its turn is skipped.
    std::vector<engine::Ref<engine::GameObject>> targets;
    if (ManuallyAddedObjects) {
        for (const auto& listed : objectsTransform)
            if (engine::Transform* target = listed.Get()) targets.emplace_back(target->gameObject());
    } else {
        for (engine::Transform* below :
             GameObjectExtensionMethod::GetComponentsInChildrenWithoutParent<engine::Transform>(gameObject()))
            targets.emplace_back(below->gameObject());
    }
    for (const auto& target : targets)
        if (engine::GameObject* object = target.Get()) object->SetActive(active);
}

void GameObjectModifier::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("DisableOnStart", DisableOnStart);
    visitor.Field("ManuallyAddedObjects", ManuallyAddedObjects);
    visitor.Field("objectsTransform", objectsTransform);
}

void GameObjectModifier::RegisterMethods() {
    using engine::MethodRegistry;
    // The static local makes repeated calls register the names once.
    static const bool registered =
        MethodRegistry::Register<GameObjectModifier>("DisableAll", &GameObjectModifier::DisableAll) &&
        MethodRegistry::Register<GameObjectModifier>("EnableAll", &GameObjectModifier::EnableAll);
    (void)registered;
}
