#include "page/ComponentStateModifier.h"

#include "page/PuzzleComponentStateType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

void ComponentStateModifier::Awake() {
    if (EnableCache) componentsCache = LookUp();
}

namespace {

// The states on object and on every object below it that is active itself, depth first. NOTE: not the
// look-up of objects active in the hierarchy: while the modifier wakes, the objects below it are not awake
// yet and read as inactive.
void CollectStates(const engine::GameObject* object, std::vector<engine::Ref<PuzzleComponentStateType>>& found) {
    for (PuzzleComponentStateType* state : object->GetComponents<PuzzleComponentStateType>()) found.emplace_back(state);
    for (const engine::Transform* child : object->transform()->Children())
        if (child->gameObject()->activeSelf()) CollectStates(child->gameObject(), found);
}

}  // namespace

std::vector<engine::Ref<PuzzleComponentStateType>> ComponentStateModifier::LookUp() const {
    std::vector<engine::Ref<PuzzleComponentStateType>> found;
    CollectStates(gameObject(), found);
    return found;
}

void ComponentStateModifier::ApplyAll(bool before) {
    const std::vector<engine::Ref<PuzzleComponentStateType>> states = EnableCache ? componentsCache : LookUp();
    SwitchStates(states, before);
}

void ComponentStateModifier::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("EnableCache", EnableCache);
}

void ComponentStateModifier::RegisterMethods() {
    using engine::MethodRegistry;
    using M = ComponentStateModifier;
    static const bool registered = MethodRegistry::Register<M>("ApplyAll_ActionBefore", &M::ApplyAll_ActionBefore) &&
                                   MethodRegistry::Register<M>("ApplyAll_ActionAfter", &M::ApplyAll_ActionAfter);
    (void)registered;
}
