/*
 * Parses the stored text anew on each call; the number's range is not checked, so callers must
 * handle zero or less.
 */
#include "backend/DownloadChunkValues.h"

#include <fmt/format.h>

#include "platform/engine/CultureInfo.h"

engine::Result<int> DownloadChunkValues::ParseVideoChunkSize() const {
    int count = 0;
    if (!engine::TryParseInt(videoChunkSize, count, engine::CultureInfo::InvariantCulture()))
        return engine::Error(fmt::format("DownloadChunkValues: videoChunkSize '{}' is not an integer", videoChunkSize));
    return count;
}
