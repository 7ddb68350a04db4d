#pragma once
// AllInOneCheats: what the hidden developer menu leaves behind for the shipped flow. The menu itself is a
// developer screen; only these members are read outside it:
//
// - GetTestContent(): the developer test list, kept in the preference "test_content_data" as entries
//   "category,content" joined by "$" (e.g. "container-stories,bundle-moon-lantern$container-books,x").
//   Empty when the preference is unset. CatalogManager reads it on every catalog load from the backend and
//   appends each content id to the container named by its category id. SetTestContent / ClearTestContent
//   change the preference (saved at once) and ask the catalog for a fresh load, so the change shows now.
// - SwitchCatalogVersion(version): the developer catalog switch: stores the catalog version the next
//   catalog request asks for (CatalogManager::SetCatalogVersion) and refreshes the catalog.
// - alwaysShowReviewPopup: false at start; a cheat sets it so that every end of content opens the review
//   chain.
// - Main thread only. Nothing here is validated: a malformed test list is the catalog's to ignore.
#include <string>
#include <string_view>

#include "platform/engine/ResetRegistry.h"

class AllInOneCheats {
public:
    AllInOneCheats() = delete;

    static constexpr const char* kTestContentKey = "test_content_data";

    static inline bool alwaysShowReviewPopup = false;

    static std::string GetTestContent();
    static void SetTestContent(std::string_view entries);
    static void ClearTestContent();
    static void SwitchCatalogVersion(std::string_view version);

    // The static flags back to their start values (tests). The preference is left alone.
    static void ResetForTests() { alwaysShowReviewPopup = false; }
};

inline const engine::ResetRegistration registerAllInOneCheatsReset{engine::ResetStage::AppManagers, "AllInOneCheats",
                                                                   &AllInOneCheats::ResetForTests};
