/*
 * Holds the untemplated file and message helpers behind JsonRecord's Save and Load templates, so
 * that JsonRecord.h itself includes neither fmt nor AtomicFile.h.
 */
#include "platform/store/JsonRecord.h"

#include <fmt/format.h>

#include "platform/store/AtomicFile.h"

namespace engine {

Status JsonRecord::WriteText(const std::filesystem::path& path, const std::string& text) {
    return WriteFileAtomically(path, text);
}

Result<std::string> JsonRecord::ReadText(const std::filesystem::path& path) { return ReadWholeFile(path); }

std::string JsonRecord::PrefixPath(const std::filesystem::path& path, const std::string& message) {
    return fmt::format("'{}': {}", path.string(), message);
}

}  // namespace engine
