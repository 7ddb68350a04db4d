#pragma once
// ShiftDownloadModule: which file download client the file download manager uses and how many downloads
// it runs at once, from the title-data key "ShiftDownloadModule": {"status": "false", "downloadLimit": "2"}.
//
// - status is a text, "true" or "false" in any letter case: "true" selects the simple one-request-per-file
//   client, "false" the chunked one. downloadLimit is a text holding a decimal integer.
// - Both stay texts as they came; readers parse them with ParseStatus and ParseDownloadLimit (a JSON bool or
//   number in their place is a type error when the record is read).
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>

#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

struct ShiftDownloadModule {
    std::string status;
    std::string downloadLimit;

    void Fields(engine::FieldVisitor& v) {
        v.Field("status", status);
        v.Field("downloadLimit", downloadLimit);
    }

    // status as a boolean: "true" or "false" in any letter case, blanks around it allowed; anything else is
    // an error naming the text. true means the simple client.
    engine::Result<bool> ParseStatus() const;
    // downloadLimit as an integer with invariant digits (blanks around it and a sign allowed), or an error.
    engine::Result<int> ParseDownloadLimit() const;
};
