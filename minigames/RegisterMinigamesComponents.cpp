#include "minigames/RegisterMinigamesComponents.h"

#include "minigames/MainUI.h"
#include "minigames/MicPermissionWindow.h"
#include "minigames/MicrophoneController.h"
#include "minigames/RecordingUI.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMinigamesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MicrophoneController>("MicrophoneController");
    ComponentRegistry::Register<QX::WordFun::WordFunController>("WordFunController");
    ComponentRegistry::Register<QX::WordFun::WordFunData>("WordFunData");
    ComponentRegistry::Register<QX::WordFun::MainUI>("WordFunMainUI");
    ComponentRegistry::Register<QX::WordFun::MicPermissionWindow>("MicPermissionWindow");
    ComponentRegistry::Register<QX::WordFun::RecordingUI>("RecordingUI");
}
