/*
 * The first instance constructed registers Open by name; each later call has the factory build
 * whatever `kind` then holds.
 */
#include "devtools/PopUpKindPreview.h"

#include "framework/PopUpManagerScript.h"
#include "platform/engine/MethodRegistry.h"

PopUpKindPreview::PopUpKindPreview() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<PopUpKindPreview>("Open", &PopUpKindPreview::Open);
    (void)registered;
}

void PopUpKindPreview::Open() { PopUpManagerScript::MakePopUp(kind); }
