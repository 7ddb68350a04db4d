/*
 * Runs the puzzle, object modifier and drag registrations one after another, keeping no state
 * itself.
 */
#include "page/RegisterPageComponents.h"

#include "page/RegisterDragComponents.h"
#include "page/RegisterObjectModifierComponents.h"
#include "page/RegisterPuzzleComponents.h"

void RegisterPageComponents() {
    RegisterPuzzleComponents();
    RegisterObjectModifierComponents();
    RegisterDragComponents();
}
