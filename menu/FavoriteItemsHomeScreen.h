#pragma once
// FavoriteItemsHomeScreen: the search screen's results ("HomeSearch"). For now only the search text it
// remembers for the process (lastSearchTerm); the screen itself comes with the search screen. The
// sidebar's search entry empties it before opening the search.
#include <string>
#include "platform/engine/ResetRegistry.h"

class FavoriteItemsHomeScreen {
public:
    FavoriteItemsHomeScreen() = delete;

    static inline std::string lastSearchTerm;

    static void ResetForTests() { lastSearchTerm.clear(); }
};

inline const engine::ResetRegistration registerFavoriteItemsHomeScreenReset{
    engine::ResetStage::AppManagers, "FavoriteItemsHomeScreen", &FavoriteItemsHomeScreen::ResetForTests};
