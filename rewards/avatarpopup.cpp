/*
 * Compares the current child's progress with the criteria rows and turns each newly met row into a
 * stored unlock plus a card. Start runs one pass and then schedules the hide. In the pass,
 * CountsOf gathers the totals, checkLockedAvatar leaves its answer in the member unlock, and
 * Qualifies decides. The index i ties it all together: it is the position in the display list, the
 * criteria row, the value kept in avatarUnlocked and the stored preference, so reordering either
 * list changes what earlier unlocks refer to.
 */
#include "rewards/avatarpopup.h"

#include <algorithm>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Instantiate.h"
#include "rewards/AvatarPopUpPrefabController.h"

namespace {

// Invoke is given scaleZero as text, so the name has to be registered before Start runs. The
// function-local static makes this happen once, however many instances are built.
void RegisterDelayedCalls() {
    static const bool registered =
        engine::MethodRegistry::Register<avatarpopup>(avatarpopup::kScaleZeroMethod, &avatarpopup::scaleZero);
    (void)registered;
}

}  // namespace

avatarpopup::avatarpopup() {
    OptOutOfFrameCalls();
    RegisterDelayedCalls();
}

void avatarpopup::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("_avatarPopUpPrefabController", _avatarPopUpPrefabController);
    visitor.Field("avatarDisplay", avatarDisplay);
    visitor.Field("panel", panel);
    visitor.Field("avatarPopUp", avatarPopUp);
    visitor.Field("avatar", avatar);
}

// The delay is requested after the check, so one hide covers the cards of the whole pass.
void avatarpopup::Start() {
    DataControllerSynopsisScene::avatarpopup = false;
    checkAvatarUnlock();
    Invoke(kScaleZeroMethod, kHideDelaySeconds);
}

// Missing parts of the profile leave their counts at 0, so a new child is still measured against
// the rows.
avatarpopup::Counts avatarpopup::CountsOf(const PlayerProfile& profile) {
    Counts counts;
    if (const auto& achievements = profile.playerAchievementsList) {
        counts.content = achievements->ContentWatched();
        counts.avatars = achievements->Avatars;
        counts.awards = achievements->Award;
    }
    if (const auto& rewards = profile.collectedRewards) {
        // A set, so a toy that is both owned and donated counts once: owned {1, 2} and donated {2,
        // 3} give 3.
        std::set<int> toys;
        if (rewards->toys) toys.insert(rewards->toys->begin(), rewards->toys->end());
        if (rewards->donatedToys) toys.insert(rewards->donatedToys->begin(), rewards->donatedToys->end());
        counts.toys = static_cast<int>(toys.size());
        counts.backgrounds = rewards->backgrounds ? static_cast<int>(rewards->backgrounds->size()) : 0;
    }
    return counts;
}

bool avatarpopup::Qualifies(const AvatarUnlockCriteriaObject& row, const Counts& counts) {
    const bool reached = counts.content >= row.Content && counts.toys >= row.Toys && counts.avatars >= row.Avatars &&
                         counts.backgrounds >= row.Backgrounds && counts.awards >= row.Awards;
    // Zero thresholds are met by anyone, so reached alone would pass an all-zero row. With Content
    // 3 and Toys 2, counts of 4 and 1 fail on toys. A row with only Awards 2 gets through by the
    // last clause once two awards are held.
    const bool anyCount = row.Content > 0 || row.Toys > 0 || row.Avatars > 0 || row.Backgrounds > 0;
    return reached && (anyCount || row.Awards >= 1);
}

void avatarpopup::checkLockedAvatar(int i) {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // The conditional yields a temporary copy of the list, which the const reference keeps alive
    // until the method returns.
    const auto& unlocked = profile ? profile->avatarUnlocked : std::optional<std::vector<int>>();
    unlock = PlayFabAuthService::RememberMe() ? unlocked && std::count(unlocked->begin(), unlocked->end(), i) > 0
                                              : i == avatarPopIndex;
}

void avatarpopup::checkAvatarUnlock() {
    if (!PlayFabAuthService::RememberMe()) return;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const AvatarDisplay* display = avatarDisplay.Get();
    if (!profile || !titleData || !titleData->AvatarUnlockCriteria() || !display) return;
    const std::vector<AvatarUnlockCriteriaObject>& rows = titleData->AvatarUnlockCriteria()->avatarUnlockCriteria;
    Counts counts = CountsOf(*profile);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(display->contents.size()); ++i) {
        checkLockedAvatar(i);
        // Read again on each turn because an unlock below rewrites it. If 5 was stored and avatar
        // 2 unlocks now, the value is 2 by the time i reaches 5, and only avatarUnlocked can then
        // skip avatar 5.
        avatarPopIndex = engine::Preferences::GetInt(kAvatarPopUpIndexKey, -1);
        if (i == avatarPopIndex || unlock) continue;
        // With 10 display entries and 8 rows, indexes 8 and 9 stop here; without this test the row
        // lookup would run past the end.
        if (i >= static_cast<int>(rows.size())) {
            engine::Debug::LogWarning(
                fmt::format("avatarpopup: avatar {} has no unlock criteria row; it is skipped", i));
            continue;
        }
        const AvatarUnlockCriteriaObject& row = rows[static_cast<std::size_t>(i)];
        if (!Qualifies(row, counts)) continue;

        engine::Preferences::SetInt(kAvatarPopUpIndexKey, i);
        if (!profile->avatarUnlocked) profile->avatarUnlocked.emplace();
        profile->avatarUnlocked->push_back(i);
        if (!profile->playerAchievementsList) profile->playerAchievementsList.emplace();
        ++profile->playerAchievementsList->Avatars;
        changed = true;
        scalePopup(1);
        const AvatarContentTypeItem& entry = display->contents[static_cast<std::size_t>(i)];
        // The unlock is already recorded at this point, so a missing template costs only the card.
        if (engine::GameObject* card = _avatarPopUpPrefabController.Get()) {
            engine::GameObject* made = engine::Instantiate(card, panel.Get());
            if (made) made->SetActive(true);
            if (auto* controller = made ? made->GetComponent<AvatarPopUpPrefabController>() : nullptr)
                controller->AssignAvatarPopUp(entry.largeContentIcon.Get());
        }
        // These shared slots hold one avatar: if 2 and 5 unlock in the same pass, 5 is what
        // remains.
        DataControllerSynopsisScene::avatarPopUpSprite = entry.smallContentIcon;
        DataControllerSynopsisScene::AvatarContentTypeItem = std::make_shared<AvatarContentTypeItem>(entry);
        DataControllerSynopsisScene::AvatarUnlockCriteriaObject = row;
        engine::Debug::LogFormat("avatarpopup: avatar {} ({}) unlocked", i, row.Name);
    }
    // Saved at once: the stored "AvatarPopUpIndex" would otherwise skip an avatar a quit has lost.
    if (changed) PlayerDataManager::SetCurrentPlayerProfileData();
}

void avatarpopup::scalePopup(float value) {
    if (engine::GameObject* shown = avatar.Get()) shown->SetActive(true);
    if (engine::GameObject* container = avatarPopUp.Get())
        container->transform()->SetLocalScale(engine::Vector3{value, value, value});
}

// Only the scale changes: the cards are not destroyed, and the avatar object activated by
// scalePopup stays active.
void avatarpopup::scaleZero() {
    if (engine::GameObject* container = avatarPopUp.Get())
        container->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
}
