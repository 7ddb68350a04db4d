// What a downloaded content bundle and the content catalog say about themselves: the bundle's
// manifest.json, the built bundle's asset manifest and the catalog text. Each parse refuses what it
// cannot use; an accepted manifest writes back as one that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSeeds.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/BundleManifest.h"
#include "platform/services/ContentCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto manifest = engine::BundleManifest::Parse(text)) {
        auto again = engine::BundleManifest::FromJson(manifest->ToJson());
        FuzzCheck(again.ok(), "a written bundle manifest reads back");
        FuzzCheck(again->ToJson() == manifest->ToJson(), "a written bundle manifest reads back the same");
    }
    if (auto manifest = engine::AssetBundleManifest::Parse(text)) {
        auto again = engine::AssetBundleManifest::FromJson((*manifest)->ToJson());
        FuzzCheck(again.ok(), "a written asset manifest reads back");
        FuzzCheck((*again)->ToJson() == (*manifest)->ToJson(), "a written asset manifest reads back the same");
    }
    if (auto catalog = engine::ContentCatalog::Parse(text)) {
        for (const auto& [name, bundle] : catalog->bundles()) (void)catalog->FindBundle(name);
    }
    return 0;
}
