#include "rewards/RegisterRewardsComponents.h"

#include "rewards/AvatarDisplay.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterRewardsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DenFeatureUnlocking>("DenFeatureUnlocking");
    AvatarDisplay::Register();
    ToyData::Register();
}
