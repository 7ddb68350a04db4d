#pragma once
// A fresh folder under the system temp directory for one test, removed with everything in it when the
// object goes. Creation can fail (a full or read-only temp directory): the constructor then throws, which
// fails the test before anything is written. NOTE: an empty path would turn every file the test writes into
// a path relative to the working directory, which is the source tree under ctest. Not copyable, so exactly
// one owner removes the folder.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    // Makes <temp>/<prefix>-XXXXXX, the X's replaced by mkdtemp so parallel test runs never share one.
    explicit TempFolder(std::string_view prefix) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;  // a file still held open elsewhere must not fail the test run
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
