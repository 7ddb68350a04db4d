#include "catalog/CachedStories.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

namespace {

using nlohmann::json;

json Strings(const std::vector<std::string>& values) {
    json list = json::array();
    for (const std::string& value : values) list.push_back(value);
    return list;
}

json ItemJson(const engine::CatalogItem& item) {
    return json{
        {"Bundle", {{"BundledItems", Strings(item.bundledItems)}, {"BundledResultTables", json::array()}}},
        {"CanBecomeCharacter", false},
        {"CatalogVersion", item.catalogVersion},
        {"Consumable", {{"UsagePeriodGroup", ""}}},
        {"Container",
         {{"ItemContents", Strings(item.itemContents)}, {"KeyItemId", ""}, {"ResultTableContents", json::array()}}},
        {"CustomData", item.customData},
        {"Description", item.description},
        {"DisplayName", item.displayName},
        {"InitialLimitedEditionCount", 0},
        {"IsLimitedEdition", false},
        {"IsStackable", false},
        {"IsTradable", false},
        {"ItemClass", item.itemClass},
        {"ItemId", item.itemId},
        {"ItemImageUrl", item.itemImageUrl},
        {"Tags", Strings(item.tags)},
    };
}

std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

std::vector<std::string> TextList(const json& object, const char* outer, const char* inner) {
    std::vector<std::string> values;
    const json* list = &object;
    if (outer) {
        const auto found = object.find(outer);
        if (found == object.end() || !found->is_object()) return values;
        list = &*found;
    }
    const auto found = list->find(inner);
    if (found == list->end() || !found->is_array()) return values;
    for (const json& entry : *found)
        if (entry.is_string()) values.push_back(entry.get<std::string>());
    return values;
}

}  // namespace

std::filesystem::path CachedStories::FilePath() { return engine::Application::PersistentDataPath() / kFileName; }

std::string CachedStories::ToText(const std::vector<engine::CatalogItem>& items) {
    json list = json::array();
    for (const engine::CatalogItem& item : items) list.push_back(ItemJson(item));
    return json{{"stories", std::move(list)}}.dump();
}

engine::Result<std::vector<engine::CatalogItem>> CachedStories::FromText(const std::string& text) {
    const engine::Result<json> document = engine::JsonText::Parse(text);
    if (!document) return engine::Error("not valid JSON: " + document.error());
    const json& parsed = *document;
    if (!parsed.is_object()) return engine::Error("not a JSON object");
    std::vector<engine::CatalogItem> items;
    const auto list = parsed.find("stories");
    if (list == parsed.end() || list->is_null()) return items;
    if (!list->is_array()) return engine::Error("'stories' is not a list");
    for (const json& entry : *list) {
        if (!entry.is_object()) return engine::Error("a story entry is not an object");
        engine::CatalogItem item;
        item.itemId = Text(entry, "ItemId");
        item.itemClass = Text(entry, "ItemClass");
        item.catalogVersion = Text(entry, "CatalogVersion");
        item.displayName = Text(entry, "DisplayName");
        item.description = Text(entry, "Description");
        item.customData = Text(entry, "CustomData");
        item.itemImageUrl = Text(entry, "ItemImageUrl");
        item.tags = TextList(entry, nullptr, "Tags");
        item.bundledItems = TextList(entry, "Bundle", "BundledItems");
        item.itemContents = TextList(entry, "Container", "ItemContents");
        items.push_back(std::move(item));
    }
    return items;
}

engine::Status CachedStories::SaveFile() const {
    engine::Status written = engine::WriteFileAtomically(FilePath(), ToText(stories));
    if (!written) engine::Debug::LogError("CachedStories: could not save the story cache: " + written.error());
    return written;
}

void CachedStories::DeleteStory(const engine::CatalogItem& item) {
    std::erase_if(stories, [&](const engine::CatalogItem& entry) { return entry.itemId == item.itemId; });
    SaveFile();
}

void CachedStories::Clear() {
    stories.clear();
    SaveFile();
}

engine::Status CachedStories::Replace(std::vector<engine::CatalogItem> items) {
    stories = std::move(items);
    return SaveFile();
}

engine::Result<CachedStories> CachedStories::Load(const std::filesystem::path& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) return engine::Error(text.error());
    auto items = FromText(*text);
    if (!items) return engine::Error(path.string() + ": " + items.error());
    CachedStories cache;
    cache.stories = std::move(*items);
    return cache;
}
