/*
 * Fills an announcement card from a single sprite and, when its button is pressed, leaves two
 * flags for the next screen before asking SceneSwitcher for the profile scene. The flags are
 * static state of DataControllerSynopsisScene, so they outlive this card.
 */
#include "rewards/AvatarPopUpPrefabController.h"

#include <string>

#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/MethodRegistry.h"

AvatarPopUpPrefabController::AvatarPopUpPrefabController() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<AvatarPopUpPrefabController>(
        "ProfileSceneAvatarpopUp", &AvatarPopUpPrefabController::ProfileSceneAvatarpopUp);
    (void)registered;
}

void AvatarPopUpPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Avatarprofile", Avatarprofile);
    visitor.Field("avatarName", avatarName);
}

void AvatarPopUpPrefabController::AssignAvatarPopUp(engine::Sprite* picture) {
    if (engine::Image* image = Avatarprofile.Get()) image->SetSprite(picture);
    if (engine::Text* text = avatarName.Get()) text->SetText(picture ? picture->name() : std::string());
}

void AvatarPopUpPrefabController::ProfileSceneAvatarpopUp() {
    // Exactly one of the two flags ends up true; the award card sets the opposite pair. Both are
    // set before the load so that the new scene finds them ready.
    DataControllerSynopsisScene::avatarpopup = true;
    DataControllerSynopsisScene::awardpopup = false;
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::ProfileScene));
}
