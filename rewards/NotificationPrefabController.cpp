/*
 * Fills an award card from a picture, an award, its criteria row and an unlocked flag, and words
 * the criterion for each content type. Start takes an announced award from the static slots of
 * DataControllerSynopsisScene, and AssignComponent can also be called directly with other data.
 * Each image or text of the card is optional: a missing one is skipped and the rest are still
 * filled.
 */
#include "rewards/NotificationPrefabController.h"

#include <memory>

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "rewards/awardpopup.h"

void NotificationPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("awardImage", awardImage);
    visitor.Field("awardTitle", awardTitle);
    visitor.Field("awardDescription", awardDescription);
    visitor.Field("awardStatus", awardStatus);
    visitor.Field("awardDate", awardDate);
}

void NotificationPrefabController::Start() {
    // Both pointers are tested along with the flag because they are dereferenced in the call
    // below.
    if (DataControllerSynopsisScene::awardpopup && DataControllerSynopsisScene::_awardDisplay &&
        DataControllerSynopsisScene::RewardsUnlockCriteriaobject) {
        AssignComponent(DataControllerSynopsisScene::awardPopUpSprite.Get(),
                        *DataControllerSynopsisScene::_awardDisplay, true,
                        *DataControllerSynopsisScene::RewardsUnlockCriteriaobject);
    }
    // Cleared only after the card is filled, so the next card to start does not show the same
    // announcement again.
    DataControllerSynopsisScene::awardpopup = false;
}

// The number picks the noun's form: 1 gives "Listen to 1 Audiobook", 3 gives "Play 3 Games", and 0
// takes the plural.
std::string NotificationPrefabController::Description(BundleType type, int n) {
    const bool one = n == 1;
    switch (type) {
        case BundleType::Audio: return fmt::format("Listen to {} Audio{}", n, one ? "book" : "books");
        case BundleType::Video: return fmt::format("Watch {} Video{}", n, one ? "" : "s");
        case BundleType::Picture: return fmt::format("Read {}{}", n, one ? " Picture Book" : " Picture Books");
        case BundleType::Games: return fmt::format("Play {}{}", n, one ? " Game" : " Games");
        case BundleType::Interactive: return fmt::format("Read {}{}", n, one ? " Touch Book" : " Touch Books");
    }
    // A type outside the cases above gets an empty description.
    return std::string();
}

void NotificationPrefabController::AssignComponent(engine::Sprite* picture, const AwardContentTypeItem& item,
                                                   bool unlocked, const RewardsUnlockCriteriaobject& row) {
    if (engine::Image* image = awardImage.Get()) {
        image->SetSprite(picture);
        // The native size comes from the sprite, so this has to follow SetSprite and is skipped
        // when there is no picture.
        if (picture) image->SetNativeSize();
    }
    if (engine::Text* text = awardTitle.Get()) text->SetText(row.Name);
    if (engine::Text* text = awardDescription.Get())
        text->SetText(Description(item.classType, awardpopup::CriterionOf(row, item.classType)));
    if (engine::Text* text = awardStatus.Get()) text->SetText(unlocked ? kUnlockedStatus : kLockedStatus);
    engine::Text* date = awardDate.Get();
    if (!date) return;
    if (!unlocked) {
        date->SetText(" ");
        return;
    }
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile || !profile->AwardDateLists || !item.awards) return;
    const std::string& pictureName = item.awards->name();
    // Walking from the end lets the last matching record win: with records for A, B and A, award A
    // shows the date of the third.
    for (auto record = profile->AwardDateLists->rbegin(); record != profile->AwardDateLists->rend(); ++record) {
        if (record->awardSpriteName.value_or("") == pictureName) {
            date->SetText(record->date.value_or(""));
            return;
        }
    }
}
