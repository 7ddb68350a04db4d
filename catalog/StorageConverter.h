#pragma once
// StorageConverter: reads the "Storage" member of a chunk in a saved download package: a JSON null gives
// nothing; an object with "FileName" is a part file, else one with "Data" bytes kept in the record (as
// the text stored there), else nothing. Writing is not supported: packages are written by the chunked
// downloader itself.
//
// - Read never throws; a value it cannot read gives nothing.
// - CanReadPackage says whether every chunk of a package text has readable storage (a package that fails
//   it is not handed back to the downloader).
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/net/DownloadChunk.h"

class StorageConverter {
public:
    static std::optional<engine::DownloadChunk::Storage> Read(const nlohmann::json& value);
    static bool CanReadPackage(std::string_view packageJson);
};
