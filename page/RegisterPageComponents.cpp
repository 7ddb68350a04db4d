#include "page/RegisterPageComponents.h"

#include "page/RegisterObjectModifierComponents.h"

void RegisterPageComponents() { RegisterObjectModifierComponents(); }
