#include "page/RegisterPageComponents.h"

#include "page/RegisterDragComponents.h"
#include "page/RegisterObjectModifierComponents.h"
#include "page/RegisterPuzzleComponents.h"
#include "page/RegisterTouchEffectComponents.h"

void RegisterPageComponents() {
    RegisterPuzzleComponents();
    RegisterObjectModifierComponents();
    RegisterDragComponents();
    RegisterTouchEffectComponents();
}
