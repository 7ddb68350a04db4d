#pragma once
// The fixture every anim test starts from: a clean runtime on a virtual clock, this library's types and
// loaders registered, an empty resource cache rooted in a fresh temporary folder, and a receiver
// component whose methods animation events can call by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/serial/Resources.h"

namespace animtest {

using namespace engine;

// Records the animation events it receives: "Ping", "Step 3", "Say hi".
class Receiver : public MonoBehaviour {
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

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReceiver();
        SetActiveClock(&clock_);
        Time::Reset();
        ResetAll();
        RegisterRenderComponents();
        RegisterAnimComponents();
        std::string pattern = (std::filesystem::temp_directory_path() / "anim-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Application::SetStreamingAssetsPath(temp_);
        SceneManager::CreateScene("Main");
        // The first frame after Time::Reset has no delta; run it so every test's frames count.
        Frames(1);
    }
    void TearDown() override {
        ResetAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
    static void ResetAll() {
        Runtime::Get().Reset();
        Resources::ClearCache();
        Resources::ClearLoaders();
        SpriteAtlasManager::Reset();
        Application::ResetForTests();
        Time::SetTimeScale(1.0f);
    }

    // Frames of 1/60 s; seconds are rounded up to whole frames.
    static void Frames(int n) { Runtime::Get().StepFrames(n); }
    static void Seconds(double s) { Runtime::Get().StepFor(s); }
    static bool Idle() { return std::isinf(Runtime::Get().SecondsUntilDue()); }

    const std::filesystem::path& Temp() const { return temp_; }
    void WriteResource(const std::string& relative, const std::string& text) const {
        WriteText(temp_ / "resources" / relative, text);
    }

private:
    VirtualClock clock_;
    std::filesystem::path temp_;
};

}  // namespace animtest
