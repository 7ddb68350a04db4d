#include "catalog/AudioClipInfoStorage.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonRecord.h"

std::filesystem::path AudioClipInfoStorage::FilePath() {
    return std::filesystem::path(engine::Application::PersistentDataPath().string() + "/" + kFileName);
}

std::filesystem::path AudioClipInfoStorage::UnreadablePath() {
    return std::filesystem::path(FilePath().string() + ".unreadable");
}

void AudioClipInfoStorage::Record(const std::string& url, float duration) {
    const std::filesystem::path path = FilePath();
    AudioClipInfoStorage storage;
    if (engine::FileExists(path)) {
        if (engine::Status read = engine::JsonRecord::Load(path, storage); !read) {
            // Kept for a look at what went wrong, not overwritten (a later unreadable file replaces it).
            const std::filesystem::path aside = UnreadablePath();
            std::error_code error;
            std::filesystem::rename(path, aside, error);
            if (error) {
                engine::Debug::LogError("AudioClipInfoStorage: the clip lengths do not read (" + read.error() +
                                        ") and cannot be moved aside (" + error.message() + "); " + url +
                                        " is not recorded");
                return;
            }
            engine::Debug::LogWarning("AudioClipInfoStorage: the clip lengths do not read (" + read.error() +
                                      "); moved to " + aside.string() + ", starting a new list");
            storage.AudioClipInfosData.clear();
        }
    }
    const bool known = std::any_of(storage.AudioClipInfosData.begin(), storage.AudioClipInfosData.end(),
                                   [&](const AudioClipInfo& info) { return info.Url == url; });
    if (!known) storage.AudioClipInfosData.emplace_back(url, duration);
    if (engine::Status written = engine::JsonRecord::Save(path, storage, engine::JsonStyle::Compact); !written)
        engine::Debug::LogError("AudioClipInfoStorage: could not save the clip lengths: " + written.error());
}
