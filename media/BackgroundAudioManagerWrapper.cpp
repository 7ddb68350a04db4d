/*
 * Finds a clip's length in the stored clip list and builds the platform wrapper, using the desktop
 * one when no factory is installed.
 */
#include "media/BackgroundAudioManagerWrapper.h"

#include <cmath>

#include "catalog/AudioClipInfoStorage.h"
#include "media/BackgroundAudioManagerWrapperDesktop.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonRecord.h"

namespace BackgroundAudio {

int BackgroundAudioManagerWrapper::GetDurationTimeMsFromUrl(const std::string& url) {
    const std::filesystem::path path = AudioClipInfoStorage::FilePath();
    AudioClipInfoStorage storage;
    if (engine::Status read = engine::JsonRecord::Load(path, storage); !read) {
        engine::Debug::LogWarning("The file could not be read: " + path.string());
        engine::Debug::LogWarning(read.error());
        return 0;
    }
    // The first entry with this Url decides: if its length is not finite the answer is 0, and
    // later duplicates are not tried.
    for (const AudioClipInfo& info : storage.AudioClipInfosData) {
        if (info.Url != url) continue;
        if (!std::isfinite(info.Duration)) return 0;
        // The fraction is dropped before the multiplication, so 12.9 seconds gives 12000, not
        // 12900.
        return static_cast<int>(std::trunc(info.Duration)) * 1000;
    }
    return 0;
}

std::unique_ptr<BackgroundAudioManagerWrapper> BackgroundAudioManagerWrapper::Create(BackgroundAudioManager& manager) {
    std::unique_ptr<BackgroundAudioManagerWrapper> wrapper =
        factory_ ? factory_(manager) : std::make_unique<BackgroundAudioManagerWrapperDesktop>(manager);
    // Setup is virtual, so it runs here on the finished object; a factory that returns null makes
    // Create return null.
    if (wrapper) wrapper->Setup();
    return wrapper;
}

}  // namespace BackgroundAudio
