#pragma once
// BundleArchive: read access to the files of a content bundle, which is either a zip file or a plain
// folder (the unpacked form the sample content is edited in).
//
// - Paths inside an archive are relative, '/'-separated and case-sensitive ("scenes/Book.json"). A path
//   that tries to leave the archive ("../x", "/etc/x") is never found.
// - Opening a zip reads only its central directory: a truncated or foreign file is refused then, but a
//   damaged entry shows only when it is read (its CRC fails). VerifyEntries() reads everything once, for
//   callers that must know the whole file is sound (the download cache).
// - A zip opened from memory keeps its own copy of the bytes.
// - Not thread-safe; the content system uses it on the main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

struct zip;

namespace engine {

class BundleArchive {
public:
    // A zip file, or a folder holding the bundle's files.
    static Result<std::unique_ptr<BundleArchive>> Open(const std::filesystem::path& path);
    // The bytes of a zip file.
    static Result<std::unique_ptr<BundleArchive>> OpenMemory(std::string bytes, std::string description);

    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // Every file, sorted ('/'-separated; folders are not listed).
    const std::vector<std::string>& Files() const { return files_; }
    bool Contains(std::string_view path) const;
    // The whole file; an error names the file and the reason (missing, CRC failure, unreadable).
    Result<std::string> Read(std::string_view path) const;
    // Reads every file through to its end; the first failure.
    Status VerifyEntries() const;

    bool isZip() const { return zip_ != nullptr; }
    // What messages call it: the file or folder name, or the description given to OpenMemory.
    const std::string& description() const { return description_; }

    // "a/./b//c" -> "a/b/c"; empty for an absolute path, one with "..", or one with a backslash.
    static std::string NormalizePath(std::string_view path);

private:
    BundleArchive() = default;

    std::string description_;
    std::filesystem::path folder_;  // folder bundles
    zip* zip_ = nullptr;            // zip bundles
    std::string memory_;            // the bytes of a zip opened from memory
    std::vector<std::string> files_;
};

}  // namespace engine
