#include "app/PlatformStartup.h"

#include "platform/anim/AnimationBindings.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/book/RegisterBookComponents.h"
#include "platform/jigsaw/RegisterJigsawComponents.h"
#include "platform/engine/Debug.h"
#include "platform/net/NetworkThread.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RegisterTextAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlInputBridge.h"
#include "platform/services/ScreenAutoRotation.h"
#include "platform/serial/ComponentRegistry.h"
#include <SDL.h>

#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/services/RegisterServicesComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RegisterUiEffects.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/video/RegisterVideoComponents.h"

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

engine::Event<bool>::Token textInputToken = 0;

}  // namespace

engine::Status PlatformStartup::Start(bool headless) {
    engine::RegisterEngineComponents();
    engine::RegisterRenderComponents();
    engine::RegisterTextAssets();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    engine::RegisterUiControls();
    engine::RegisterUiEffects();
    engine::RegisterServicesComponents();
    engine::RegisterAnimComponents();
    BindUiColours();

    // Headless runs are silent and must not depend on a sound card.
    if (headless) engine::AudioDevice::UseNullBackend(true);
    engine::RegisterAudioComponents();
    engine::RegisterVideoComponents();
    engine::RegisterTasksComponents();
    engine::RegisterBookComponents();
    engine::RegisterJigsawComponents();
    engine::RegisterTweenComponents();

    const int width = engine::Screen::width() > 0 ? engine::Screen::width() : 1280;
    const int height = engine::Screen::height() > 0 ? engine::Screen::height() : 720;
    auto mode = headless ? engine::RenderMode::Headless : engine::RenderMode::Window;
    if (auto started = engine::RenderSystem::Initialize(mode, width, height); !started) {
        return engine::Error("PlatformStartup: the renderer could not start: " + started.error());
    }
    engine::ScreenAutoRotation::Install();
    if (!headless) {
        engine::SdlInputBridge::Install();
        // The on-screen keyboard (and desktop text events) only while a text field has focus.
        SDL_StopTextInput();
        textInputToken = engine::InputField::anyFocusedChanged.Add(
            [](bool focused) { focused ? SDL_StartTextInput() : SDL_StopTextInput(); });
    }
    // Opening now keeps the first sound from opening the device mid-frame; without a sound card (or
    // headless) it plays silently and says so itself.
    engine::AudioDevice::Instance().Open();
    return engine::Ok();
}

void PlatformStartup::Stop() {
    // Transfers end before the services their results would reach.
    if (engine::NetworkThread::Get().IsRunning()) engine::NetworkThread::Get().Shutdown();
    engine::SdlInputBridge::Uninstall();
    if (textInputToken) engine::InputField::anyFocusedChanged.Remove(std::exchange(textInputToken, 0));
    if (auto* audio = engine::AudioDevice::IfExists()) audio->Shutdown();
    engine::RenderSystem::Shutdown();
}

}  // namespace app
