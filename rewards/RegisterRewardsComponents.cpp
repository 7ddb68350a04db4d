/*
 * Ties the component classes of the den, the awards and the avatars to the text names under which
 * the component registry holds them. RegisterRewardsComponents does this in one pass: most classes
 * go straight to the registry, and the last three go through their own static Register functions.
 * No entry is made here until that function is called.
 */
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
#include "rewards/DenDataManager.h"
#include "rewards/BackgroundDataManager.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenManager.h"
#include "rewards/DenTutorialManager.h"
#include "rewards/MyDenSoundManager.h"
#include "rewards/OverlapCheck.h"
#include "rewards/ScrollAppearanceHandler.h"
#include "rewards/ScrollAppearancrManager.h"
#include "rewards/ScrollIndexManager.h"
#include "rewards/ToggleBackgroundsSlider.h"
#include "rewards/ToyIndexHandler.h"
#include "rewards/ToyPrefabData.h"
#include "rewards/ToysDragManager.h"
#include "rewards/UnlockBackgroundsPopUp.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"
#include "platform/serial/ComponentRegistry.h"

// The function has no conditions and keeps no state of its own, so one call covers the whole set.
// A new component needs its header included above as well as a line here, because the template
// argument must name a declared class.
void RegisterRewardsComponents() {
    using engine::ComponentRegistry;
    // The compiler checks the class in the angle brackets but not the text beside it. Renaming a
    // class therefore leaves its registered name as it was until the text is edited too.
    ComponentRegistry::Register<DenFeatureUnlocking>("DenFeatureUnlocking");
    ComponentRegistry::Register<DenDataManager>("DenDataManager");
    ComponentRegistry::Register<BackgroundDataManager>("BackgroundDataManager");
    ComponentRegistry::Register<DenInteractiveVOsManager>("DenInteractiveVOsManager");
    ComponentRegistry::Register<DenManager>("DenManager");
    // Being a ZQD::Singleton does not exempt a class from this list: this one and
    // MyDenSoundManager are entered just like an ordinary component such as OverlapCheck.
    ComponentRegistry::Register<DenTutorialManager>("DenTutorialManager");
    ComponentRegistry::Register<MyDenSoundManager>("MyDenSoundManager");
    ComponentRegistry::Register<OverlapCheck>("OverlapCheck");
    ComponentRegistry::Register<ScrollAppearanceHandler>("ScrollAppearanceHandler");
    // The spelling is the same in the class and in the text, and a lookup by name has to use these
    // exact letters.
    ComponentRegistry::Register<ScrollAppearancrManager>("ScrollAppearancrManager");
    ComponentRegistry::Register<ScrollIndexManager>("ScrollIndexManager");
    ComponentRegistry::Register<ToggleBackgroundsSlider>("ToggleBackgroundsSlider");
    ComponentRegistry::Register<ToyIndexHandler>("ToyIndexHandler");
    ComponentRegistry::Register<ToyPrefabData>("ToyPrefabData");
    ComponentRegistry::Register<ToysDragManager>("ToysDragManager");
    ComponentRegistry::Register<UnlockBackgroundsPopUp>("UnlockBackgroundsPopUp");
    // Not to be confused with AvatarPopUpPrefabController on the next line: they are separate
    // classes, each with an entry of its own. The same goes for awardpopup and its controller.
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
    // No name is given for these three: their own Register functions decide what is entered, so
    // changes to their entries belong in those classes.
    AvatarDisplay::Register();
    AwardDisplay::Register();
    ToyData::Register();
}
