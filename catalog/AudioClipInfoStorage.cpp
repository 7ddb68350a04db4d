#include "catalog/AudioClipInfoStorage.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonRecord.h"

std::filesystem::path AudioClipInfoStorage::FilePath() {
    return std::filesystem::path(engine::Application::PersistentDataPath().string() + "/" + kFileName);
}

void AudioClipInfoStorage::Record(const std::string& url, float duration) {
    const std::filesystem::path path = FilePath();
    AudioClipInfoStorage storage;
    if (engine::FileExists(path)) {
        if (engine::Status read = engine::JsonRecord::Load(path, storage); !read) {
            engine::Debug::LogWarning("AudioClipInfoStorage: the clip lengths do not read, starting a new list: " +
                                      read.error());
            storage.AudioClipInfosData.clear();
        }
    }
    const bool known = std::any_of(storage.AudioClipInfosData.begin(), storage.AudioClipInfosData.end(),
                                   [&](const AudioClipInfo& info) { return info.Url == url; });
    if (!known) storage.AudioClipInfosData.emplace_back(url, duration);
    if (engine::Status written = engine::JsonRecord::Save(path, storage, engine::JsonStyle::Compact); !written)
        engine::Debug::LogError("AudioClipInfoStorage: could not save the clip lengths: " + written.error());
}
