/*
 * Switches the profile screen between its views and tabs by turning panels on and off. Start
 * builds the tips, measures the two tabs and picks the first one; after that the methods
 * registered by name drive the screen. Both tab methods deal with a pending announcement first and
 * then go through SelectTab, which moves the tabs and shows the grids. The pending announcement
 * lives in two static flags of DataControllerSynopsisScene, so it reaches this screen from outside
 * the controller.
 */
#include "rewards/ButtonBackgroundChange.h"

#include <exception>
#include <string>

#include "backend/AnalyticsMaster.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Image.h"
#include "rewards/AwardsSpawn.h"
#include "rewards/TipsDescriptionPrefabController.h"

ButtonBackgroundChange::ButtonBackgroundChange() {
    OptOutOfFrameCalls();
    using Self = ButtonBackgroundChange;
    // The && chain runs left to right: a registration returning false leaves those after it
    // undone.
    static const bool registered =
        engine::MethodRegistry::Register<Self>("AwardButtonPressed", &Self::AwardButtonPressed) &&
        engine::MethodRegistry::Register<Self>("AvatarButtonPressed", &Self::AvatarButtonPressed) &&
        engine::MethodRegistry::Register<Self>("ProfileView", &Self::ProfileView) &&
        engine::MethodRegistry::Register<Self>("TipsView", &Self::TipsView) &&
        engine::MethodRegistry::Register<Self>("OnClickMyDenButton", &Self::OnClickMyDenButton) &&
        engine::MethodRegistry::Register<Self>("btnSound", &Self::btnSound);
    (void)registered;
}

void ButtonBackgroundChange::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("myDen", myDen);
    visitor.Field("buttonAvatar", buttonAvatar);
    visitor.Field("buttonAward", buttonAward);
    visitor.Field("rectAward", rectAward);
    visitor.Field("rectAvatar", rectAvatar);
    engine::SpriteRefAccess::Visit(visitor, "backgroundButtonPressed", backgroundButtonPressed);
    engine::SpriteRefAccess::Visit(visitor, "backgroundButtonUnPressed", backgroundButtonUnPressed);
    visitor.Field("awardPanelUI", awardPanelUI);
    visitor.Field("avatarPanelUI", avatarPanelUI);
    visitor.Field("awardNotificationPanel", awardNotificationPanel);
    visitor.Field("avatarNotificationPanel", avatarNotificationPanel);
    visitor.Field("profileView", profileView);
    visitor.Field("profilePanel", profilePanel);
    visitor.Field("Tips", Tips);
    visitor.Field("avatarObject", avatarObject);
    visitor.Field("awardObject", awardObject);
    visitor.Field("tipsParent", tipsParent);
    visitor.Field("tipsPrefab", tipsPrefab);
    visitor.Field("gameCanvas", gameCanvas);
    visitor.Field("userChange", userChange);
}

void ButtonBackgroundChange::Awake() {
    // A second controller does not take over while the first is alive.
    if (!instance) instance = this;
}

void ButtonBackgroundChange::OnDestroy() {
    // Only the controller that holds instance clears it, so a duplicate going away leaves the
    // first one reachable.
    if (instance.Get() == this) instance = {};
}

void ButtonBackgroundChange::PlayTapSound() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->Tap.Get());
}

void ButtonBackgroundChange::Start() {
    // An exception from a step below ends as a log line; the steps after it are skipped, the tab
    // choice included.
    try {
        const TitleDataManager* titleData = TitleDataManager::SharedManager();
        engine::GameObject* tipTemplate = tipsPrefab.Get();
        engine::RectTransform* list = tipsParent.Get();
        if (titleData && titleData->TipsDataArray() && tipTemplate && list) {
            for (const TipsDataObject& tip : titleData->TipsDataArray()->TipsDataObjects) {
                engine::GameObject* made = engine::Instantiate(tipTemplate, list);
                if (!made) continue;
                // Switched on explicitly, so the copy is active even when the template is kept
                // inactive.
                made->SetActive(true);
                if (auto* item = made->GetComponent<TipsDescriptionPrefabController>())
                    item->AssignItems(std::to_string(tip.TipID), tip.Content);
            }
        }
        // The heights must be taken before a tab is selected, because SelectTab places the tabs
        // from them. With a tab at y = 50, orgAward is 50 and changeAward is 50 - 20 = 30.
        if (engine::RectTransform* rect = rectAward.Get()) {
            orgAward = rect->anchoredPosition().y;
            changeAward = orgAward - kSelectedDrop;
        }
        if (engine::RectTransform* rect = rectAvatar.Get()) {
            orgAvatar = rect->anchoredPosition().y;
            changeAvatar = orgAvatar - kSelectedDrop;
        }
        // Read first, because AwardButtonPressed clears avatarpopup when awardpopup is set too.
        // The award tab is selected in either case, and the avatar tab then replaces it if the
        // flag was set.
        const bool fromAvatar = DataControllerSynopsisScene::avatarpopup;
        AwardButtonPressed();
        if (fromAvatar) AvatarButtonPressed();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ButtonBackgroundChange: ") + e.what());
    }
}

// Sets both tabs on each call, the chosen one and the other, so their look does not depend on
// which was selected before. Heights come from the recorded values and are not moved by a step:
// with a resting height of 50, pressing a selected tab again leaves it at 30 instead of dropping
// it to 10.
void ButtonBackgroundChange::SelectTab(bool award) {
    const auto place = [](engine::RectTransform* rect, float y, float scale) {
        if (!rect) return;
        rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, y));
        rect->SetLocalScale(engine::Vector3(scale, scale, scale));
    };
    const auto look = [](engine::Button* button, engine::Sprite* sprite) {
        auto* image = button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
        // A missing sprite keeps the current picture rather than blanking it.
        if (image && sprite) image->SetSprite(sprite);
    };
    look(buttonAward.Get(), award ? backgroundButtonPressed.Get() : backgroundButtonUnPressed.Get());
    look(buttonAvatar.Get(), award ? backgroundButtonUnPressed.Get() : backgroundButtonPressed.Get());
    place(rectAward.Get(), award ? changeAward : orgAward, award ? kSelectedScale : 1.0f);
    place(rectAvatar.Get(), award ? orgAvatar : changeAvatar, award ? 1.0f : kSelectedScale);
    if (engine::GameObject* grid = awardPanelUI.Get()) grid->SetActive(award);
    if (engine::GameObject* grid = avatarPanelUI.Get()) grid->SetActive(!award);
    // The other tab's card area goes off before this tab's goes on, so if both fields name one
    // object it ends up active.
    if (engine::GameObject* area = award ? avatarNotificationPanel.Get() : awardNotificationPanel.Get())
        area->SetActive(false);
    if (engine::GameObject* area = award ? awardNotificationPanel.Get() : avatarNotificationPanel.Get())
        area->SetActive(true);
    if (engine::GameObject* canvas = gameCanvas.Get()) {
        canvas->SetActive(false);
        canvas->SetActive(true);
    }
}

// A pending award announcement shows its card and drops the avatar flag; its own flag stays set
// here, so a later press can show the card again.
void ButtonBackgroundChange::AwardButtonPressed() {
    if (DataControllerSynopsisScene::awardpopup) {
        if (engine::GameObject* area = awardNotificationPanel.Get()) area->SetActive(true);
        if (engine::GameObject* card = awardObject.Get()) card->SetActive(true);
        DataControllerSynopsisScene::avatarpopup = false;
    }
    SelectTab(true);
}

// Mirror of AwardButtonPressed: here the avatar flag stays and the award flag is dropped.
void ButtonBackgroundChange::AvatarButtonPressed() {
    if (DataControllerSynopsisScene::avatarpopup) {
        if (engine::GameObject* area = avatarNotificationPanel.Get()) area->SetActive(true);
        if (engine::GameObject* card = avatarObject.Get()) card->SetActive(true);
        DataControllerSynopsisScene::awardpopup = false;
    }
    SelectTab(false);
}

void ButtonBackgroundChange::ProfileView() {
    AwardsSpawn::changeIndividualColor();
    if (engine::GameObject* area = awardNotificationPanel.Get()) area->SetActive(false);
    PlayTapSound();
    if (engine::GameObject* panel = profilePanel.Get()) panel->SetActive(true);
    if (engine::GameObject* view = profileView.Get()) view->SetActive(true);
    if (engine::GameObject* tips = Tips.Get()) tips->SetActive(false);
}

void ButtonBackgroundChange::TipsView() {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kTipsButtonClickedEvent), true);
    AwardsSpawn::changeIndividualColor();
    // Moves the list back to its origin, so an earlier scroll does not carry over to this opening.
    if (engine::RectTransform* list = tipsParent.Get()) list->SetAnchoredPosition(engine::Vector2(0, 0));
    PlayTapSound();
    if (engine::GameObject* panel = profilePanel.Get()) panel->SetActive(true);
    if (engine::GameObject* tips = Tips.Get()) tips->SetActive(true);
    if (engine::GameObject* view = profileView.Get()) view->SetActive(false);
}

void ButtonBackgroundChange::OnClickMyDenButton() {
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) {
        navigator->LoadScene(std::string(SceneSwitcher::DenScene));
        return;
    }
    engine::Debug::LogWarning("ButtonBackgroundChange: no scene navigator; the den does not open");
}
