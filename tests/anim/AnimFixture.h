#pragma once
// The fixture every anim test starts from: a clean runtime on a virtual clock, this library's types and
// loaders registered, an empty resource cache rooted in a fresh temporary folder, and a receiver
// component whose methods animation events can call by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/SpriteAtlasManager.h"
#include "tests/support/EngineFixture.h"

namespace animtest {

using namespace engine;

// Records the animation events it receives: "Ping", "Step 3", "Say hi".
class Receiver : public ScriptBehaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Step(int foot) { calls.push_back("Step " + std::to_string(foot)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    // Destroys its own object from inside an event.
    void Vanish() { Object::DestroyImmediate(gameObject()); }
};

inline void RegisterReceiver() {
    static const bool registered = MethodRegistry::Register<Receiver>("Ping", &Receiver::Ping) &&
                                   MethodRegistry::Register<Receiver>("Step", &Receiver::Step) &&
                                   MethodRegistry::Register<Receiver>("Say", &Receiver::Say) &&
                                   MethodRegistry::Register<Receiver>("Vanish", &Receiver::Vanish);
    (void)registered;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class AnimFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        RegisterReceiver();
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterAnimComponents();
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
        Application::SetStreamingAssetsPath(temp_.path());
        SceneManager::CreateScene("Main");
        StartClock();
    }

    const std::filesystem::path& Temp() const { return temp_.path(); }
    void WriteResource(const std::string& relative, const std::string& text) const {
        WriteText(temp_.path() / "resources" / relative, text);
    }

private:
    testsupport::TempFolder temp_{"anim-test"};
};

}  // namespace animtest
