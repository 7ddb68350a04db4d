#include "page/RegisterPageComponents.h"

#include "page/RegisterObjectModifierComponents.h"
#include "page/RegisterPuzzleComponents.h"
#include "page/RegisterTouchEffectComponents.h"

void RegisterPageComponents() {
    RegisterPuzzleComponents();
    RegisterObjectModifierComponents();
    RegisterTouchEffectComponents();
}
