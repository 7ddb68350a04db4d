#pragma once
// StoryContentInfo: what the story runtime reads of the selected bundle (DataControllerSynopsisScene::
// catalogBundle): its scene name, category name and type. Without a selected bundle every answer is empty
// (type Audio, the catalog's fallback), so a content scene opened on its own runs with no catalog rules.
#include <optional>
#include <string>

#include "catalog/BundleType.h"

class StoryContentInfo {
public:
    StoryContentInfo() = delete;

    static std::string SceneName();
    static std::string CategoryName();
    static std::optional<BundleType> Type();
    static bool AllowToContinue();
    // The "Learn Arabic" games fire their end-of-content recommendation from the scene shell instead.
    static bool IsLearnArabicGame();
};
