/*
 * Decides from a chunk's stored JSON whether its bytes sit in a part file or in the record itself,
 * and uses that same reading to judge whether a whole package can be used.
 */
#include "catalog/StorageConverter.h"

#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

std::optional<engine::DownloadChunk::Storage> StorageConverter::Read(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    engine::DownloadChunk::Storage storage;
    // FileName is tried first, so an object with both members becomes a file; a FileName that is
    // not a string falls through to Data.
    if (auto name = value.find("FileName"); name != value.end() && name->is_string()) {
        storage.kind = engine::DownloadChunk::StorageKind::File;
        storage.fileName = name->get<std::string>();
        return storage;
    }
    if (auto data = value.find("Data"); data != value.end() && data->is_string()) {
        storage.kind = engine::DownloadChunk::StorageKind::Memory;
        storage.data = data->get<std::string>();
        return storage;
    }
    return std::nullopt;
}

bool StorageConverter::CanReadPackage(std::string_view packageJson) {
    const engine::Result<nlohmann::json> parsed = engine::JsonText::Parse(packageJson);
    if (!parsed || !parsed->is_object()) return false;
    const nlohmann::json& package = *parsed;
    auto chunks = package.find("Chunks");
    if (chunks == package.end() || !chunks->is_array()) return false;
    // The first unreadable chunk refuses the package, including one whose Storage is null; an
    // empty Chunks array passes.
    for (const nlohmann::json& chunk : *chunks) {
        if (!chunk.is_object()) return false;
        auto storage = chunk.find("Storage");
        if (storage == chunk.end() || !Read(*storage)) return false;
    }
    return true;
}
