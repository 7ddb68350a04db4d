#include "devtools/DebugGameobjectEnabler.h"

#include <filesystem>
#include <string>

#include "menu/ScreenManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "story/InGameScreen.h"

namespace {

// A shipped template, when the build has one (a build without it is not an error here).
engine::GameObject* PlaceShipped(const char* path) {
    const auto file = engine::Application::StreamingAssetsPath() / "resources" / (std::string(path) + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    engine::GameObject* templ = engine::Resources::Load<engine::GameObject>(path);
    return templ ? engine::Instantiate(templ) : nullptr;
}

}  // namespace

void DebugGameobjectEnabler::Awake() {
    if (!ScreenManager::Instance()) {
        engine::GameObject* ui = PlaceShipped(kInGameUiResource);
        engine::Debug::LogFormat("DebugGameobjectEnabler: the scene runs on its own; {}",
                                 ui ? "the in-game interface is placed" : "this build has no in-game interface");
        if (InGameScreen* screen = ui ? ui->GetComponent<InGameScreen>() : nullptr) screen->ShowButtonForDev();
    }
    if (engine::FindObjectOfType<engine::EventSystem>()) return;
    engine::GameObject* spare = PlaceShipped(kSpareEventSystemResource);
    if (!spare) {
        spare = engine::GameObject::CreateInScene(kSpareEventSystemResource, gameObject()->scene());
        spare->AddComponent<engine::EventSystem>();
        spare->AddComponent<engine::StandaloneInputModule>();
    }
    if (!engine::FindObjectOfType<engine::AudioListener>()) spare->AddComponent<engine::AudioListener>();
}

void DebugGameobjectEnabler::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ShowScreenInfo", ShowScreenInfo);
    visitor.Field("gameobjects", gameobjects);
}
