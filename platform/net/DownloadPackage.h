#pragma once
// DownloadPackage: the resume record of one chunked download, and its JSON text. The app keeps the
// text (in its database) and hands it back to a new ChunkedDownloader to continue after a restart.
//
// The JSON object has exactly these members, in this order:
//   "Address" (the URL), "TotalFileSize" (bytes; -1 while unknown), "FileName" (the target path),
//   "IsSupportDownloadInRange", "IsSaving" (a transfer or the final join is under way),
//   "IsSaveComplete" (the target file is written), "SaveProgress" (percent, 0 to 100), and "Chunks":
//   an array of { "Id", "Start", "End", "Position", "MaxTryAgainOnFailover", "Timeout", "FailoverCount",
//   "Storage" }, where "Storage" is { "FileName": part file } or { "Data": base64 of the bytes } (or null),
//   and "Validator": the version of the file the chunks' bytes came from, as the server named it (its
//   ETag, else its Last-Modified; empty when it named none; see ResumeValidator). Records written before
//   it existed have no "Validator" and still load (as empty).
//
// - FromJson refuses, with a message, text that is not such an object, members of the wrong type, and
//   chunks that do not tile the file (Validate); members it does not know are ignored, missing ones keep
//   their defaults. Positions outside a chunk's range and negative counts are clamped, not refused.
// - ToJson never throws: bytes that are not UTF-8 in a path are replaced (paths are UTF-8 in this app).
// - A plain record, not thread-safe; any thread may use its own copy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/DownloadChunk.h"
#include "platform/store/Result.h"

namespace engine {

struct DownloadPackage {
    std::string address;
    std::int64_t totalFileSize = -1;
    std::string fileName;
    bool isSupportDownloadInRange = false;
    bool isSaving = false;
    bool isSaveComplete = false;
    double saveProgress = 0.0;
    std::vector<DownloadChunk> chunks;
    // Sent as If-Range with every ranged request of a resume; empty: the server named no version.
    std::string validator;

    std::string ToJson() const;
    static Result<DownloadPackage> FromJson(std::string_view text);

    // Checks what a download relies on: an address and a file name; chunks in order, each starting
    // where the previous one ended, the last ending at totalFileSize - 1 (or a single chunk of unknown
    // end while the size is unknown); no chunks at all for an empty file.
    Status Validate() const;

    // Sum of the chunks' positions.
    std::int64_t ReceivedBytes() const;
};

}  // namespace engine
