/*
 * Fills an avatar panel with picture, name and the line telling how the avatar is earned, and
 * makes the avatar the current child's when ChangeProfile runs. The static avatarpopup flag
 * selects between two paths. When it is set, Start fills the panel from the shared statics and
 * ChangeProfile takes the index from the preferences; otherwise the panel's own avatarIndex
 * counts. ChangeProfile clears the flag at its end, so anything that depends on it must come
 * before.
 */
#include "rewards/AvatarNotification.h"

#include <fmt/format.h>

#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "rewards/AwardsSpawn.h"
#include "rewards/avatarpopup.h"

AvatarNotification::AvatarNotification() {
    OptOutOfFrameCalls();
    // A function-local static is initialised once, so the first object built registers the method
    // name and later ones skip it.
    static const bool registered =
        engine::MethodRegistry::Register<AvatarNotification>("ChangeProfile", &AvatarNotification::ChangeProfile);
    (void)registered;
}

void AvatarNotification::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("profile", profile);
    visitor.Field("ProfileImageAward", ProfileImageAward);
    visitor.Field("avatarImage", avatarImage);
    visitor.Field("avatarName", avatarName);
    visitor.Field("avatarDescription", avatarDescription);
    visitor.Field("selectButton", selectButton);
    visitor.Field("avatarDisplay", avatarDisplay);
}

void AvatarNotification::Start() {
    // The criteria are dereferenced below, so the flag alone is not enough. The picture may be
    // null, which assignAvatarSprite accepts.
    if (DataControllerSynopsisScene::avatarpopup && DataControllerSynopsisScene::AvatarUnlockCriteriaObject) {
        assignAvatarSprite(DataControllerSynopsisScene::avatarPopUpSprite.Get(),
                           *DataControllerSynopsisScene::AvatarUnlockCriteriaObject);
    }
}

void AvatarNotification::AssignAvatarNotification(const AvatarContentTypeItem& entry,
                                                  const AvatarUnlockCriteriaObject& criteria) {
    // The entry is copied, so this object does not depend on the table's entry staying in place.
    // Nothing is drawn yet.
    item = std::make_shared<AvatarContentTypeItem>(entry);
    row = criteria;
}

// A word set here takes precedence over the one setText would derive from the criteria; it shows
// from the next setText on.
void AvatarNotification::AvatarText(std::string word, int count) {
    contentName = std::move(word);
    contentCount = count;
}

// The word is matched exactly and picks which count is read: "Toys" with 3 gives "Earn 3 Toys". A
// count of 0 or less gives an empty line, and an unmatched word gives "Default Avatar".
std::string AvatarNotification::Describe(const std::string& word, const AvatarUnlockCriteriaObject& criteria) {
    const auto line = [](const char* lead, int count, const char* what) {
        return count > 0 ? fmt::format("{} {} {}", lead, count, what) : std::string();
    };
    if (word == "Avatars") return line("Earn", criteria.Avatars, "Avatars");
    if (word == "Backgrounds") return line("earn", criteria.Backgrounds, "Backgrounds");
    if (word == "Awards") return line("Earn", criteria.Awards, "Awards");
    if (word == "Toys") return line("Earn", criteria.Toys, "Toys");
    if (word == "Content") return line("Finish", criteria.Content, "Content");
    return "Default Avatar";
}

void AvatarNotification::setText(const AvatarUnlockCriteriaObject& criteria) {
    const std::string word = contentName.empty() ? AwardsSpawn::GetAvatarContentName(criteria) : contentName;
    if (engine::Text* text = avatarDescription.Get()) text->SetText(Describe(word, criteria));
}

void AvatarNotification::assignAvatarSprite(engine::Sprite* picture, const AvatarUnlockCriteriaObject& criteria) {
    row = criteria;
    if (engine::Image* image = avatarImage.Get()) {
        image->SetSprite(picture);
        // Without a picture there is no size to take, so the image keeps the one it has.
        if (picture) image->SetNativeSize();
    }
    if (engine::Text* text = avatarName.Get()) text->SetText(criteria.Name);
    setText(criteria);
    const engine::Image* shown = profile.Get();
    // Pictures are compared by name, so two sprite objects with the same name count as the same
    // avatar. The button is hidden only on a match; a missing picture on either side leaves it
    // visible.
    const bool same = picture && shown && shown->sprite() && shown->sprite()->name() == picture->name();
    if (engine::GameObject* button = selectButton.Get()) button->SetActive(!same);
}

void AvatarNotification::ChangeProfile() {
    int index = avatarIndex;
    if (DataControllerSynopsisScene::avatarpopup) {
        // The announced avatar is the one the child picks.
        index = engine::Preferences::GetInt(avatarpopup::kAvatarPopUpIndexKey, -1);
        if (DataControllerSynopsisScene::AvatarContentTypeItem) {
            if (engine::Image* image = profile.Get())
                image->SetSprite(DataControllerSynopsisScene::AvatarContentTypeItem->largeContentIcon.Get());
        }
    }
    const AvatarDisplay* display = avatarDisplay.Get();
    const AvatarContentTypeItem* entry = display ? display->Get(index) : nullptr;
    if (entry) {
        // The index goes to DataManager even when there is no current profile. In the profile it
        // is set before SetCurrentPlayerProfileData is called, so that call finds the new value.
        DataManager::SetAvatarIndex(index);
        if (const std::shared_ptr<PlayerProfile> child = PlayerDataManager::CurrentProfile()) {
            child->avatarIndex = index;
            PlayerDataManager::SetCurrentPlayerProfileData();
        }
        if (engine::Image* image = ProfileImageAward.Get()) image->SetSprite(entry->largeContentIcon.Get());
        // The avatar is now the chosen one, so there is nothing left to select.
        if (engine::GameObject* button = selectButton.Get()) button->SetActive(false);
    } else {
        engine::Debug::LogWarningFormat("AvatarNotification: avatar {} is not in the avatar table; nothing changes",
                                        index);
    }
    DataControllerSynopsisScene::avatarpopup = false;
    // Stays empty when there is no entry or it has no large picture, so no name is read through a
    // null reference.
    const std::string name = entry && entry->largeContentIcon ? entry->largeContentIcon->name() : std::string();
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kSwitchAvatarEvent).Add({"Reward Name", name}), true);
}
