#include "rewards/RegisterRewardsComponents.h"

#include "rewards/AchievementAwardSpawn.h"
#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarNotification.h"
#include "rewards/AvatarPRefabController.h"
#include "rewards/AvatarSpawner.h"
#include "rewards/AwardPrefabController.h"
#include "rewards/AwardsSpawn.h"
#include "rewards/BackToProfile.h"
#include "rewards/BackToProfileSettings.h"
#include "rewards/ButtonBackgroundChange.h"
#include "rewards/NotificationPrefabController.h"
#include "rewards/TipsDescriptionPrefabController.h"
#include "rewards/AvatarPopUpPrefabController.h"
#include "rewards/AwardDisplay.h"
#include "rewards/AwardPopUpPrefabController.h"
#include "rewards/awardpopup.h"
#include "rewards/avatarpopup.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterRewardsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DenFeatureUnlocking>("DenFeatureUnlocking");
    ComponentRegistry::Register<avatarpopup>("avatarpopup");
    ComponentRegistry::Register<AvatarPopUpPrefabController>("AvatarPopUpPrefabController");
    ComponentRegistry::Register<awardpopup>("awardpopup");
    ComponentRegistry::Register<AwardPopUpPrefabController>("AwardPopUpPrefabController");
    ComponentRegistry::Register<NotificationPrefabController>("NotificationPrefabController");
    ComponentRegistry::Register<AvatarNotification>("AvatarNotification");
    ComponentRegistry::Register<AwardsSpawn>("AwardsSpawn");
    ComponentRegistry::Register<AwardPrefabController>("AwardPrefabController");
    ComponentRegistry::Register<ButtonBackgroundChange>("ButtonBackgroundChange");
    ComponentRegistry::Register<TipsDescriptionPrefabController>("TipsDescriptionPrefabController");
    ComponentRegistry::Register<BackToProfile>("BackToProfile");
    ComponentRegistry::Register<BackToProfileSettings>("BackToProfileSettings");
    ComponentRegistry::Register<AchievementAwardSpawn>("AchievementAwardSpawn");
    ComponentRegistry::Register<AvatarPRefabController>("AvatarPRefabController");
    ComponentRegistry::Register<AvatarSpawner>("AvatarSpawner");
    AvatarDisplay::Register();
    AwardDisplay::Register();
    ToyData::Register();
}
