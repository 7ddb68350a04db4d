// Where a response goes: a file replaced atomically (never a partial target), a texture, an audio clip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Debug.h"
#include "platform/net/DownloadHandlerAudioClip.h"
#include "platform/net/DownloadHandlerFile.h"
#include "platform/net/DownloadHandlerTexture.h"
#include "platform/render/Texture.h"
#include "tests/net/NetFixture.h"

namespace nettest {
namespace {

// Byte i is (i * 7919 + 13) mod 256, so the data starts 13, 252, 235 and the same size gives the
// same bytes on every run. The multiplier is odd, so each run of 256 bytes holds every value once,
// zero included, which would expose code that treats the body as a C string. The pattern repeats
// after 256 bytes, so length checks matter beside content checks.
std::string Blob(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) & 0xFF);
    return bytes;
}

class DownloadHandlerTest : public NetFixture {
protected:
    // Routes are registered before StartServer, and their handlers read the fixture's members when
    // a request arrives. A test can therefore fill png_ or wav_ after this has run, as long as it
    // does so before sending the request.
    void SetUp() override {
        NetFixture::SetUp();
        AudioDevice::UseNullBackend(true);
        blob_ = Blob(300 * 1024);
        auto& s = server();
        s.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(blob_, "application/octet-stream");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        // Sends half the body, then waits until the test lets it go.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until the declared length has been sent. With 307200
            // bytes, the call at offset 0 writes 153600 and returns; the next call comes with
            // offset 153600, blocks on the gate, then writes the remaining 153600. The full length
            // is announced up front, so the client can work out its progress while the body is
            // stalled.
            res.set_content_provider(blob_.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(blob_.data(), blob_.size() / 2);
                                             return true;
                                         }
                                         gate().Wait();
                                         sink.write(blob_.data() + offset, blob_.size() - offset);
                                         return true;
                                     });
        });
        s.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(png_.begin(), png_.end()), "image/png");
        });
        s.Get("/sound.wav", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(wav_.begin(), wav_.end()), "audio/wav");
        });
        // The status and the content type look like a good image, so a failure on this route has
        // to come from decoding the body.
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not an image", "image/png");
        });
        StartServer();
    }

    // Builds the request without sending it, so a test can either pass it to Run or send it and
    // step by hand. The handler set here is a DownloadHandlerFile, which is what makes the
    // static_cast in the stalled tests valid.
    std::shared_ptr<WebRequest> Download(const std::string& path, const std::filesystem::path& target) {
        auto request = WebRequest::Get(Url(path));
        request->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target));
        return request;
    }

    // Handlers read these three buffers while serving, so they must not change while a request is
    // in flight.
    std::string blob_;
    std::vector<std::uint8_t> png_;
    std::vector<std::uint8_t> wav_;
};

TEST_F(DownloadHandlerTest, FileDownloadWritesTheWholeBodyAndLeavesNoTemporary) {
    // The test never creates the "books" folder, so the download has to succeed without the caller
    // preparing it.
    const auto target = Temp() / "books" / "book1.bin";
    auto request = Run(Download("/blob", target));
    ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(ReadFile(target), blob_);
    EXPECT_EQ(request->downloadedBytes(), blob_.size());
    EXPECT_EQ(request->downloadHandler()->text(), "") << "the content is in the file";
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"book1.bin"});

    // Replacing an existing file, and an empty body making an empty file.
    auto empty = Run(Download("/empty", target));
    ASSERT_EQ(empty->result(), WebRequest::Result::Success);
    // Checked apart from the content, so that a missing file cannot pass for an empty one.
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(ReadFile(target), "");
}

TEST_F(DownloadHandlerTest, FailedOrAbortedDownloadLeavesNoTarget) {
    Debug::ScopedCapture capture;
    const auto target = Temp() / "book.bin";
    auto missing = Run(Download("/missing", target));
    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->downloadHandler()->text(), "no such file") << "the error body stays readable";
    EXPECT_FALSE(std::filesystem::exists(target));

    auto aborted = Download("/stall", target);
    aborted->SendWebRequest();
    // Half the body is in the temporary file when the abort comes.
    auto* handler = static_cast<DownloadHandlerFile*>(aborted->downloadHandler());
    // Without this wait the abort could come before anything was written, and the cleanup would go
    // untested. The closed gate keeps the download from finishing first.
    ASSERT_TRUE(StepUntil([&] { return handler->writtenBytes() > 0; }));
    aborted->Abort();
    // The transfer may still be winding down when Abort returns, so the folder is checked once
    // everything has ended.
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_TRUE(TempFiles().empty()) << "neither the target nor a temporary file is left";

    // An old file survives a failed replacement untouched.
    WriteFile(target, "old content");
    Run(Download("/missing", target));
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"book.bin"});
}

TEST_F(DownloadHandlerTest, ProgressIsReportedOnTheMainThreadWhileInFlight) {
    auto request = WebRequest::Get(Url("/stall"));
    auto op = request->SendWebRequest();
    // The gate is still shut, so at most 153600 of 307200 bytes can have arrived. Progress stays
    // at or below 0.5, and the checks up to the opening of the gate cannot race with completion.
    ASSERT_TRUE(StepUntil([&] { return request->downloadProgress() > 0.0f; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(request->downloadProgress(), 1.0f);
    EXPECT_GT(request->downloadedBytes(), 0u);
    EXPECT_LT(request->downloadedBytes(), blob_.size());
    EXPECT_FLOAT_EQ(op->progress(), request->downloadProgress());
    EXPECT_EQ(request->downloadHandler()->text(), "") << "the body is readable once done";
    gate().Open();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->downloadHandler()->text(), blob_);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(DownloadHandlerTest, DestroyedRequestRemovesItsTemporaryFile) {
    const auto target = Temp() / "book.bin";
    {
        // Leaving this block drops the test's reference with the transfer half done and no call to
        // Abort, so the cleanup must follow from destruction alone. The raw handler pointer must
        // not be used past that point.
        auto request = Download("/stall", target);
        request->SendWebRequest();
        auto* handler = static_cast<DownloadHandlerFile*>(request->downloadHandler());
        ASSERT_TRUE(StepUntil([&] { return handler->writtenBytes() > 0; }));
    }
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(DownloadHandlerTest, UnwritableTargetIsADataProcessingError) {
    // A regular file stands where the target's parent folder should be, so the path cannot be
    // created whatever the permissions. The server answers normally, which makes this a processing
    // error and not a protocol error.
    WriteFile(Temp() / "occupied", "a file where a folder should be");
    Debug::ScopedCapture capture;
    auto request = Run(Download("/blob", Temp() / "occupied" / "book.bin"));
    EXPECT_EQ(request->result(), WebRequest::Result::DataProcessingError);
    EXPECT_NE(request->error().find("book.bin"), std::string::npos) << request->error();
}

TEST_F(DownloadHandlerTest, TextureDownloadDecodesTheImage) {
    Texture source(3, 2);
    // The marked pixels sit in opposite corners, so an image flipped on either axis fails the
    // checks. Red and blue would reveal swapped channels, and alpha 128 a lost or premultiplied
    // alpha. PNG is lossless, so the colours are compared exactly.
    source.SetPixel(0, 0, Color32{255, 0, 0, 255});
    source.SetPixel(2, 1, Color32{0, 0, 255, 128});
    png_ = source.EncodeToPNG();
    ASSERT_FALSE(png_.empty());

    auto request = Run(WebRequest::GetTexture(Url("/image.png")));
    ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    Texture* texture = DownloadHandlerTexture::GetContent(request);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(2, 1), (Color32{0, 0, 255, 128}));
    EXPECT_TRUE(Assets::Owns(texture));
    EXPECT_EQ(DownloadHandlerTexture::GetContent(request), texture) << "one texture per request";

    Debug::ScopedCapture capture;
    auto garbage = Run(WebRequest::GetTexture(Url("/garbage")));
    EXPECT_EQ(garbage->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(DownloadHandlerTexture::GetContent(garbage), nullptr);
}

TEST_F(DownloadHandlerTest, AudioClipDownloadDecodesTheWav) {
    AudioClip* source = AudioClip::Create("tone", 200, 1, 8000);
    ASSERT_NE(source, nullptr);
    std::vector<float> samples(200);
    // The amplitude of 0.5 stays well inside the range of -1 to 1, so encoding does not clip.
    for (int i = 0; i < 200; ++i) samples[i] = 0.5f * std::sin(i * 0.3f);
    source->SetData(samples, 0);
    wav_ = WavFile::Encode(*source);

    auto request = Run(WebRequest::GetAudioClip(Url("/sound.wav"), AudioType::WAV));
    ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    AudioClip* clip = DownloadHandlerAudioClip::GetContent(request);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 200);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    // The tolerance is one step of a 16-bit sample, about 0.00003, plus a little for float
    // rounding. Sample 10 is 0.5 * sin(3), about 0.0706, far larger than that, so silence would
    // fail.
    EXPECT_NEAR(clip->data()[10], samples[10], 1.0 / 32767 + 1e-6);

    Debug::ScopedCapture capture;
    auto garbage = Run(WebRequest::GetAudioClip(Url("/garbage")));
    EXPECT_EQ(garbage->result(), WebRequest::Result::DataProcessingError);
}

}  // namespace
}  // namespace nettest
