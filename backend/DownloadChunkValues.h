#pragma once
// DownloadChunkValues: the chunk count of chunked media downloads, from the title-data key
// "DownloadChunkValues": {"videoChunkSize": "4", "audioChunkSize": "4"}.
//
// - videoChunkSize is a text holding a decimal integer: the number of parts the chunked downloader splits
//   a video download into; audio-episode downloads use the same value. The backend also sends
//   audioChunkSize, which nothing reads, so the record does not declare it (it is ignored when read).
// - The text stays as it came; readers parse it with ParseVideoChunkSize (a JSON number in its place is a
//   type error when the record is read, not a count).
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>

#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

struct DownloadChunkValues {
    std::string videoChunkSize;

    void Fields(engine::FieldVisitor& v) { v.Field("videoChunkSize", videoChunkSize); }

    // videoChunkSize as an integer with invariant digits (blanks around it and a sign allowed), or an error
    // naming the text.
    engine::Result<int> ParseVideoChunkSize() const;
};
