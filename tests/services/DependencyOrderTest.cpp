// The dependency walks of the content catalog and the bundle manifest: load order deepest first, each
// bundle once, cycles refused, and chains of any length (a downloaded text can hold one) walked without
// recursion and without walking the chain again for every bundle on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/services/AssetBundleManifest.h"
#include "platform/services/ContentCatalog.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One bundle list: name -> dependencies, in the form of either document.
struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;
};

// Writes the names as a JSON array by hand, with a comma before each name but the first: {"art",
// "sound"} becomes ["art","sound"], and an empty list becomes []. Names are not escaped, so a
// bundle name used here must hold no quote or backslash.
std::string Dependencies(const Bundle& bundle) {
    std::string out = "[";
    for (std::size_t i = 0; i < bundle.dependencies.size(); ++i)
        out += (i ? ",\"" : "\"") + bundle.dependencies[i] + "\"";
    return out + "]";
}

// Bundles go out in the order of the list, which the cycle test relies on when it expects a
// certain name in the error. The doubled braces are fmt's escape for a literal one.
std::string ManifestText(const std::vector<Bundle>& bundles) {
    std::string text = "{\"bundles\":{";
    for (std::size_t i = 0; i < bundles.size(); ++i)
        text += fmt::format("{}\"{}\":{{\"hash\":\"h\",\"dependencies\":{}}}", i ? "," : "", bundles[i].name,
                            Dependencies(bundles[i]));
    return text + "}}";
}

// Takes the same list as ManifestText and adds what a catalog entry has beyond a manifest one, so
// that one set of bundles can be put to both parsers.
std::string CatalogText(const std::vector<Bundle>& bundles) {
    std::string text = "{\"version\":\"1\",\"bundles\":{";
    for (std::size_t i = 0; i < bundles.size(); ++i)
        text += fmt::format("{}\"{}\":{{\"url\":\"{}.zip\",\"hash\":\"h\",\"size\":1,\"dependencies\":{}}}",
                            i ? "," : "", bundles[i].name, bundles[i].name, Dependencies(bundles[i]));
    return text + "},\"keys\":{}}";
}

// Reads the bundles as one document kind: the error, or the function that answers "all dependencies of".
struct Reader {
    const char* what;
    // The outer Result carries a refused document; the inner function answers for a document that
    // parsed.
    std::function<Result<std::function<std::vector<std::string>(const std::string&)>>(const std::vector<Bundle>&)> read;
};

// Each test loops over this list, so both document kinds are held to the same order and the same
// error text. The list is built on the first call and shared after that.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"bundle manifest",
         [](const std::vector<Bundle>& bundles) -> Result<std::function<std::vector<std::string>(const std::string&)>> {
             auto manifest = AssetBundleManifest::Parse(ManifestText(bundles));
             if (!manifest) return Error(manifest.error());
             // The returned function outlives this reader, and std::function must be copyable, so
             // the document is held through shared ownership.
             std::shared_ptr<AssetBundleManifest> kept(std::move(*manifest));
             return std::function([kept](const std::string& name) { return kept->GetAllDependencies(name); });
         }},
        {"content catalog",
         [](const std::vector<Bundle>& bundles) -> Result<std::function<std::vector<std::string>(const std::string&)>> {
             auto catalog = ContentCatalog::Parse(CatalogText(bundles));
             if (!catalog) return Error(catalog.error());
             // Parse gives the catalog by value here, so it is moved to the heap before being
             // shared.
             auto kept = std::make_shared<ContentCatalog>(std::move(*catalog));
             return std::function([kept](const std::string& name) { return kept->AllDependencies(name); });
         }},
    };
    return readers;
}

// Each bundle depends on the next and the last on nothing: Chain(3) gives b0 -> b1 -> b2. A length
// of 0 gives an empty list.
std::vector<Bundle> Chain(int length) {
    std::vector<Bundle> chain;
    for (int i = 0; i < length; ++i)
        chain.push_back({"b" + std::to_string(i),
                         i + 1 < length ? std::vector{"b" + std::to_string(i + 1)} : std::vector<std::string>{}});
    return chain;
}

TEST(DependencyOrderTest, SharedDependenciesComeOnceAndDeepestFirst) {
    // "fonts" is reached through both "art" and "sound", and "art" both from "book" and from
    // "sound". Walking "book" finishes fonts, then art, and "sound" finds both already listed,
    // which leaves fonts, art, sound. The bundle asked about is not in its own list.
    const std::vector<Bundle> bundles = {
        {"book", {"art", "sound"}}, {"art", {"fonts"}}, {"sound", {"fonts", "art"}}, {"fonts", {}}};
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.what);
        auto all = reader.read(bundles);
        ASSERT_TRUE(all.ok()) << all.error();
        EXPECT_THAT((*all)("book"), ElementsAre("fonts", "art", "sound"));
        EXPECT_THAT((*all)("sound"), ElementsAre("fonts", "art"));
        EXPECT_THAT((*all)("fonts"), ElementsAre());
        // An unknown name gives an empty list, not a failure.
        EXPECT_THAT((*all)("nowhere"), ElementsAre());
    }
}

TEST(DependencyOrderTest, ACycleAnywhereBelowABundleIsRefusedNamingTheFirstBundleThatReachesIt) {
    // The loop is c -> d -> c. "a" only leads into it, yet as the first bundle listed that reaches
    // the loop it is the one named.
    const std::vector<Bundle> bundles = {{"a", {"c"}}, {"b", {}}, {"c", {"d"}}, {"d", {"c"}}};
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.what);
        auto all = reader.read(bundles);
        ASSERT_FALSE(all.ok());
        EXPECT_THAT(all.error(), HasSubstr("bundle 'a' is part of a dependency cycle"));
    }
}

TEST(DependencyOrderTest, AChainOfAHundredThousandBundlesIsWalkedWithoutRecursion) {
    constexpr int kLength = 100'000;
    std::vector<Bundle> chain = Chain(kLength);
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.what);
        auto all = reader.read(chain);
        ASSERT_TRUE(all.ok()) << all.error();
        const std::vector<std::string> order = (*all)("b0");
        // One less than the length, since b0 itself is left out.
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kLength - 1));
        EXPECT_EQ(order.front(), "b99999");
        EXPECT_EQ(order.back(), "b1");
    }
    // The same chain closing on itself at its far end.
    chain.back().dependencies = {"b50000"};
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.what);
        auto all = reader.read(chain);
        ASSERT_FALSE(all.ok());
        // The loop runs from b50000 to b99999, so b0 lies far above it and is still the name
        // given.
        EXPECT_THAT(all.error(), HasSubstr("bundle 'b0' is part of a dependency cycle"));
    }
}

}  // namespace
