#pragma once
// The fixture every render test starts from: a clean runtime on a virtual clock, render types registered,
// screen and sorting layers at their defaults, an empty resource cache rooted in a fresh temporary folder,
// and helpers to make solid textures and read colours back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/Texture.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

using namespace engine;

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

// Colours compared channel by channel within a small tolerance (blending rounds differently per driver).
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The picture in an image file, or an error.
inline Result<std::unique_ptr<Texture>> DecodeFile(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes.ok()) return Error(bytes.error());
    return Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.value().data()), bytes.value().size()));
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    WriteBytes(file, std::string(bytes.begin(), bytes.end()));
}

class RenderFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        EngineFixture::SetUp();
        RegisterRenderComponents();
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
        Application::SetStreamingAssetsPath(temp_.path());
        SceneManager::CreateScene("Main");
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        RenderSystem::ClearPasses();
        EngineFixture::TearDown();
    }

    const std::filesystem::path& Temp() const { return temp_.path(); }

    // A texture of one colour, owned by Assets.
    static Texture* Solid(int width, int height, Color32 color) {
        Texture* texture = Texture::Create(width, height);
        texture->Fill(Color(color));
        texture->Apply();
        return texture;
    }

    // A camera tagged MainCamera at the origin looking along +z, black background.
    static Camera* MakeCamera(float orthographicSize) {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(orthographicSize);
        camera->SetBackgroundColor(Color::Black());
        return camera;
    }

private:
    testsupport::TempFolder temp_{"render-test"};
};

}  // namespace rendertest
