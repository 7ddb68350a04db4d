/*
 * Opens a bundle from a folder, a zip file or zip bytes in memory, and reads its files by relative
 * path. Opening fills files_ with a sorted list of normalized names, and Read serves only names on
 * that list. After that zip_ decides the route: null means plain files under folder_, otherwise
 * libzip entries. The list is made once, at opening, and does not follow later changes to a
 * folder.
 */
#include "platform/services/BundleArchive.h"
#include "platform/store/RelativePath.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <zip.h>

namespace engine {

namespace {

// For the bare code that zip_open reports. The text belongs to the error object, so it is copied
// before zip_error_fini releases it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string ZipErrorText(zip_error_t* error) { return error ? zip_error_strerror(error) : "unknown error"; }

// Lists the entries Read can reach, in the sorted order Contains relies on.
std::vector<std::string> ListZip(zip_t* archive) {
    std::vector<std::string> files;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) continue;
        std::string path = name;
        if (path.empty() || path.back() == '/') continue;  // folder entries
        std::string normal = BundleArchive::NormalizePath(path);
        // Read normalizes a path before looking it up, so an entry stored under another spelling
        // could not be found. "a//b" normalizes to "a/b", differs from its stored name and is left
        // out.
        if (normal == path) files.push_back(std::move(path));  // entries that would escape are ignored
    }
    // A zip may hold the same name twice; unique drops only neighbours, so the sort has to come
    // first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace

std::string BundleArchive::NormalizePath(std::string_view path) { return RelativePath::Normalize(path); }

Result<std::unique_ptr<BundleArchive>> BundleArchive::Open(const std::filesystem::path& path) {
    // The constructor is private, which std::make_unique cannot call.
    std::unique_ptr<BundleArchive> archive(new BundleArchive());
    archive->description_ = path.filename().string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        archive->folder_ = path;
        // The error_code overloads report a failure through ec instead of throwing; the loop stops
        // on it and the check below turns it into an Error.
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            archive->files_.push_back(it->path().lexically_relative(path).generic_string());
        }
        if (ec) return Error(fmt::format("cannot list the folder {}: {}", path.string(), ec.message()));
        // Directory iteration has no set order, and Contains needs a sorted list.
        std::sort(archive->files_.begin(), archive->files_.end());
        return archive;
    }
    if (!std::filesystem::is_regular_file(path, ec)) return Error(fmt::format("no such file {}", path.string()));
    int code = 0;
    zip_t* opened = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened) return Error("not a readable zip archive (" + ZipErrorText(code) + ")");
    archive->zip_ = opened;
    archive->files_ = ListZip(opened);
    return archive;
}

Result<std::unique_ptr<BundleArchive>> BundleArchive::OpenMemory(std::string bytes, std::string description) {
    std::unique_ptr<BundleArchive> archive(new BundleArchive());
    archive->description_ = std::move(description);
    // The bytes move into the member before the source is made, because libzip reads straight from
    // this buffer. The 0 passed below means it does not free it, so memory_ must stay unchanged
    // while zip_ is open.
    archive->memory_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->memory_.data(), archive->memory_.size(), 0, &error);
    if (!source) {
        std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        return Error("cannot read the bytes (" + text + ")");
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!opened) {
        std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        // zip_open_from_source takes over the source only when it succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        return Error("not a readable zip archive (" + text + ")");
    }
    zip_error_fini(&error);
    archive->zip_ = opened;
    archive->files_ = ListZip(opened);
    return archive;
}

BundleArchive::~BundleArchive() {
    // Runs before the members are destroyed, so memory_ still exists while libzip lets go of it.
    if (zip_) zip_discard(zip_);  // read-only: nothing to write back
}

// Compares the path as given, without normalizing: for a listed "a/b", Contains("a/./b") is false
// while Read("a/./b") finds it.
bool BundleArchive::Contains(std::string_view path) const {
    return std::binary_search(files_.begin(), files_.end(), path, std::less<>());
}

Result<std::string> BundleArchive::Read(std::string_view requested) const {
    const std::string path = NormalizePath(requested);
    if (path.empty() || !Contains(path)) return Error(fmt::format("'{}' is not in the bundle", requested));
    if (!zip_) {
        // An empty file sets the fail bit on text, not on in, so it reads as an empty string and
        // not as an error.
        std::ifstream in(folder_ / path, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad()) return Error(fmt::format("cannot read '{}'", path));
        return text.str();
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip_, path.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_INDEX))
        return Error(fmt::format("cannot read '{}' ({})", path, zip_strerror(zip_)));
    zip_file_t* file = zip_fopen_index(zip_, stat.index, 0);
    if (!file) return Error(fmt::format("cannot read '{}' ({})", path, zip_strerror(zip_)));
    std::string bytes;
    // The size is only what the archive claims, so the reservation stops at 1 << 28 bytes (256
    // MiB). A larger entry is still read whole; the string grows as needed.
    if (stat.valid & ZIP_STAT_SIZE)
        bytes.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, 1u << 28)));
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The reason is copied first, since zip_fclose frees the file that owns it.
            std::string reason = zip_error_strerror(zip_file_get_error(file));
            zip_fclose(file);
            return Error(fmt::format("cannot read '{}' ({})", path, reason));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // The CRC is checked once the entry has been read to its end; a mismatch shows here.
    if (int code = zip_fclose(file); code != 0)
        return Error(fmt::format("cannot read '{}' ({})", path, ZipErrorText(code)));
    return bytes;
}

// Holds one file in memory at a time and drops it after the read. For a folder this shows only
// that the files can be read, as there is no CRC to compare; a bundle with no files passes.
Status BundleArchive::VerifyEntries() const {
    for (const std::string& file : files_) {
        Result<std::string> read = Read(file);
        if (!read.ok()) return Error(read.error());
    }
    return Ok();
}

}  // namespace engine
