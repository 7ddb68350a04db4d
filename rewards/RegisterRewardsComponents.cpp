#include "rewards/RegisterRewardsComponents.h"

#include "rewards/AvatarDisplay.h"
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
    AvatarDisplay::Register();
    AwardDisplay::Register();
    ToyData::Register();
}
