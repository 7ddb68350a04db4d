/*
 * Ties each developer component class to the text name under which the component registry knows
 * it. The one function is a flat list of registrations, and it has to run before anything looks up
 * these names.
 */
#include "devtools/RegisterDevtoolsComponents.h"

#include "devtools/AllInOneCheats.h"
#include "devtools/CheatEnterTextCanvas.h"
#include "devtools/BatchCreateUsers.h"
#include "devtools/ChangeSceneSlider.h"
#include "devtools/CheatUnlocker.h"
#include "devtools/DebugGameobjectEnabler.h"
#include "devtools/DebugJumpToScene.h"
#include "devtools/DebugManager.h"
#include "devtools/DevMenu.h"
#include "devtools/GetAllObjectsScript.h"
#include "devtools/MPDebug.h"
#include "devtools/KitGallery.h"
#include "devtools/PopUpKindPreview.h"
#include "devtools/PopupPreview.h"
#include "devtools/TestContentSwitch.h"
#include "platform/serial/ComponentRegistry.h"

// A new component needs its include above and a line here. The names are plain strings that the
// compiler can't compare with the class, so renaming a class leaves its name unchanged and a typo
// still builds. Spellings vary between entries: Popup in one, PopUp in the next, Gameobject with a
// small o.
void RegisterDevtoolsComponents() {
    engine::ComponentRegistry::Register<PopupPreview>("PopupPreview");
    engine::ComponentRegistry::Register<PopUpKindPreview>("PopUpKindPreview");
    engine::ComponentRegistry::Register<KitGallery>("KitGallery");
    engine::ComponentRegistry::Register<TestContentSwitch>("TestContentSwitch");
    engine::ComponentRegistry::Register<AllInOneCheats>("AllInOneCheats");
    engine::ComponentRegistry::Register<CheatUnlocker>("CheatUnlocker");
    engine::ComponentRegistry::Register<CheatEnterTextCanvas>("CheatEnterTextCanvas");
    engine::ComponentRegistry::Register<DevMenu>("DevMenu");
    engine::ComponentRegistry::Register<DebugManager>("DebugManager");
    engine::ComponentRegistry::Register<ChangeSceneSlider>("ChangeSceneSlider");
    engine::ComponentRegistry::Register<DebugGameobjectEnabler>("DebugGameobjectEnabler");
    engine::ComponentRegistry::Register<MPDebug>("MPDebug");
    engine::ComponentRegistry::Register<GetAllObjectsScript>("GetAllObjectsScript");
    engine::ComponentRegistry::Register<DebugJumpToScene>("DebugJumpToScene");
    engine::ComponentRegistry::Register<BatchCreateUsers>("BatchCreateUsers");
}
