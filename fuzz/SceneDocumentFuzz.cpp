// Scene and template documents, as a downloaded bundle may hold them: the text goes through the file
// reader's parse and then builds a scene (objects woken) or a template (never woken) from the platform's
// own component types. Any document is built or refused with a message, and the runtime's reset removes
// whatever it built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSeeds.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/store/JsonText.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        engine::RegisterUiControls();
        engine::RegisterAnimComponents();
        return true;
    }();
    (void)registered;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = engine::JsonText::Parse(text);
    if (!document) return 0;
    if (document->is_object() && document->contains("template")) {
        (void)engine::SceneDocument::LoadTemplate(*document, "fuzz template");
    } else {
        engine::Scene scene = engine::SceneManager::CreateScene("Fuzz");
        (void)engine::SceneDocument::LoadIntoScene(*document, scene, "fuzz.json");
    }
    engine::Runtime::Get().Reset();
    return 0;
}
