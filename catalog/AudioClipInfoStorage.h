#pragma once
// AudioClipInfoStorage: the whole of "AudioClipInfosData.json" in the app data folder,
// {"AudioClipInfosData":[{"Url": path, "Duration": seconds}, ...]}.
// - Record keeps the first duration written for a Url; a later one for the same Url is ignored.
// - The file is rewritten whole, crash-safely, on every record. A file that does not read is moved aside
//   to UnreadablePath() (one warning line), so it can be looked at, and a list holding only the new
//   entry takes its place (it is a derived cache: the media files stay). When it cannot be moved, it is
//   left as it is and the entry is not recorded (one error line).
// - Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/AudioClipInfo.h"
#include "platform/engine/RefField.h"

struct AudioClipInfoStorage {
    static constexpr const char* kFileName = "AudioClipInfosData.json";

    std::vector<AudioClipInfo> AudioClipInfosData;

    void Fields(engine::FieldVisitor& v) { v.Field("AudioClipInfosData", AudioClipInfosData); }

    // The app data folder's path with "/AudioClipInfosData.json" appended.
    static std::filesystem::path FilePath();
    // Where an unreadable file is moved: FilePath() + ".unreadable".
    static std::filesystem::path UnreadablePath();
    static void Record(const std::string& url, float duration);
};
