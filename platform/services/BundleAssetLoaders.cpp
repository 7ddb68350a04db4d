/*
 * Picks a loader for a bundle file by its extension and turns the file's bytes into an engine
 * object. One table, shared by the whole process and built on first use, holds the built-in kinds;
 * Register adds to it or replaces rows. Load finds the row, runs its loader, puts an empty object
 * in place of a refused file where the row allows it, and sees to the object's name. The table has
 * no lock, so Register must not run while another thread uses it.
 */
#include "platform/services/BundleAssetLoaders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/render/Texture.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/store/JsonText.h"

namespace engine {

namespace {

struct Entry {
    std::string extension;  // lower case, with the dot
    BundleAssetLoaders::Loader loader;
    BundleAssetLoaders::StandIn standIn;  // empty: a refused file fails the load
};

// Takes unsigned char because std::tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Brings the extension to one form, so "PNG", "png" and ".png" name the same row; an empty one is
// ignored.
void Put(std::vector<Entry>& table, std::string extension, BundleAssetLoaders::Loader loader,
         BundleAssetLoaders::StandIn standIn = {}) {
    extension = Lower(extension);
    if (extension.empty()) return;
    if (extension.front() != '.') extension.insert(extension.begin(), '.');
    std::erase_if(table, [&](const Entry& e) { return e.extension == extension; });
    table.push_back(Entry{std::move(extension), loader, standIn});
    // Longest first, so ".manifest.json" is tried before anything shorter that also matches.
    std::stable_sort(table.begin(), table.end(),
                     [](const Entry& a, const Entry& b) { return a.extension.size() > b.extension.size(); });
}

// "anim/Wave.anim.json" -> "Wave".
std::string BaseName(std::string_view path) {
    // Cuts at the first dot after the last '/', so multi-part extensions go completely:
    // "a/Wave.v2.anim.json" gives "Wave". A file name that starts with a dot gives an empty text.
    std::string file(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    return file.substr(0, file.find('.'));
}

// Clips and controllers from their JSON text. A controller's clip paths are looked up through Resources,
// so the bundle that loads one answers them from its own files (AssetBundle puts its resolver in place).
template <class T>
BundleAssetLoaders::Loader AnimationLoader() {
    // The bytes are viewed as text without a copy, and the view lasts only as long as the caller's
    // buffer.
    return [](std::span<const std::uint8_t> bytes, std::string_view path) -> Result<std::unique_ptr<Object>> {
        auto parsed =
            T::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), BaseName(path));
        if (!parsed.ok()) return Error(parsed.error());
        return std::unique_ptr<Object>(std::move(parsed).value());
    };
}

// Built inside the function on the first call, so a Register made during static initialization
// already finds the built-ins and can replace them.
std::vector<Entry>& Table() {
    static std::vector<Entry> table = [] {
        std::vector<Entry> built;
        auto texture = [](std::span<const std::uint8_t> bytes, std::string_view) -> Result<std::unique_ptr<Object>> {
            auto decoded = Texture::Decode(bytes);
            if (!decoded.ok()) return Error(decoded.error());
            return std::unique_ptr<Object>(std::move(decoded).value());
        };
        auto clip = [](std::span<const std::uint8_t> bytes, std::string_view path) -> Result<std::unique_ptr<Object>> {
            // stem() drops only the last extension: "sfx/roar.v2.wav" passes "roar.v2", where
            // BaseName would give "roar".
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
        Put(built, ".anim.json", AnimationLoader<AnimationClip>(), [] { return std::make_unique<AnimationClip>(); });
        Put(built, ".controller.json", AnimationLoader<AnimatorController>(),
            [] { return std::make_unique<AnimatorController>(); });
        auto rig = [](std::span<const std::uint8_t> bytes, std::string_view path) -> Result<std::unique_ptr<Object>> {
            auto document =
                JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            if (!document.ok()) return Error(document.error());
            auto parsed = SkeletonData::FromJson(*document, BaseName(path));
            if (!parsed.ok()) return Error(parsed.error());
            // The rig's parts are the bundle's own pictures, found only while the bundle loads.
            (*parsed)->PinSprites();
            return std::unique_ptr<Object>(std::move(parsed).value());
        };
        Put(built, ".rig.json", rig, [] { return std::make_unique<SkeletonData>(); });
        return built;
    }();
    return table;
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The entry whose extension the path ends with (and is more than).
const Entry* EntryFor(std::string_view path) {
    // The table holds lower-case extensions, so "Cover.PNG" is matched in lower case; loaders
    // still get the path as written.
    const std::string lower = Lower(path);
    // The first match wins, which is the longest because of the order Put keeps: with ".json"
    // registered as well, "b.manifest.json" still goes to the manifest loader. The result points
    // into the table and is good only until the next Register.
    for (const Entry& entry : Table())
        if (EndsWith(lower, entry.extension) && lower.size() > entry.extension.size()) return &entry;
    return nullptr;
}

}  // namespace

void BundleAssetLoaders::Register(std::vector<std::string> extensions, Loader loader, StandIn standIn) {
    for (std::string& extension : extensions) Put(Table(), std::move(extension), loader, standIn);
}

// Null when no extension matches. The pointer leads into the table, so do not keep it across a
// Register.
const BundleAssetLoaders::Loader* BundleAssetLoaders::Find(std::string_view path) {
    const Entry* entry = EntryFor(path);
    return entry ? &entry->loader : nullptr;
}

// Comes out in matching order, longest first, not alphabetically.
std::vector<std::string> BundleAssetLoaders::Extensions() {
    std::vector<std::string> out;
    for (const Entry& entry : Table()) out.push_back(entry.extension);
    return out;
}

Result<std::unique_ptr<Object>> BundleAssetLoaders::Load(std::span<const std::uint8_t> bytes, std::string_view path,
                                                         std::string_view source) {
    const Entry* entry = EntryFor(path);
    if (!entry) return Error("no loader for this kind of file");
    auto loaded = entry->loader(bytes, path);
    // A loader that succeeds with a null pointer is treated as a refusal, so the code below can
    // use the object without a null check.
    if (loaded.ok() && !*loaded) loaded = Error("the loader returned nothing");
    bool standingIn = false;
    if (!loaded.ok()) {
        if (!entry->standIn) return loaded;
        // Logged before the assignment below replaces loaded and its error. The message names the
        // source, or the path when no source was given.
        Debug::LogWarning(fmt::format("BundleAssetLoaders: {}: {}; an empty one stands in",
                                      source.empty() ? path : source, loaded.error()));
        loaded = entry->standIn();
        standingIn = true;
    }
    // "images/cover.png" -> "cover"; "a/b.manifest.json" -> "b"; a stand-in takes the name of its file.
    if (standingIn || (*loaded)->name().empty()) (*loaded)->SetName(BaseName(path));
    return loaded;
}

}  // namespace engine
