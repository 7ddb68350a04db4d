#pragma once
// DownloadChunk: one byte range of a chunked download and where its bytes are kept, as the resume
// record (DownloadPackage) holds it. A plain record: ChunkedDownloader changes it on the main thread.
//
// - start and end are offsets in the whole file, both inclusive (a chunk of n bytes spans start ..
//   start + n - 1). end is -1 while the file's size is unknown: the only chunk then reads to the end
//   of the response.
// - position counts this chunk's bytes already kept in its storage; the next request asks for
//   start + position .. end.
// - storage is either a part file (fileName: an absolute path) or the bytes themselves (data, memory).
//   In the JSON record memory bytes are written base64-encoded, since the record is text.
// - timeout is in milliseconds: the connect time-out of each request, and how long a request may go
//   without receiving a byte before it counts as failed. 0 means none.
// - maxTryAgainOnFailover is how many failed requests in a row (without a byte of progress between
//   them) the chunk survives; failoverCount is how many it has had.
#include <cstdint>
#include <string>

namespace engine {

struct DownloadChunk {
    enum class StorageKind { File, Memory };

    struct Storage {
        StorageKind kind = StorageKind::File;
        // File: the part file. Empty until the downloader names one.
        std::string fileName;
        // Memory: the bytes received so far.
        std::string data;
    };

    std::string id;
    std::int64_t start = 0;
    std::int64_t end = -1;
    std::int64_t position = 0;
    int maxTryAgainOnFailover = 5;
    int timeout = 10000;
    int failoverCount = 0;
    Storage storage;

    // Bytes in the range; -1 when end is unknown.
    std::int64_t Length() const { return end < 0 ? -1 : end - start + 1; }
    // True once every byte of a range of known length is kept.
    bool IsComplete() const { return end >= 0 && position >= Length(); }
};

}  // namespace engine
