/*
 * Connects the drawing side to the engine's registries: component types are registered under their
 * names, gestures get the screen's size and density, and atlas and image files get loaders.
 * Nothing is stored here. A loader turns a file into an Object, or passes on the error it got.
 */
#include "platform/render/RegisterRenderComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/input/GestureKit.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialImageEffect.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TriangleMeshRenderer.h"
#include "platform/render/Texture.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<SpriteMask>("SpriteMask");
    ComponentRegistry::Register<MaterialImageEffect>("MaterialImageEffect");
    ComponentRegistry::Register<TriangleMeshRenderer>("TriangleMeshRenderer");
    // Both sources are callbacks that read Screen when they are asked, so a later change of size
    // or density needs no second registration.
    GestureKit::SetScreenSizeSource(
        [] { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); });
    GestureKit::SetScreenDpiSource([] { return Screen::dpi(); });

    // Atlases first: Resources tries loaders in registration order.
    using Loaded = Result<std::unique_ptr<Object>>;
    Resources::RegisterLoader({".atlas.json"}, [](const std::filesystem::path& file) -> Loaded {
        auto atlas = SpriteAtlas::FromFile(file);
        if (!atlas.ok()) return Error(atlas.error());
        // The manager gets the bare pointer while the atlas is still owned here. The move below
        // changes the owner, not the object's address, so the pointer stays good.
        SpriteAtlasManager::Register(atlas.value().get());
        return std::unique_ptr<Object>(std::move(atlas.value()));
    });
    Resources::RegisterLoader({".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& file) -> Loaded {
        auto texture = Texture::FromFile(file);
        if (!texture.ok()) return Error(texture.error());
        return std::unique_ptr<Object>(std::move(texture.value()));
    });
}

}  // namespace engine
