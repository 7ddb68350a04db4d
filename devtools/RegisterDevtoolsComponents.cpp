#include "devtools/RegisterDevtoolsComponents.h"

#include "devtools/KitGallery.h"
#include "devtools/PopUpKindPreview.h"
#include "devtools/PopupPreview.h"
#include "devtools/TestContentSwitch.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterDevtoolsComponents() {
    engine::ComponentRegistry::Register<PopupPreview>("PopupPreview");
    engine::ComponentRegistry::Register<PopUpKindPreview>("PopUpKindPreview");
    engine::ComponentRegistry::Register<KitGallery>("KitGallery");
    engine::ComponentRegistry::Register<TestContentSwitch>("TestContentSwitch");
}
