// The resume record of a chunked download, as the app's database hands it back after a restart: FromJson
// refuses what it cannot use, and a record it accepts is valid and survives ToJson and FromJson unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSeeds.h"
#include "platform/net/DownloadPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto package = engine::DownloadPackage::FromJson(text);
    if (!package) return 0;
    FuzzCheck(package->Validate().ok(), "an accepted record is valid");
    const std::string written = package->ToJson();
    auto again = engine::DownloadPackage::FromJson(written);
    FuzzCheck(again.ok(), "a written record reads back");
    FuzzCheck(again->ToJson() == written, "a written record reads back the same");
    return 0;
}
