#include "app/PlatformStartup.h"

#include "platform/anim/AnimationBindings.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Debug.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RegisterTextAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlInputBridge.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RegisterUiComponents.h"

namespace app {

namespace {

// Animation clips address UI colours as "Image.color" / "Text.color"; the anim library can't see the UI.
void BindUiColours() {
    for (const char* name : {"Image.color", "RawImage.color", "Text.color", "Graphic.color"}) {
        engine::AnimationBindings::Register(
            name,
            [](engine::GameObject& go) -> std::optional<engine::Color> {
                if (auto* graphic = go.GetComponent<engine::Graphic>()) return graphic->color();
                return std::nullopt;
            },
            [](engine::GameObject& go, engine::Color color) {
                if (auto* graphic = go.GetComponent<engine::Graphic>()) graphic->SetColor(color);
            });
    }
}

}  // namespace

engine::Status PlatformStartup::Start(bool headless) {
    engine::RegisterEngineComponents();
    engine::RegisterRenderComponents();
    engine::RegisterTextAssets();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    BindUiColours();

    // Headless runs are silent and must not depend on a sound card.
    if (headless) engine::AudioDevice::UseNullBackend(true);
    engine::RegisterAudioComponents();

    const int width = engine::Screen::width() > 0 ? engine::Screen::width() : 1280;
    const int height = engine::Screen::height() > 0 ? engine::Screen::height() : 720;
    auto mode = headless ? engine::RenderMode::Headless : engine::RenderMode::Window;
    if (auto started = engine::RenderSystem::Initialize(mode, width, height); !started) {
        return engine::Error("PlatformStartup: the renderer could not start: " + started.error());
    }
    if (!headless) engine::SdlInputBridge::Install();
    if (!engine::AudioDevice::Instance().Open())
        engine::Debug::LogWarning("PlatformStartup: no audio device; the app runs silent");
    return engine::Ok();
}

void PlatformStartup::Stop() {
    engine::SdlInputBridge::Uninstall();
    if (auto* audio = engine::AudioDevice::IfExists()) audio->Shutdown();
    engine::RenderSystem::Shutdown();
}

}  // namespace app
