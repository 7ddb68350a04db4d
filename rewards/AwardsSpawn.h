#pragma once
// AwardsSpawn: the profile screen's galleries: the award grid (two rows) and the avatar grid of the
// current child, each item locked or unlocked by the child's counts, and the profile picture.
//
// - Built once when it comes alive. Award criteria and avatar criteria must have exactly as many rows as
//   the award and avatar tables; otherwise the grids stay empty with one log line (award rows first: a
//   mismatch there leaves the avatar grid empty too).
// - With n awards, items 0 to n/2 - 1 go into the first row and the rest into the second; avatars come in
//   the order 6, 9, 11, then every other index from 0 up.
// - An award is unlocked (full opacity) when the child's finished titles of its type reach its row's
//   count of that type, otherwise it shows at half opacity and its card reads locked. An avatar is
//   unlocked when every count of its row is reached (toys the child owns or donated; a row of zeros is
//   free); a locked one shows the lock picture and its lock mark, and cannot be tapped.
// - SetAvatar follows DataManager::OnAvatarUpdated while the galleries live.
// - ChangeColor keeps the one highlighted item picture (DataManager::tempImg): white, the previous one
//   back to grey (229/255); the picture's opacity (a locked award's half) is kept.
// - Main thread only.
#include <string>
#include <vector>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/RewardsUnlockCriteria.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarNotification.h"
#include "rewards/AwardDisplay.h"
#include "rewards/NotificationPrefabController.h"

class AwardPrefabController;

class AwardsSpawn : public engine::ScriptBehaviour {
public:
    static constexpr const char* kAwardCriteriaMismatch =
        "Rewards Criteria not populated on PlayerFab title data manager";
    static constexpr const char* kAvatarCriteriaMismatch =
        "Avatar Criteria not populated on PlayerFab title data manager";
    static constexpr float kLockedAlpha = 0.5f;
    static constexpr float kGrey = 229.0f / 255.0f;

    AwardsSpawn();

    engine::Ref<engine::Transform> avatarPanel;
    engine::Ref<engine::Transform> horizontalPanel1;
    engine::Ref<engine::Transform> horizontalPanel2;
    engine::Ref<NotificationPrefabController> achievementUI;
    engine::Ref<AvatarNotification> _avatarNotification;
    engine::Ref<engine::GameObject> awards;   // award item template (AwardPrefabController)
    engine::Ref<engine::GameObject> avatars;  // avatar item template (AwardPrefabController)
    engine::Ref<AwardDisplay> _awardDisplay;
    engine::Ref<AvatarDisplay> _avatarDisplay;
    engine::Ref<engine::Image> ProfileImageAward;
    engine::Ref<engine::Sprite> lockSprite;
    engine::Ref<engine::Image> _avatarpopup;
    engine::Ref<engine::GameObject> avatarpopuppanel;
    engine::Ref<engine::GameObject> topMostPanel;
    bool spriteunlock = false;
    int avatarIndex = 0;

    void Fields(engine::FieldVisitor& visitor) override;

    void SpawnAwards();
    void AwardsUnlockCheck(int i, engine::Transform* row);
    void AvatarUnlockCheck(int i);
    void SetAvatar(int index);
    engine::Routine callAvatarPopUp(int index);

    static std::string GetAvatarContentName(const AvatarUnlockCriteriaObject& row);
    static void ChangeColor(engine::Image* image);
    static void changeIndividualColor();
    // The avatar grid's order for n avatars.
    static std::vector<int> AvatarOrder(int n);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LayOutRows();

    std::vector<RewardsUnlockCriteriaobject> awardRows_;
    std::vector<AvatarUnlockCriteriaObject> avatarRows_;
    engine::Event<int>::Token avatarToken_ = 0;
    bool subscribed_ = false;
};
