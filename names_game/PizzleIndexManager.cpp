/*
 * Passes the slot's piece index to the field visitor, after the fields of the base script.
 */
#include "names_game/PizzleIndexManager.h"

#include "platform/store/FieldVisitor.h"

namespace ZQD::NamesOfAllah {

void PizzleIndexManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("index", index);
}

}  // namespace ZQD::NamesOfAllah
