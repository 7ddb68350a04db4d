#include "minigames/RegisterMinigamesComponents.h"

#include "minigames/MicrophoneController.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMinigamesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MicrophoneController>("MicrophoneController");
}
