/*
 * Forwards button presses to the static audio bridge and turns its answers and events into lines
 * of text. Calls go down by registered name; events come back through five handlers that Start
 * binds and OnDestroy removes, and both directions report through Log. The three Play methods only
 * report a source and do not reach the bridge. The bridge is called through static functions, so
 * pausing or destroying it here affects its other users too.
 */
#include "devtools/QXBackgroundAudioSample.h"

#include <charconv>

#include "catalog/DownloadItemId.h"
#include "media/QXBackgroundAudio.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// Identifies this panel's handlers together with the owner pointer; binding and removal must pass
// the same value.
constexpr std::uintptr_t kSampleTag = 3052;
}

QXBackgroundAudioSample::QXBackgroundAudioSample() {
    OptOutOfFrameCalls();
    using S = QXBackgroundAudioSample;
    // Runs once, for the first panel constructed. The && chain stops at the first Register that
    // returns false, leaving the names after it unregistered.
    static const bool registered =
        engine::MethodRegistry::Register<S>("PlayRemote", &S::PlayRemote) &&
        engine::MethodRegistry::Register<S>("PlayStreamingAssetsFile", &S::PlayStreamingAssetsFile) &&
        engine::MethodRegistry::Register<S>("PlayPersistentFile", &S::PlayPersistentFile) &&
        engine::MethodRegistry::Register<S>("SetVolume", &S::SetVolume) &&
        engine::MethodRegistry::Register<S>("Resume", &S::Resume) &&
        engine::MethodRegistry::Register<S>("Pause", &S::Pause) &&
        engine::MethodRegistry::Register<S>("Reset", &S::Reset) &&
        engine::MethodRegistry::Register<S>("GetDuration", &S::GetDuration) &&
        engine::MethodRegistry::Register<S>("GetCurrentPosition", &S::GetCurrentPosition) &&
        engine::MethodRegistry::Register<S>("CheckIfPlaying", &S::CheckIfPlaying) &&
        engine::MethodRegistry::Register<S>("SeekTo", &S::SeekTo) &&
        engine::MethodRegistry::Register<S>("Destroy", &S::DestroyBridge) &&
        engine::MethodRegistry::Register<S>("Initialize", &S::Initialize);
    (void)registered;
}

// The handlers capture a raw `this`, so each one bound here needs its matching RemoveBound in
// OnDestroy; a further event must be added in both places.
void QXBackgroundAudioSample::Start() {
    QXBackgroundAudio::OnBufferUpdated.AddBound(
        this, kSampleTag, [this](int percent) { Log("Buffer updated to  " + std::to_string(percent)); });
    QXBackgroundAudio::OnErrorThrown.AddBound(this, kSampleTag,
                                              [this](const std::string& error) { Log("Error thrown = " + error); });
    QXBackgroundAudio::OnSeekComplete.AddBound(this, kSampleTag, [this](int) { Log("Seek Complete"); });
    QXBackgroundAudio::OnComplete.AddBound(this, kSampleTag, [this] { Log("Complete"); });
    QXBackgroundAudio::OnPlayerReady.AddBound(this, kSampleTag, [this] { Log("Player Ready"); });
    EnsurePersistentFile();
}

void QXBackgroundAudioSample::OnDestroy() {
    QXBackgroundAudio::OnBufferUpdated.RemoveBound(this, kSampleTag);
    QXBackgroundAudio::OnErrorThrown.RemoveBound(this, kSampleTag);
    QXBackgroundAudio::OnSeekComplete.RemoveBound(this, kSampleTag);
    QXBackgroundAudio::OnComplete.RemoveBound(this, kSampleTag);
    QXBackgroundAudio::OnPlayerReady.RemoveBound(this, kSampleTag);
}

void QXBackgroundAudioSample::EnsurePersistentFile() {
    // An empty name would make the target the data folder itself.
    if (persistantPathFileName.empty()) return;
    // The name is checked before it is joined to a folder, since an absolute path or one with
    // parent steps could lead outside it.
    if (!DownloadItemId::CheckSafe(persistantPathFileName, "QXBackgroundAudioSample")) return;
    const auto target = engine::Application::PersistentDataPath() / persistantPathFileName;
    // An existing copy is kept as it is, even if the shipped file differs.
    if (engine::FileExists(target)) return;
    auto bytes = engine::ReadWholeFile(engine::Application::StreamingAssetsPath() / persistantPathFileName);
    if (!bytes) {
        Log("Error while reading file: " + persistantPathFileName + "; " + bytes.error());
        return;
    }
    if (auto written = engine::WriteFileAtomically(target, *bytes); !written)
        Log("Error while writing file: " + persistantPathFileName + "; " + written.error());
}

void QXBackgroundAudioSample::Log(const std::string& line) {
    engine::Debug::Log(line);
    // Text is appended after a line break, so an empty label given "a" then "b" holds a blank
    // first line, then a, then b.
    if (engine::Text* text = logsText.Get()) text->SetText(text->text() + "\n" + line);
}

void QXBackgroundAudioSample::PlayRemote() { Log("Play from Remote url= " + remoteURL); }

void QXBackgroundAudioSample::PlayStreamingAssetsFile() {
    Log("Play from Streaming Assets path= " +
        (engine::Application::StreamingAssetsPath() / streamingAssetsFileName).string());
}

void QXBackgroundAudioSample::PlayPersistentFile() {
    Log("Play from Persistent path= " + (engine::Application::PersistentDataPath() / persistantPathFileName).string());
}

void QXBackgroundAudioSample::SetVolume(float value) { QXBackgroundAudio::SetVolume(value); }
void QXBackgroundAudioSample::Resume() { QXBackgroundAudio::Resume(); }
void QXBackgroundAudioSample::Pause() { QXBackgroundAudio::Pause(); }
void QXBackgroundAudioSample::Reset() { QXBackgroundAudio::Reset(); }
void QXBackgroundAudioSample::GetDuration() { Log("duration= " + std::to_string(QXBackgroundAudio::GetDuration())); }

void QXBackgroundAudioSample::GetCurrentPosition() {
    Log("currentPosition= " + std::to_string(QXBackgroundAudio::GetCurrentPosition()));
}

void QXBackgroundAudioSample::CheckIfPlaying() {
    Log(std::string("IsPlaying= ") + (QXBackgroundAudio::IsPlaying() ? "True" : "False"));
}

void QXBackgroundAudioSample::SeekTo() {
    // An unset field reads as empty text and is refused below.
    const std::string text = seekToField ? seekToField->text() : std::string();
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars skips no spaces and stops at the first non-digit, so the end check refuses "12a"
    // and a leading blank fails outright; "-5" parses and is refused by its sign. The upper limit
    // keeps the product below within a 32-bit int: 2,000,000 x 1000 = 2,000,000,000, under
    // 2,147,483,647. "90" seeks to 90000.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
        seconds > 2'000'000) {
        Log("seek refused: '" + text + "' is not a whole number of seconds");
        return;
    }
    QXBackgroundAudio::SeekTo(seconds * 1000);
}

void QXBackgroundAudioSample::DestroyBridge() {
    (void)QXBackgroundAudio::Destroy();
    Log("destroyed, initalize again");
}

void QXBackgroundAudioSample::Initialize() {
    QXBackgroundAudio::Initialize();
    Log("initialized");
}

void QXBackgroundAudioSample::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("persistantPathFileName", persistantPathFileName);
    visitor.Field("streamingAssetsFileName", streamingAssetsFileName);
    visitor.Field("remoteURL", remoteURL);
    visitor.Field("logsText", logsText);
    visitor.Field("seekToField", seekToField);
}
