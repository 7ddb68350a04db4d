/*
 * Builds the profile screen's award and avatar grids by comparing the child's counters with the
 * criteria rows of the title data. Start shows the current avatar, spawns both grids and
 * subscribes to avatar changes; OnDestroy ends the subscription. Table entry i and criteria row i
 * belong together by index alone, so SpawnAwards checks the lengths before it makes an item. Each
 * made item gets its own copy of the data and handles its taps itself, coming back here only for
 * the highlight kept in DataManager::tempImg.
 */
#include "rewards/AwardsSpawn.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "rewards/AwardPrefabController.h"
#include "rewards/avatarpopup.h"
#include "rewards/awardpopup.h"

namespace {

// White leaves the sprite's own colours unchanged, so only the alpha tells a locked award from an
// unlocked one.
void SetLook(engine::Image* image, float alpha) {
    if (image) image->SetColor(engine::Color(1, 1, 1, alpha));
}

void SetButton(engine::GameObject* object, bool enabled) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->SetEnabled(enabled);
}

}  // namespace

AwardsSpawn::AwardsSpawn() { OptOutOfFrameCalls(); }

void AwardsSpawn::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("avatarPanel", avatarPanel);
    visitor.Field("horizontalPanel1", horizontalPanel1);
    visitor.Field("horizontalPanel2", horizontalPanel2);
    visitor.Field("achievementUI", achievementUI);
    visitor.Field("_avatarNotification", _avatarNotification);
    visitor.Field("awards", awards);
    visitor.Field("avatars", avatars);
    visitor.Field("_awardDisplay", _awardDisplay);
    visitor.Field("_avatarDisplay", _avatarDisplay);
    visitor.Field("ProfileImageAward", ProfileImageAward);
    engine::SpriteRefAccess::Visit(visitor, "lockSprite", lockSprite);
    visitor.Field("_avatarpopup", _avatarpopup);
    visitor.Field("avatarpopuppanel", avatarpopuppanel);
    visitor.Field("topMostPanel", topMostPanel);
}

void AwardsSpawn::Start() {
    // An exception while the grids are built ends up in the log; the subscription below is then
    // not made.
    try {
        const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
        const AvatarDisplay* display = _avatarDisplay.Get();
        if (profile && display) {
            if (const AvatarContentTypeItem* entry = display->Get(profile->avatarIndex)) {
                if (engine::Image* image = ProfileImageAward.Get()) image->SetSprite(entry->largeContentIcon.Get());
            }
        }
        SpawnAwards();
        if (profile) SetAvatar(profile->avatarIndex);
        // The event is static and not tied to this object's life, so the handler keeps a Ref and
        // checks it on every call.
        avatarToken_ = DataManager::OnAvatarUpdated.Add([ref = engine::Ref<AwardsSpawn>(this)](int index) {
            if (AwardsSpawn* self = ref.Get()) self->SetAvatar(index);
        });
        // Set only after Add has returned, so OnDestroy never removes a token that was not handed
        // out.
        subscribed_ = true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AwardsSpawn: ") + e.what());
    }
}

void AwardsSpawn::OnDestroy() {
    if (subscribed_) DataManager::OnAvatarUpdated.Remove(avatarToken_);
    subscribed_ = false;
}

// Puts avatars 6, 9 and 11 in front and lets the rest follow in table order. For n = 12 the result
// is 6, 9, 11, 0, 1, 2, 3, 4, 5, 7, 8, 10; for n = 8 only 6 moves, because 9 and 11 are out of
// range. Each index below n appears exactly once.
std::vector<int> AwardsSpawn::AvatarOrder(int n) {
    std::vector<int> order;
    for (int first : {6, 9, 11})
        if (first < n) order.push_back(first);
    for (int i = 0; i < n; ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    return order;
}

void AwardsSpawn::SpawnAwards() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const AwardDisplay* awardTable = _awardDisplay.Get();
    awardRows_ = titleData && titleData->RewardsUnlockCriteria()
                     ? titleData->RewardsUnlockCriteria()->rewardsUnlockCriteria
                     : std::vector<RewardsUnlockCriteriaobject>();
    const int n = awardTable ? static_cast<int>(awardTable->contents.size()) : 0;
    // Lengths must match exactly, because a row is found only by its index and a shifted row would
    // unlock the wrong award. This return also skips the avatars below.
    if (!awardTable || static_cast<int>(awardRows_.size()) != n) {
        engine::Debug::LogWarning(kAwardCriteriaMismatch);
        return;
    }
    // The first half goes to the first panel and an odd award to the second: with 7 awards, 0 to 2
    // go to horizontalPanel1 and 3 to 6 to horizontalPanel2.
    for (int i = 0; i < n; ++i) AwardsUnlockCheck(i, i < n / 2 ? horizontalPanel1.Get() : horizontalPanel2.Get());

    const AvatarDisplay* avatarTable = _avatarDisplay.Get();
    avatarRows_ = titleData && titleData->AvatarUnlockCriteria()
                      ? titleData->AvatarUnlockCriteria()->avatarUnlockCriteria
                      : std::vector<AvatarUnlockCriteriaObject>();
    const int m = avatarTable ? static_cast<int>(avatarTable->contents.size()) : 0;
    if (!avatarTable || static_cast<int>(avatarRows_.size()) != m) {
        engine::Debug::LogWarning(kAvatarCriteriaMismatch);
        return;
    }
    // Only the order of creation changes; i is still the table index, so entry and row stay
    // paired.
    for (int i : AvatarOrder(m)) AvatarUnlockCheck(i);
    StartCoroutine(LayOutRows());
}

void AwardsSpawn::AwardsUnlockCheck(int i, engine::Transform* row) {
    const AwardDisplay* table = _awardDisplay.Get();
    engine::GameObject* templateObject = awards.Get();
    const AwardContentTypeItem* entry = table ? table->Get(i) : nullptr;
    if (!entry || !templateObject || i >= static_cast<int>(awardRows_.size())) return;
    const RewardsUnlockCriteriaobject& criteria = awardRows_[static_cast<std::size_t>(i)];
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // The entry's classType picks both the counter and the criterion. Reaching the limit is
    // enough: 3 against 3 unlocks, 2 against 3 does not. Without a profile the award stays locked.
    const bool unlocked = profile && awardpopup::CounterOf(*profile, entry->classType) >=
                                         awardpopup::CriterionOf(criteria, entry->classType);

    engine::GameObject* made = engine::Instantiate(templateObject, row);
    if (!made) return;
    made->SetActive(true);
    auto* item = made->GetComponent<AwardPrefabController>();
    if (!item) return;
    if (engine::Image* image = item->image.Get()) {
        image->SetSprite(entry->awards.Get());
        if (entry->awards) image->SetNativeSize();
        SetLook(image, unlocked ? 1.0f : kLockedAlpha);
    }
    // Locked awards can be tapped as well; the unlocked flag handed to the item below lets the
    // card tell them apart.
    SetButton(made, true);
    spriteunlock = unlocked;
    item->Assign(entry->awards.Get(), unlocked);
    item->AssignAwardDisplayContent(*entry, achievementUI.Get(), criteria);
}

void AwardsSpawn::AvatarUnlockCheck(int i) {
    const AvatarDisplay* table = _avatarDisplay.Get();
    engine::GameObject* templateObject = avatars.Get();
    const AvatarContentTypeItem* entry = table ? table->Get(i) : nullptr;
    if (!entry || !templateObject || i >= static_cast<int>(avatarRows_.size())) return;
    const AvatarUnlockCriteriaObject& row = avatarRows_[static_cast<std::size_t>(i)];
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    const avatarpopup::Counts counts = profile ? avatarpopup::CountsOf(*profile) : avatarpopup::Counts();
    // All five limits must be met together. For a row of Content 5 and Awards 2 with zeros
    // elsewhere, 5 content and 2 awards unlock it, while 5 content and 1 award do not.
    const bool unlocked = counts.content >= row.Content && counts.toys >= row.Toys && counts.avatars >= row.Avatars &&
                          counts.backgrounds >= row.Backgrounds && counts.awards >= row.Awards;

    engine::GameObject* made = engine::Instantiate(templateObject, avatarPanel.Get());
    if (!made) return;
    made->SetActive(true);
    auto* item = made->GetComponent<AwardPrefabController>();
    if (!item) return;
    if (engine::Image* image = item->image.Get())
        image->SetSprite(unlocked ? entry->largeContentIcon.Get() : lockSprite.Get());
    // Unlike an award, a locked avatar cannot be tapped, so its card never opens from the grid.
    SetButton(made, unlocked);
    // The template's second child is shown on locked items only; the count check covers a template
    // that has fewer children.
    if (made->transform()->childCount() > 1) made->transform()->GetChild(1)->gameObject()->SetActive(!unlocked);

    item->Assign(entry->smallContentIcon.Get(), unlocked);
    item->AssignAvatarNotificationContent(i, _avatarNotification.Get(), *entry, row);
    item->SetAvatarDescription(GetAvatarContentName(row), row.Content);
    // After an avatar announcement the card takes its word from the announced row, not from the
    // item being made. Each pass of the loop writes the same values, so the repetition changes
    // nothing.
    if (DataControllerSynopsisScene::avatarpopup && DataControllerSynopsisScene::AvatarUnlockCriteriaObject) {
        if (AvatarNotification* card = _avatarNotification.Get()) {
            const AvatarUnlockCriteriaObject& announced = *DataControllerSynopsisScene::AvatarUnlockCriteriaObject;
            card->AvatarText(GetAvatarContentName(announced), announced.Content);
        }
    }
}

engine::Routine AwardsSpawn::LayOutRows() {
    // The layout groups get the rest of this frame to place the new items. They are then switched
    // off before the native sizes are applied, so that they do not rearrange the rows afterwards.
    co_await engine::WaitForEndOfFrame{};
    for (engine::Transform* row : {horizontalPanel1.Get(), horizontalPanel2.Get()}) {
        if (!row) continue;
        if (auto* layout = row->gameObject()->GetComponent<engine::LayoutGroup>()) layout->SetEnabled(false);
        for (int c = 0; c < row->childCount(); ++c) {
            auto* item = row->GetChild(c)->gameObject()->GetComponent<AwardPrefabController>();
            engine::Image* image = item ? item->image.Get() : nullptr;
            if (image && image->sprite()) image->SetNativeSize();
        }
    }
    // The cover goes last, once both rows have their final sizes.
    if (engine::GameObject* cover = topMostPanel.Get()) cover->SetActive(false);
}

// The first limit above 0 in this order names the avatar, even if the row has several: Awards 2
// with Content 5 gives "Awards". A row of zeros gives an empty word.
std::string AwardsSpawn::GetAvatarContentName(const AvatarUnlockCriteriaObject& row) {
    if (row.Avatars > 0) return "Avatars";
    if (row.Awards > 0) return "Awards";
    if (row.Backgrounds > 0) return "Backgrounds";
    if (row.Toys > 0) return "Toys";
    if (row.Content > 0) return "Content";
    return std::string();
}

// Runs once from Start and again on each OnAvatarUpdated. The picture changes only if the index
// has an entry. The profile object is updated in memory; nothing is saved here.
void AwardsSpawn::SetAvatar(int index) {
    const AvatarDisplay* table = _avatarDisplay.Get();
    const AvatarContentTypeItem* entry = table ? table->Get(index) : nullptr;
    if (entry) {
        if (engine::Image* image = ProfileImageAward.Get()) image->SetSprite(entry->largeContentIcon.Get());
    }
    avatarIndex = index;
    if (const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile())
        profile->avatarIndex = index;
    engine::Debug::LogFormat("Avatar Index 2 ={}", index);
}

// Shows the panel at once and then waits, so a caller that awaits this routine goes on about 1 s
// later. An index without an entry clears the picture.
engine::Routine AwardsSpawn::callAvatarPopUp(int index) {
    const AvatarDisplay* table = _avatarDisplay.Get();
    const AvatarContentTypeItem* entry = table ? table->Get(index) : nullptr;
    if (engine::Image* image = _avatarpopup.Get()) image->SetSprite(entry ? entry->largeContentIcon.Get() : nullptr);
    if (engine::GameObject* panel = avatarpopuppanel.Get()) panel->SetActive(true);
    co_await engine::WaitForSeconds{1.0f};
}

void AwardsSpawn::ChangeColor(engine::Image* image) {
    // The old highlight is greyed before the new one is set. When the same item is tapped twice it
    // turns grey and then white again; the other order would leave it grey.
    changeIndividualColor();
    if (!image) return;
    DataManager::tempImg = image;
    // The alpha is kept, so a locked award stays faded while it is highlighted.
    image->SetColor(engine::Color(1, 1, 1, image->color().a));
}

// Award and avatar items share this one remembered image, so a tap in one grid also greys the last
// item tapped in the other. With no remembered image nothing happens.
void AwardsSpawn::changeIndividualColor() {
    if (engine::Image* previous = DataManager::tempImg.Get())
        previous->SetColor(engine::Color(kGrey, kGrey, kGrey, previous->color().a));
}
