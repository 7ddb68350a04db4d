#include "media/RegisterMediaComponents.h"

#include "media/AudioControllerClass.h"
#include "media/VideoDownloader.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMediaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AudioControllerClass>("AudioControllerClass");
    ComponentRegistry::Register<VideoDownloader>("VideoDownloader");
}
