/*
 * Gives zones their shared parts: a list of registered puzzles, a default shape test that contains
 * no point, and the broadcast of a pointer state to the effects beside the zone.
 */
#include "page/TriggerZoneBase.h"

#include <exception>

#include <fmt/format.h>

#include "page/ITriggerEffect.h"
#include "page/PuzzleBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

bool TriggerZoneBase::IsPointInsideCollider(engine::Vector3 /*point*/) { return false; }

void TriggerZoneBase::Init(PuzzleBase* puzzleBase) { puzzleBases.emplace_back(puzzleBase); }

void TriggerZoneBase::CallAnyITrigger(PointerState state) {
    for (ITriggerEffect* effect : gameObject()->GetComponents<ITriggerEffect>()) {
        try {
            effect->Execute(state);
        } catch (const std::exception& e) {
            // The state's numeric value indexes the name table, so the table's order must follow
            // the enum's values.
            engine::Debug::LogError(fmt::format("TriggerZoneBase {}: an effect failed on {}: {}", gameObject()->Path(),
                                                engine::EnumNames<PointerState>::names[static_cast<int>(state)],
                                                e.what()));
        }
    }
}
