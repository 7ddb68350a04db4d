#pragma once
// A fresh folder under the system temp directory for one test, removed with everything in it when the
// object goes. Creation can fail (a full or read-only temp directory): path() is then empty, so a test
// asserts on it before writing anything. Not copyable, so exactly one owner removes the folder.
#include <unistd.h>

#include <filesystem>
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
        if (ec) return;
        std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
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
