#include "rewards/AvatarPopUpPrefabController.h"

void AvatarPopUpPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Avatarprofile", Avatarprofile);
    visitor.Field("avatarName", avatarName);
}

void AvatarPopUpPrefabController::AssignAvatarPopUp(engine::Sprite* picture) {
    if (engine::Image* image = Avatarprofile.Get()) image->SetSprite(picture);
    if (engine::Text* text = avatarName.Get()) text->SetText(picture ? picture->name() : std::string());
}
