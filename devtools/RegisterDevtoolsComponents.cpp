#include "devtools/RegisterDevtoolsComponents.h"

#include "devtools/AllInOneCheats.h"
#include "devtools/CheatEnterTextCanvas.h"
#include "devtools/CheatUnlocker.h"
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
    engine::ComponentRegistry::Register<AllInOneCheats>("AllInOneCheats");
    engine::ComponentRegistry::Register<CheatUnlocker>("CheatUnlocker");
    engine::ComponentRegistry::Register<CheatEnterTextCanvas>("CheatEnterTextCanvas");
}
