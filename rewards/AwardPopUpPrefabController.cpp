/*
 * Serves two kinds of announcement with one card: AssignpopupAward fills it for an award,
 * SetDenData for a den reward. The filling step decides where the button leads, because SetDenData
 * raises isDenData and ProfileSceneAwardpopUp branches on it. An award card also leaves its
 * picture and the popup flags in DataControllerSynopsisScene for the profile screen.
 */
#include "rewards/AwardPopUpPrefabController.h"

#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/RectTransform.h"

AwardPopUpPrefabController::AwardPopUpPrefabController() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<AwardPopUpPrefabController>(
        "ProfileSceneAwardpopUp", &AwardPopUpPrefabController::ProfileSceneAwardpopUp);
    (void)registered;
}

void AwardPopUpPrefabController::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Awardprofile", Awardprofile);
    visitor.Field("denBackgroundFrame", denBackgroundFrame);
    visitor.Field("denBackgroundImage", denBackgroundImage);
    visitor.Field("awardName", awardName);
    visitor.Field("titleText", titleText);
    visitor.Field("isDenData", isDenData);
}

void AwardPopUpPrefabController::AssignpopupAward(engine::Sprite* picture, const std::string& name) {
    if (engine::Image* image = Awardprofile.Get()) {
        image->SetSprite(picture);
        // The native size comes from the sprite, so without a picture the image keeps the size it
        // had.
        if (picture) image->SetNativeSize();
    }
    if (engine::Text* text = awardName.Get()) text->SetText(name);
    DataControllerSynopsisScene::awardPopUpSprite = picture;
}

void AwardPopUpPrefabController::SetDenData(const std::string& title, engine::Sprite* picture,
                                            const MyDenUnlockingMechanism& rule) {
    isDenData = true;
    if (engine::Text* text = titleText.Get()) text->SetText(title);
    if (engine::Text* text = awardName.Get()) text->SetText(rule.name);
    engine::Image* image = Awardprofile.Get();
    if (image) image->SetSprite(picture);
    // A background is drawn inside its frame, so the plain image's object is switched off and the
    // sizing below, which is meant for toys, is skipped.
    if (rule.RewardType() == DenRewardType::Background) {
        if (image) image->gameObject()->SetActive(false);
        if (engine::Image* frame = denBackgroundFrame.Get()) frame->gameObject()->SetActive(true);
        if (engine::Image* inFrame = denBackgroundImage.Get()) inFrame->SetSprite(picture);
        return;
    }
    if (!image) return;
    // Both sides must be above 0 for the rule's size and its preserveAspect to count. A rule of
    // 300 x 150 is used as given; 300 x 0 falls back to 200 x 200 with the aspect kept.
    const bool sized = rule.bannerIconSizeX > 0 && rule.bannerIconSizeY > 0;
    image->SetPreserveAspect(sized ? rule.preserveAspect : true);
    if (engine::RectTransform* rect = image->rectTransform()) {
        rect->SetSizeDelta(
            sized ? engine::Vector2{static_cast<float>(rule.bannerIconSizeX), static_cast<float>(rule.bannerIconSizeY)}
                  : engine::Vector2{kDefaultToySize, kDefaultToySize});
    }
}

void AwardPopUpPrefabController::ProfileSceneAwardpopUp() {
    SceneSwitcher* navigator = SceneSwitcher::instance.Get();
    // A den card goes straight to the den and leaves the popup flags as they were, since they only
    // concern the profile screen's tabs.
    if (isDenData) {
        if (navigator) navigator->LoadScene(std::string(SceneSwitcher::DenScene));
        return;
    }
    DataControllerSynopsisScene::avatarpopup = false;
    DataControllerSynopsisScene::awardpopup = true;
    if (navigator) navigator->LoadScene(std::string(SceneSwitcher::ProfileScene));
}
