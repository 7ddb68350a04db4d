#pragma once
// AddressableURLDataGroup: the base URLs of remote scene content and the app versions each serves, from the
// title-data key "addressables_urls_data": {"data": [{"androidVersion": "2.0.0", "url": "https://..."}]}.
// The remote-configuration manager keeps only the list and picks the URL for the installed app version.
//
// - These are TitleDataManager::AddressableURLData and TitleDataManager::AddressableURLDataGroup; they are
//   declared here, outside the manager, so the records need nothing of it (the manager names them with
//   member aliases).
// - androidVersion is the lowest app version that uses the entry; an empty text means any version.
//   GetVersion reads it as a DottedVersion (0.0.0 when empty); a text that is not one ("7", "default")
//   gives an error value.
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <vector>

#include "backend/DottedVersion.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

struct AddressableURLData {
    std::string androidVersion;
    std::string url;

    void Fields(engine::FieldVisitor& v) {
        v.Field("androidVersion", androidVersion);
        v.Field("url", url);
    }

    engine::Result<DottedVersion> GetVersion() const;
};

struct AddressableURLDataGroup {
    std::vector<AddressableURLData> data;

    void Fields(engine::FieldVisitor& v) { v.Field("data", data); }
};
