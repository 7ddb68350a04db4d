#pragma once
// DownloadStatus: how far the downloads behind a content operation have come. Bytes already cached
// count in neither figure, so a key whose bundles are all cached reads 0 of 0, done.
#include <cstdint>

namespace engine {

struct DownloadStatus {
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    bool isDone = false;

    // 0..1; 1 once done or when there was nothing to download.
    float Percent() const {
        if (isDone || totalBytes <= 0) return isDone ? 1.0f : 0.0f;
        const double fraction = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes);
        return static_cast<float>(fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
    }
};

}  // namespace engine
