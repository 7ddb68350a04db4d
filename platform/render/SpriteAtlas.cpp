/*
 * Turns a JSON description and its image into a texture with named sprites, and keeps those
 * sprites for lookup by name. FromFile first checks what the whole atlas depends on and returns an
 * Error if that fails, then builds the atlas and passes the well-formed entries to AddSprite.
 * Sprites sit in a vector in insertion order and lookups scan it; callers get raw pointers to
 * sprites the atlas goes on owning.
 */
#include "platform/render/SpriteAtlas.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/Texture.h"
#include "platform/store/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Accepts only an array of exactly count numbers. On failure out may be partly written, so the
// caller must discard it.
bool ReadFloats(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// "Buttons.atlas.json" -> "Buttons".
std::string AtlasBaseName(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // The longest suffix comes first: with .json ahead of it, Buttons.atlas.json would become
    // Buttons.atlas. The size test keeps a file named just .json from giving an empty name.
    for (const char* suffix : {".atlas.json", ".ATLAS.JSON", ".json"}) {
        const std::string s(suffix);
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    return file.stem().string();
}

}  // namespace

// Object(tag) copies the tag before it is moved into tag_, since the base class is initialised
// first.
SpriteAtlas::SpriteAtlas(std::string tag, Texture* texture) : Object(tag), tag_(std::move(tag)), texture_(texture) {}

// texture_ is set from ownedTexture_, so ownedTexture_ must stay declared before it in the class.
SpriteAtlas::SpriteAtlas(std::string tag, std::unique_ptr<Texture> texture)
    : Object(tag), tag_(std::move(tag)), ownedTexture_(std::move(texture)), texture_(ownedTexture_.get()) {}

SpriteAtlas::~SpriteAtlas() {
    // The sprites refer to the texture, so they are destroyed before it.
    sprites_.clear();
    ownedTexture_.reset();
}

Texture* SpriteAtlas::texture() const { return texture_.Get(); }

Sprite* SpriteAtlas::AddSprite(std::string name, Rect rect, Vector2 pivot, Vector4 border, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>(texture(), rect, pivot, pixelsPerUnit, border);
    sprite->SetName(name);
    Sprite* raw = sprite.get();
    for (auto& existing : sprites_)
        if (existing->name() == name) {
            // The new sprite takes over the old one's slot, which keeps the order. The old sprite
            // is destroyed here, so raw pointers to it must not be used afterwards.
            existing = std::move(sprite);
            return raw;
        }
    sprites_.push_back(std::move(sprite));
    return raw;
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_)
        if (sprite->name() == name) return sprite.get();
    return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
    std::vector<Sprite*> out;
    out.reserve(sprites_.size());
    for (const auto& sprite : sprites_) out.push_back(sprite.get());
    return out;
}

Result<std::unique_ptr<SpriteAtlas>> SpriteAtlas::FromFile(const std::filesystem::path& descriptionFile) {
    std::ifstream in(descriptionFile, std::ios::binary);
    if (!in) return Error("cannot open " + descriptionFile.string());
    std::stringstream text;
    text << in.rdbuf();
    Result<json> parsed = JsonText::Parse(text.view());
    if (!parsed.ok()) return Error("not valid JSON: " + parsed.error());
    json& doc = *parsed;
    if (!doc.is_object()) return Error("not a JSON object");
    if (!doc.contains("texture") || !doc["texture"].is_string()) return Error("no \"texture\" file name");
    // The image name is resolved against the description's folder, not the working directory.
    const auto imageFile = descriptionFile.parent_path() / doc["texture"].get<std::string>();
    auto texture = Texture::FromFile(imageFile);
    if (!texture.ok()) return Error("texture " + imageFile.filename().string() + ": " + texture.error());

    std::string tag = AtlasBaseName(descriptionFile);
    if (doc.contains("tag") && doc["tag"].is_string()) tag = doc["tag"].get<std::string>();
    float defaultPpu = 100.0f;
    if (doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number())
        defaultPpu = doc["pixelsPerUnit"].get<float>();

    auto atlas = std::make_unique<SpriteAtlas>(tag, std::move(texture.value()));
    // A missing list gives an atlas without sprites, while a value of another type fails the load.
    const json& sprites = doc.contains("sprites") ? doc["sprites"] : json::array();
    if (!sprites.is_array()) return Error("\"sprites\" is not a list");
    int skipped = 0;
    std::string firstProblem;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const json& entry = sprites[i];
        // Declared inside the loop so that no values carry over from the previous entry. rect
        // needs no default, because an entry without a valid one is skipped.
        float rect[4], pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
        std::string problem;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            problem = "no name";
        else if (!entry.contains("rect") || !ReadFloats(entry["rect"], rect, 4))
            problem = "\"rect\" is not [x, y, w, h]";
        else if (entry.contains("pivot") && !ReadFloats(entry["pivot"], pivot, 2))
            problem = "\"pivot\" is not [x, y]";
        else if (entry.contains("border") && !ReadFloats(entry["border"], border, 4))
            problem = "\"border\" is not [left, bottom, right, top]";
        if (!problem.empty()) {
            // Just the first problem is kept, so many bad entries still lead to a single warning.
            if (skipped++ == 0) firstProblem = fmt::format("sprite {}: {}", i, problem);
            continue;
        }
        float ppu = defaultPpu;
        if (entry.contains("pixelsPerUnit") && entry["pixelsPerUnit"].is_number())
            ppu = entry["pixelsPerUnit"].get<float>();
        atlas->AddSprite(entry["name"].get<std::string>(), Rect(rect[0], rect[1], rect[2], rect[3]),
                         Vector2(pivot[0], pivot[1]), Vector4(border[0], border[1], border[2], border[3]), ppu);
    }
    if (skipped > 0)
        Debug::LogWarning(fmt::format("SpriteAtlas '{}': skipped {} bad sprite entr{} ({})", tag, skipped,
                                      skipped == 1 ? "y" : "ies", firstProblem));
    return atlas;
}

}  // namespace engine
