#include "platform/services/BundleAssetLoaders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/services/AssetBundleManifest.h"

namespace engine {

namespace {

struct Entry {
    std::string extension;  // lower case, with the dot
    BundleAssetLoaders::Loader loader;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void Put(std::vector<Entry>& table, std::string extension, BundleAssetLoaders::Loader loader) {
    extension = Lower(extension);
    if (extension.empty()) return;
    if (extension.front() != '.') extension.insert(extension.begin(), '.');
    std::erase_if(table, [&](const Entry& e) { return e.extension == extension; });
    table.push_back(Entry{std::move(extension), loader});
    // Longest first, so ".manifest.json" is tried before anything shorter that also matches.
    std::stable_sort(table.begin(), table.end(),
                     [](const Entry& a, const Entry& b) { return a.extension.size() > b.extension.size(); });
}

std::vector<Entry>& Table() {
    static std::vector<Entry> table = [] {
        std::vector<Entry> built;
        auto texture = [](std::span<const std::uint8_t> bytes, std::string_view) -> Result<std::unique_ptr<Object>> {
            auto decoded = Texture::Decode(bytes);
            if (!decoded.ok()) return Error(decoded.error());
            return std::unique_ptr<Object>(std::move(decoded).value());
        };
        auto clip = [](std::span<const std::uint8_t> bytes, std::string_view path) -> Result<std::unique_ptr<Object>> {
            auto decoded = AudioClip::Decode(bytes, std::filesystem::path(path).stem().string());
            if (!decoded.ok()) return Error(decoded.error());
            return std::unique_ptr<Object>(std::move(decoded).value());
        };
        auto manifest = [](std::span<const std::uint8_t> bytes, std::string_view) -> Result<std::unique_ptr<Object>> {
            auto parsed =
                AssetBundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            if (!parsed.ok()) return Error(parsed.error());
            return std::unique_ptr<Object>(std::move(parsed).value());
        };
        for (const char* ext : {".png", ".jpg", ".jpeg"}) Put(built, ext, texture);
        for (const char* ext : {".wav", ".ogg", ".mp3"}) Put(built, ext, clip);
        Put(built, ".manifest.json", manifest);
        return built;
    }();
    return table;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

void BundleAssetLoaders::Register(std::vector<std::string> extensions, Loader loader) {
    for (std::string& extension : extensions) Put(Table(), std::move(extension), loader);
}

const BundleAssetLoaders::Loader* BundleAssetLoaders::Find(std::string_view path) {
    const std::string lower = Lower(path);
    for (const Entry& entry : Table())
        if (EndsWith(lower, entry.extension) && lower.size() > entry.extension.size()) return &entry.loader;
    return nullptr;
}

std::vector<std::string> BundleAssetLoaders::Extensions() {
    std::vector<std::string> out;
    for (const Entry& entry : Table()) out.push_back(entry.extension);
    return out;
}

Result<std::unique_ptr<Object>> BundleAssetLoaders::Load(std::span<const std::uint8_t> bytes, std::string_view path) {
    const Loader* loader = Find(path);
    if (!loader) return Error("no loader for this kind of file");
    auto loaded = (*loader)(bytes, path);
    if (!loaded.ok()) return loaded;
    if (!*loaded) return Error("the loader returned nothing");
    if ((*loaded)->name().empty()) {
        // "images/cover.png" -> "cover"; "a/b.manifest.json" -> "b"
        std::string file(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
        (*loaded)->SetName(file.substr(0, file.find('.')));
    }
    return loaded;
}

}  // namespace engine
