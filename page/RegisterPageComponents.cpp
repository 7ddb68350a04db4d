#include "page/RegisterPageComponents.h"

#include "page/RegisterPuzzleComponents.h"

void RegisterPageComponents() { RegisterPuzzleComponents(); }
