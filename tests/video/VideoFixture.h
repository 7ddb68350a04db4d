#pragma once
// The fixture of the video tests: a clean runtime on a virtual clock (so players run in the stepped
// clock mode), the video library registered, and a fresh temporary folder where ffmpeg makes small clips
// at test time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/video/RegisterVideoComponents.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace videotest {

using namespace engine;

class VideoFixture : public testsupport::EngineFixture {
protected:
    static constexpr int kFps = 30;
    static constexpr double kFrame = 1.0 / kFps;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterVideoComponents();
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
        StartClock();
    }

    // A 160x90 H.264 clip of `seconds` at 30 fps (a test pattern and a tone), keyframes every half second.
    std::filesystem::path MakeClip(const std::string& name, double seconds) const {
        const std::filesystem::path file = temp_.path() / name;
        const std::string command = fmt::format(
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=160x90:rate={0}:duration={1} "
            "-f lavfi -i sine=frequency=440:duration={1} -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 15 "
            "-c:a aac -b:a 32k -shortest -movflags +faststart '{2}'",
            kFps, seconds, file.string());
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }

    // A file with an .mp4 name that is not a video.
    std::filesystem::path MakeBrokenFile(const std::string& name) const {
        const std::filesystem::path file = temp_.path() / name;
        FILE* out = std::fopen(file.c_str(), "wb");
        if (out) {
            std::fputs("this is not a movie, only some text pretending to be one\n", out);
            std::fclose(out);
        }
        return file;
    }

    // A player for url on a new active object, waiting to be told.
    static VideoPlayer* Player(const std::string& url, const std::string& objectName = "Screen") {
        GameObject* go = GameObject::Create(objectName);
        auto* player = go->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetUrl(url);
        return player;
    }

    const std::filesystem::path& Temp() const { return temp_.path(); }

private:
    testsupport::TempFolder temp_{"video-test"};
};

// Counts a player's events.
struct VideoEvents {
    int prepared = 0;
    int started = 0;
    int ended = 0;
    int errors = 0;
    std::string lastError;

    explicit VideoEvents(VideoPlayer* player) {
        player->prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
        player->started.Add([this](VideoPlayer*) { ++started; });
        player->loopPointReached.Add([this](VideoPlayer*) { ++ended; });
        player->errorReceived.Add([this](VideoPlayer*, const std::string& message) {
            ++errors;
            lastError = message;
        });
    }
};

}  // namespace videotest
