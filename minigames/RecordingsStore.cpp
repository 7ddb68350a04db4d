/*
 * Turns a word into a file path and moves clips in and out of that file. Saving, loading, checking
 * and deleting all build the path through FilePath from the current profile, the loaded book scene
 * and the word. Nothing is cached, so the same word leads to another file once the profile or
 * scene changes. File system calls here take an error_code, and failures become a returned error,
 * a false or a logged warning. CutSpokenWord stands apart from the paths: it makes the clip that
 * Save can then write.
 */
#include "minigames/RecordingsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "backend/PlayerDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace QX::WordFun {

namespace {

// Takes an unsigned byte because a signed one would make the bytes of UTF-8 letters negative,
// below 0x20, and all of them would be encoded. Bytes from 0x80 up pass unchanged.
bool IsUnsafe(unsigned char c) {
    if (c < 0x20 || c == 0x7f) return true;
    // strchr also matches the terminating zero of its string, hence the test for 0.
    return c != 0 && std::strchr("/\\:*?\"<>|%", static_cast<char>(c)) != nullptr;
}

// Two digits at all times: "/" gives "%2F" and a tab "%09".
std::string Encode(unsigned char c) { return fmt::format("%{:02X}", c); }

}  // namespace

// "a/b" becomes "a%2Fb" and ".." becomes "%2E%2E". A typed "%2E" becomes "%252E", so it cannot
// meet the encoded form of ".".
std::string RecordingsStore::SafeName(std::string_view name) {
    if (name == "." || name == "..") {
        std::string dots;
        for (std::size_t i = 0; i < name.size(); ++i) dots += Encode('.');
        return dots;
    }
    std::string safe;
    safe.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnsafe(c)) {
            safe += Encode(c);
        } else {
            safe += ch;
        }
    }
    return safe;
}

std::string RecordingsStore::BookSceneName() {
    const int count = engine::SceneManager::sceneCount();
    for (int i = 0; i < count; ++i) {
        const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
        // With several book scenes loaded, the order in the scene manager decides.
        if (scene.name() != kSynopsisSceneName) return scene.name();
    }
    return {};
}

std::string RecordingsStore::RelativePath(std::string_view word) {
    return RelativePath(PlayerDataManager::GetCurrentProfileName(), BookSceneName(), word);
}

// Profile "P/1", scene "Book" and word "cat" give "WordFun/P%2F1/Book_cat". The separators are
// added after the encoding, so a name cannot add a folder level.
std::string RecordingsStore::RelativePath(std::string_view profileName, std::string_view sceneName,
                                          std::string_view word) {
    std::string path(kFolderName);
    path += '/';
    if (!profileName.empty()) path += SafeName(profileName) + '/';
    path += SafeName(sceneName) + '_' + SafeName(word);
    return path;
}

std::filesystem::path RecordingsStore::FilePath(std::string_view word) {
    // The extension is appended as text; replace_extension would turn a word such as "no.1" into
    // "no.wav".
    return engine::Application::PersistentDataPath() / (RelativePath(word) + ".wav");
}

std::filesystem::path RecordingsStore::ProfileFolder() {
    std::filesystem::path folder = engine::Application::PersistentDataPath() / kFolderName;
    const std::string profile = PlayerDataManager::GetCurrentProfileName();
    if (!profile.empty()) folder /= SafeName(profile);
    return folder;
}

void RecordingsStore::CheckAndCreateFolders() {
    std::error_code error;
    const std::filesystem::path folder = ProfileFolder();
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error. A failure is only logged here, since Save creates
    // the folder itself and reports its own error.
    if (error) engine::Debug::LogWarningFormat("WordFun: cannot create '{}': {}", folder.string(), error.message());
}

bool RecordingsStore::Exists(std::string_view word) {
    std::error_code error;
    // The error is dropped on purpose: a path that cannot be examined counts as no recording, and
    // so does a folder of that name.
    return std::filesystem::is_regular_file(FilePath(word), error);
}

engine::Status RecordingsStore::Save(std::string_view word, const engine::AudioClip& clip) {
    const std::filesystem::path file = FilePath(word);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return engine::Error(fmt::format("cannot create '{}': {}", file.parent_path().string(), error.message()));
    return engine::WavFile::Write(file, clip);
}

engine::Result<engine::AudioClip*> RecordingsStore::Load(std::string_view word) {
    const std::filesystem::path file = FilePath(word);
    if (!Exists(word)) return engine::Error(fmt::format("no recording '{}'", file.string()));
    return engine::WavFile::Read(file);
}

bool RecordingsStore::Delete(std::string_view word) {
    const std::filesystem::path file = FilePath(word);
    std::error_code error;
    // remove reports no error for a missing file, so deleting a word without a recording returns
    // true.
    std::filesystem::remove(file, error);
    if (error) {
        engine::Debug::LogWarningFormat("WordFun: cannot delete '{}': {}", file.string(), error.message());
        return false;
    }
    return true;
}

bool RecordingsStore::AnyExists(const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [](const std::string& word) { return Exists(word); });
}

void RecordingsStore::DeleteAll(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (Exists(word)) Delete(word);
    }
}

engine::Result<engine::AudioClip*> RecordingsStore::CutSpokenWord(const engine::AudioClip& capture, int startSample,
                                                                  int endSample) {
    const int total = capture.samples();
    // Ordered, empty and out-of-range requests are left to Crop. What passes has 0 <= end < start
    // < total, which the iterator arithmetic below relies on.
    if (endSample >= startSample || startSample < 0 || startSample >= total || endSample < 0)
        return engine::WavFile::Crop(capture, startSample, endSample);
    // The capture wrapped between start and end: the tail [start, total) then the head [0, end).
    const int head = endSample;  // below start, so the whole stays shorter than the clip
    // Positions count samples per channel while the data interleaves the channels. With 2
    // channels, a total of 1000, a start of 900 and an end of 50, the tail is 200 floats and the
    // head 100, together 150 samples.
    const std::size_t channels = static_cast<std::size_t>(capture.channels());
    const auto data = capture.data();
    std::vector<float> joined(data.begin() + static_cast<std::ptrdiff_t>(startSample * channels), data.end());
    joined.insert(joined.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(head * channels));
    auto clip =
        engine::AudioClip::FromSamples(capture.name(), std::move(joined), capture.channels(), capture.frequency());
    if (!clip.ok()) return engine::Error(clip.error());
    // Assets takes ownership; the caller gets a plain pointer and must not delete it.
    return static_cast<engine::AudioClip*>(engine::Assets::Adopt(std::move(clip).value()));
}

}  // namespace QX::WordFun
