#pragma once
// avatarpopup: the avatar check of a screen that comes up after content ends. When it comes alive it
// unlocks every avatar whose "AvatarUnlockCriteria" row the current child now meets, records it in the
// child profile and shows one announcement card per avatar; the card container hides 3 s later.
//
// - Only with a remembered login. The last announced avatar ("AvatarPopUpIndex", app-wide) and avatars
//   already in avatarUnlocked are skipped.
// - A row qualifies when the finished content and the child's avatars, toys, backgrounds and awards all
//   reach it and at least one of Content, Avatars, Toys and Backgrounds is above 0, or else Awards is 1 or
//   more: an all-zero row (a free avatar) is never announced. Toys counts the toys the child owns or
//   donated (a donation never takes an avatar back); Backgrounds the collected backgrounds.
// - An avatar without a criteria row (a shorter list) is skipped with one log line.
// - An unlock appends the index to avatarUnlocked, raises the Avatars counter and saves the profile
//   (PlayerDataManager::SetCurrentPlayerProfileData), so a quit right after keeps the avatar.
// - Main thread only.
#include <vector>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "rewards/AvatarDisplay.h"

class avatarpopup : public engine::ScriptBehaviour {
public:
    static constexpr const char* kAvatarPopUpIndexKey = "AvatarPopUpIndex";
    static constexpr const char* kScaleZeroMethod = "scaleZero";
    static constexpr float kHideDelaySeconds = 3.0f;

    avatarpopup();

    engine::Ref<engine::GameObject> _avatarPopUpPrefabController;  // the card template
    engine::Ref<AvatarDisplay> avatarDisplay;
    engine::Ref<engine::Transform> panel;         // parent of the cards
    engine::Ref<engine::GameObject> avatarPopUp;  // the card container
    engine::Ref<engine::GameObject> avatar;       // shown with a card
    bool unlock = false;
    int avatarPopIndex = -1;

    void Fields(engine::FieldVisitor& visitor) override;

    void checkAvatarUnlock();
    void checkLockedAvatar(int i);
    void scalePopup(float value);
    void scaleZero();

    // The child's counts the rows are compared with.
    struct Counts {
        int content = 0, avatars = 0, toys = 0, backgrounds = 0, awards = 0;
    };
    static Counts CountsOf(const PlayerProfile& profile);
    static bool Qualifies(const AvatarUnlockCriteriaObject& row, const Counts& counts);

protected:
    void Start() override;
};
