#pragma once
// CachedStories: the story menu's copy of the backend story catalog, kept in "cachedStories.json" directly
// in the app data folder, so an offline start can build the same stories.
//
// - The file holds {"stories":[item, ...]}, each item in the backend's own catalog-item form (ItemId,
//   DisplayName, ItemClass, CustomData, Bundle.BundledItems, Container.ItemContents, Description,
//   ItemImageUrl and the backend's other item fields with their empty values).
// - Every write replaces the whole file crash-safely (temporary file, flush, rename): a crash leaves the
//   old list or the new one, never a broken file. A failed write logs one line and keeps the list in memory.
// - Load reads the file; a file that is missing or does not parse is an error for the caller (who logs it
//   and treats the cache as empty), and the broken file itself is left alone.
// - CacheStory appends and does not save; Replace, DeleteStory and Clear save at once.
// - Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/BackendDataRecords.h"
#include "platform/store/Result.h"

class CachedStories {
public:
    static constexpr const char* kFileName = "cachedStories.json";

    std::vector<engine::CatalogItem> stories;

    void CacheStory(const engine::CatalogItem& item) { stories.push_back(item); }
    // Writes the whole list to the file.
    engine::Status SaveFile() const;
    // Removes every entry with the item's id, then saves.
    void DeleteStory(const engine::CatalogItem& item);
    // Empties the list and saves.
    void Clear();
    // The list becomes exactly these items, in this order, written in one file replacement (a catalog
    // reload never appends to what the file held).
    engine::Status Replace(std::vector<engine::CatalogItem> items);

    static std::filesystem::path FilePath();
    static engine::Result<CachedStories> Load(const std::filesystem::path& path = FilePath());

    // The backend's catalog-item form, as the file stores it; ToText/FromText are the whole file.
    static std::string ToText(const std::vector<engine::CatalogItem>& items);
    static engine::Result<std::vector<engine::CatalogItem>> FromText(const std::string& text);
};
