// The catalog as the backend and the app's cache files hand it over: a story's custom data, a container's
// custom data, a category's custom data, a download's storage package, the story menu's cache file and the
// catalog cache file. Each loader reads the text or refuses it with a message; none crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/CachedStories.h"
#include "catalog/CatalogManager.h"
#include "catalog/Category.h"
#include "catalog/ContainerCustomData.h"
#include "catalog/StorageConverter.h"
#include "catalog/StoryData.h"
#include "fuzz/FuzzAppData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/store/JsonRecord.h"

namespace {

constexpr std::string_view kLoaders[] = {"StoryData",        "ContainerCustomData", "Category",
                                         "StorageConverter", "CachedStories",       "ContainersCache"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFuzzAppData();
    const FuzzInput input = FuzzInput::Split(data, size, kLoaders);
    const std::string text(input.text);
    if (input.Runs("StoryData")) (void)StoryData::Parse(text);
    if (input.Runs("ContainerCustomData")) (void)QX::ContainerCustomData::Read(text, "fuzz");
    if (input.Runs("Category")) {
        engine::CatalogItem item;
        item.itemId = "fuzz";
        item.customData = text;
        Category category(item);
    }
    if (input.Runs("StorageConverter")) (void)StorageConverter::CanReadPackage(text);
    if (input.Runs("CachedStories")) {
        if (auto items = CachedStories::FromText(text)) {
            auto again = CachedStories::FromText(CachedStories::ToText(*items));
            FuzzCheck(again.ok(), "a written story cache reads back");
            FuzzCheck(CachedStories::ToText(*again) == CachedStories::ToText(*items),
                      "a written story cache reads back the same");
        }
    }
    if (input.Runs("ContainersCache")) {
        CatalogManager::ContainersCache cache;
        (void)engine::JsonRecord::FromJson(text, cache);
    }
    return 0;
}
