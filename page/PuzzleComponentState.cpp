/*
 * Gathers the state components of the target's object and hands them to SwitchStates, catching
 * whatever one of them throws so that the scene event that made the call goes on.
 */
#include "page/PuzzleComponentState.h"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "page/PuzzleComponentStateType.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

void PuzzleComponentState::Apply(engine::Transform* obj, bool before) {
    if (!obj) return;
    // Refs rather than raw pointers, because switching one state may destroy another in the list;
    // SwitchStates then skips it.
    std::vector<engine::Ref<PuzzleComponentStateType>> states;
    for (PuzzleComponentStateType* state : obj->GetComponents<PuzzleComponentStateType>()) states.emplace_back(state);
    // Read before switching, since a state may destroy obj and the error lines below still need
    // its path.
    const std::string path = obj->gameObject()->Path();
    // The guard surrounds the whole pass, not each state, which is why the first failure ends it.
    try {
        SwitchStates(states, before);
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("PuzzleComponentState: {} of {} failed: {}",
                                            before ? "Action_Before" : "Action_After", path, error.what()));
    } catch (...) {
        engine::Debug::LogError(
            fmt::format("PuzzleComponentState: {} of {} failed", before ? "Action_Before" : "Action_After", path));
    }
}

void PuzzleComponentState::RegisterMethods() {
    using engine::MethodRegistry;
    using S = PuzzleComponentState;
    static const bool registered = MethodRegistry::Register<S>("Action_Before", &S::Action_Before) &&
                                   MethodRegistry::Register<S>("Action_After", &S::Action_After);
    (void)registered;
}
