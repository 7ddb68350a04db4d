/*
 * Fills two registries by string: component types first, then the player methods that take no
 * arguments. The strings stand apart from the C++ identifiers, so renaming a method must leave its
 * string as the scenes spell it.
 */
#include "platform/video/RegisterVideoComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/video/FullScreenMovie.h"
#include "platform/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents() {
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
    ComponentRegistry::Register<FullScreenMovie>("FullScreenMovie");

    MethodRegistry::Register<VideoPlayer>("Play", &VideoPlayer::Play);
    MethodRegistry::Register<VideoPlayer>("Pause", &VideoPlayer::Pause);
    MethodRegistry::Register<VideoPlayer>("Stop", &VideoPlayer::Stop);
    MethodRegistry::Register<VideoPlayer>("Prepare", &VideoPlayer::Prepare);
    MethodRegistry::Register<VideoPlayer>("StepForward", &VideoPlayer::StepForward);
}

}  // namespace engine
