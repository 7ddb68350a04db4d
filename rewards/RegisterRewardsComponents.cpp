#include "rewards/RegisterRewardsComponents.h"

#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarPopUpPrefabController.h"
#include "rewards/avatarpopup.h"
#include "rewards/DenDataManager.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterRewardsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DenFeatureUnlocking>("DenFeatureUnlocking");
    ComponentRegistry::Register<DenDataManager>("DenDataManager");
    ComponentRegistry::Register<avatarpopup>("avatarpopup");
    ComponentRegistry::Register<AvatarPopUpPrefabController>("AvatarPopUpPrefabController");
    AvatarDisplay::Register();
    ToyData::Register();
}
