#pragma once
// The fixture of the framework tests that run managers: the engine on a virtual clock, a fresh app data
// folder and shipped-assets folder per test, and every static the managers keep put back before and
// after each test. Web requests run for real (loopback or file://); StepUntil steps frames until a
// condition holds and fails the test after a few seconds of wall time (a hang guard, not a timing test).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "backend/AnalyticsMaster.h"
#include "backend/LoginManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "framework/Initializor.h"
#include "framework/InternetChecker.h"
#include "framework/PopupManager.h"
#include "framework/QXManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/render/Screen.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/CrashReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace frameworktest {

class FrameworkFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(AssetsFolder());
        engine::Application::SetPersistentDataPath(DataFolder());
        engine::Application::SetStreamingAssetsPath(AssetsFolder());
        engine::MainThreadDispatcher::Install();
        StartClock();
    }
    void TearDown() override {
        engine::NetworkThread::Get().Shutdown();
        EngineFixture::TearDown();
    }

    std::filesystem::path DataFolder() const { return folder_.path() / "data"; }
    std::filesystem::path AssetsFolder() const { return folder_.path() / "assets"; }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Until every transfer has ended and its result has reached the main thread, plus one frame for the
    // routines waiting on it.
    static bool StepUntilQuiet() {
        const bool quiet = StepUntil([] {
            return engine::NetworkThread::Get().ActiveCount() == 0 && engine::MainThreadDispatcher::PendingCount() == 0;
        });
        Frames(1);
        return quiet;
    }

private:
    testsupport::TempFolder folder_{"framework-test"};
};

}  // namespace frameworktest
