// Reading a catalog-shaped JSON file of about 5 MB: containers holding bundles holding items, each with
// a handful of fields and a custom-data string, read into records and through the any-case reader.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/RefField.h"
#include "platform/store/JsonReader.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"

namespace {

using namespace engine;

// Fields is the single list of names for both directions: the catalog text is written through it
// and BM_ReadCatalogIntoRecords reads back through it. Changing a name here changes the generated
// text as well.
struct Item {
    std::string itemId, displayName, description, customData, itemClass;
    std::vector<std::string> tags;
    int price = 0;
    bool isHidden = false;
    void Fields(FieldVisitor& v) {
        v.Field("ItemId", itemId);
        v.Field("DisplayName", displayName);
        v.Field("Description", description);
        v.Field("CustomData", customData);
        v.Field("ItemClass", itemClass);
        v.Field("Tags", tags);
        v.Field("Price", price);
        v.Field("IsHidden", isHidden);
    }
};

struct Bundle {
    std::string bundleId, title;
    std::vector<Item> items;
    void Fields(FieldVisitor& v) {
        v.Field("BundleId", bundleId);
        v.Field("Title", title);
        v.Field("Items", items);
    }
};

struct Container {
    std::string containerId, name;
    std::vector<Bundle> bundles;
    void Fields(FieldVisitor& v) {
        v.Field("ContainerId", containerId);
        v.Field("Name", name);
        v.Field("Bundles", bundles);
    }
};

// This key starts with a small letter while the ones in the nested records start with a capital;
// BM_ReadCatalogAnyCase relies on that mix.
struct Catalog {
    std::vector<Container> containers;
    void Fields(FieldVisitor& v) { v.Field("containers", containers); }
};

// Builds the text on the first call and hands out the same string afterwards, so all the
// benchmarks read identical bytes. Each calls it before its loop, which keeps the building out of
// the timings. The counts give 70 x 25 x 8 = 14,000 items; at about 5 MB that is some 350 bytes an
// item.
const std::string& CatalogText() {
    static const std::string text = [] {
        Catalog catalog;
        for (int c = 0; c < 70; ++c) {
            Container container{"c" + std::to_string(c), "Category " + std::to_string(c), {}};
            for (int b = 0; b < 25; ++b) {
                // The ids nest, which keeps them unique: bundle 7 of container 3 is b3_7 and its
                // first item b3_7_0.
                Bundle bundle{"b" + std::to_string(c) + "_" + std::to_string(b), "A story about patience", {}};
                for (int i = 0; i < 8; ++i) {
                    Item item;
                    item.itemId = bundle.bundleId + "_" + std::to_string(i);
                    // The dash and the Arabic word lie outside ASCII, so the names are not made of
                    // plain letters alone.
                    item.displayName = "Episode " + std::to_string(i) + " — الحلقة";
                    item.description = "A gentle story for young readers about kindness and sharing.";
                    // This is JSON held as a string inside JSON: its quotes must be escaped in the
                    // catalog text, so a reader has to undo escapes in every item and not just
                    // copy a run of characters.
                    item.customData = R"({"url":"https://content.example/v/)" + item.itemId +
                                      R"(.mp4","duration":312,"type":"Video","age":"3-5"})";
                    item.itemClass = "Video";
                    item.tags = {"kindness", "sharing", "family"};
                    item.price = i;
                    bundle.items.push_back(item);
                }
                container.bundles.push_back(bundle);
            }
            catalog.containers.push_back(container);
        }
        return JsonRecord::ToText(catalog);
    }();
    return text;
}

// The store's reader caps nesting depth; these two show what the cap costs against nlohmann's own parse.
void BM_ParseCatalogWithDepthCap(benchmark::State& state) {
    const std::string& text = CatalogText();
    for (auto _ : state) {
        // The parsed tree dies at the end of each pass, so the time covers freeing it as well as
        // building it. The nlohmann benchmark below does the same, which keeps the two comparable.
        auto parsed = JsonText::Parse(text);
        if (!parsed.ok()) state.SkipWithError(parsed.error().c_str());
        benchmark::DoNotOptimize(parsed->size());
    }
    // Total bytes over all iterations, from which the library reports bytes a second; unlike the
    // time of one pass, that stays comparable if the catalog's size changes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalogWithDepthCap)->Unit(benchmark::kMillisecond);

void BM_ParseCatalogNlohmann(benchmark::State& state) {
    const std::string& text = CatalogText();
    for (auto _ : state) {
        // No status to check here: by default nlohmann's parse throws on malformed text.
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalogNlohmann)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogIntoRecords(benchmark::State& state) {
    const std::string& text = CatalogText();
    for (auto _ : state) {
        // A fresh catalog each time, so its strings and vectors grow from empty and their
        // allocation is part of the figure.
        Catalog catalog;
        Status read = JsonRecord::FromJson(std::string_view(text), catalog);
        if (!read.ok()) state.SkipWithError(read.error().c_str());
        benchmark::DoNotOptimize(catalog.containers.size());
    }
    // Millions of bytes, not mebibytes: 5,000,000 bytes shows as 5.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCatalogIntoRecords)->Unit(benchmark::kMillisecond);

// Parses the text and then walks down to the item lists, so the figure holds the lookups by name
// as well as the parse.
void BM_ReadCatalogAnyCase(benchmark::State& state) {
    const std::string& text = CatalogText();
    for (auto _ : state) {
        auto parsed = JsonReader::Parse(text);
        if (!parsed.ok()) state.SkipWithError(parsed.error().c_str());
        int items = 0;
        // The names asked for differ in case from those written: Containers against containers,
        // bundles against Bundles, items against Items. An exact match would find none of them;
        // with case ignored the sum comes to 14,000.
        for (const JsonValue& container : parsed->Get("Containers").Items())
            for (const JsonValue& bundle : container.Get("bundles").Items()) items += bundle.Get("items").Size();
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCatalogAnyCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
