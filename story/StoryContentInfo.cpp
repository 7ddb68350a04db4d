/*
 * Answers questions about the selected bundle by reading it afresh on each call, with a fallback
 * when none is selected, so callers need no null check.
 */
#include "story/StoryContentInfo.h"

#include "catalog/DataControllerSynopsisScene.h"

std::string StoryContentInfo::SceneName() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle ? bundle->customData.GetSceneName() : std::string();
}

std::string StoryContentInfo::CategoryName() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle ? bundle->customData.categoryName : std::string();
}

std::optional<BundleType> StoryContentInfo::Type() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // An empty optional equals no BundleType, so type comparisons such as the one in
    // IsLearnArabicGame are false without a selection.
    if (!bundle) return std::nullopt;
    return bundle->ClassType();
}

bool StoryContentInfo::AllowToContinue() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->customData.allowToContinue;
}

bool StoryContentInfo::IsLearnArabicGame() { return CategoryName() == "Learn Arabic" && Type() == BundleType::Games; }
