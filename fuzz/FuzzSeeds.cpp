#include "fuzz/FuzzSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string Repeat(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += part;
    return out;
}

}  // namespace

std::vector<FuzzSeeds::Seed> FuzzSeeds::Generated() {
    constexpr std::size_t kDeep = 100000;
    std::vector<Seed> seeds;
    seeds.push_back({"deep-arrays", Repeat("[", kDeep) + Repeat("]", kDeep)});
    seeds.push_back({"deep-arrays-unclosed", Repeat("[", kDeep)});
    seeds.push_back({"deep-objects", Repeat("{\"a\":", kDeep) + "1" + Repeat("}", kDeep)});
    seeds.push_back({"deep-mixed", Repeat("{\"Data\":[", kDeep) + Repeat("]}", kDeep)});
    // Just at the parser's cap and one past it: the deepest values a loader can be handed.
    seeds.push_back({"at-cap-arrays", Repeat("[", 512) + Repeat("]", 512)});
    seeds.push_back({"at-cap-objects", Repeat("{\"a\":", 511) + "{}" + Repeat("}", 511)});
    seeds.push_back({"past-cap", Repeat("[", 513) + Repeat("]", 513)});
    // A deep value inside a record's member, as the loaders' own fields would hold it.
    seeds.push_back({"deep-member", "{\"ItemId\":\"x\",\"objects\":" + Repeat("[", 511) + Repeat("]", 511) + "}"});
    // A deep document inside a JSON string (custom data, title data values are JSON texts in strings).
    seeds.push_back({"deep-in-string", "{\"CustomData\":\"" + Repeat("[", kDeep) + "\"}"});
    seeds.push_back({"long-string", "\"" + std::string(3 << 20, 'a') + "\""});
    seeds.push_back({"long-array", "[" + Repeat("0,", 1 << 20) + "0]"});
    std::string members = "{";
    for (int i = 0; i < 100000; ++i) members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    members += "\"end\":null}";
    seeds.push_back({"many-members", members});
    // The same members one level down, where the catalog keeps named lists (a container's subcategories).
    std::string lists = "{";
    for (int i = 0; i < 100000; ++i) lists += "\"k" + std::to_string(i) + "\":[\"b\"],";
    lists += "\"end\":[]}";
    seeds.push_back({"many-members-inside", "{\"Subcategorylist\":" + lists + ",\"Data\":" + members + "}"});
    // A chain of 50,000 bundles, each depending on the next, in the manifest's and the catalog's forms:
    // dependency walks must not recurse once per link.
    std::string manifest = "{\"bundles\":{";
    std::string catalog = "{\"version\":\"1\",\"bundles\":{";
    for (int i = 0; i < 50000; ++i) {
        const std::string name = "\"b" + std::to_string(i) + "\"";
        const std::string next = i + 1 < 50000 ? "\"b" + std::to_string(i + 1) + "\"" : "";
        const std::string comma = i + 1 < 50000 ? "," : "";
        manifest += name + ":{\"hash\":\"h\",\"dependencies\":[" + next + "]}" + comma;
        catalog += name + ":{\"url\":\"b.zip\",\"hash\":\"h\",\"size\":1,\"dependencies\":[" + next + "]}" + comma;
    }
    seeds.push_back({"dependency-chain", manifest + "}}"});
    seeds.push_back({"dependency-chain-catalog", catalog + "},\"keys\":{}}"});
    seeds.push_back({"not-utf8", "\"" + Repeat("\xC3\x28\xFF", 1 << 20) + "\""});
    seeds.push_back({"long-line", std::string(3 << 20, '/')});
    return seeds;
}

bool FuzzSeeds::WriteTo(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Seed& seed : Generated()) {
        std::ofstream out(std::filesystem::path(folder) / ("generated-" + seed.name), std::ios::binary);
        out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) return false;
    }
    return true;
}

void FuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
