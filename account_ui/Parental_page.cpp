/*
 * Turns touches into one of four swipe directions and compares it with the direction drawn for the
 * page. Update records where a touch began and ended, DetectSwipe classifies the move, and a match
 * goes through Pass to HideContent, while a mismatch draws a new direction. HideContent is static
 * and works only from flags and data shared with other screens, so what a passed gate does depends
 * on the flags set before it.
 */
#include "account_ui/Parental_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "account_ui/ContentHidePopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"

namespace {

// These values index kInstructions as value - 1 and bound the random draw, so they must stay
// consecutive from 1 and in the same order as the texts.
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kRight = 3;
constexpr int kLeft = 4;

}  // namespace

Parental_page::Parental_page() {
    UpdateOnlyOnInput();
    // A static local is initialised once, so the names are registered by the first instance only,
    // however many pages are built.
    static const bool registered =
        engine::MethodRegistry::Register<Parental_page>("OpenParentalPanel", &Parental_page::OpenParentalPanel) &&
        engine::MethodRegistry::Register<Parental_page>("close", &Parental_page::close) &&
        engine::MethodRegistry::Register<Parental_page>("wrongClick", &Parental_page::wrongClick) &&
        engine::MethodRegistry::Register<Parental_page>("ReturnKeyTriggersButton",
                                                        &Parental_page::ReturnKeyTriggersButton);
    (void)registered;
}

void Parental_page::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("dialogue", dialogue);
    visitor.Field("parentalPanel", parentalPanel);
    visitor.Field("parentalPage", parentalPage);
    visitor.Field("SWIPE_THRESHOLD", SWIPE_THRESHOLD);
    visitor.Field("buttonsParent", buttonsParent);
}

void Parental_page::Start() {
    engine::GameObject* panel = parentalPanel.Get();
    if (engine::Button* backdrop = panel ? panel->GetComponent<engine::Button>() : nullptr) {
        parentalButton = engine::Ref<engine::Button>(backdrop);
        // The listener holds a Ref, since the button may still fire after this component is gone.
        backdrop->onClick.AddListener([self = engine::Ref<Parental_page>(this)] {
            if (Parental_page* alive = self.Get()) alive->ReturnKeyTriggersButton();
        });
    }
    genPos();
}

void Parental_page::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        // Both points are set at the start, so the distance begins at zero. Movement in between is
        // not recorded: only the straight line from the first to the last point counts, whatever
        // curve the finger drew.
        if (touch.phase == engine::TouchPhase::Began) {
            fingerUpPos = touch.position;
            fingerDownPos = touch.position;
        } else if (touch.phase == engine::TouchPhase::Ended) {
            fingerDownPos = touch.position;
            DetectSwipe();
        }
    }
}

void Parental_page::genPos() {
    // The upper bound is exclusive, so kLeft + 1 makes the range 1 to 4 and the index below 0 to
    // 3. The same direction may be drawn twice in a row.
    rand = engine::Random::Range(kUp, kLeft + 1);
    static constexpr const char* kInstructions[] = {"Swipe up to unlock", "Swipe down to unlock",
                                                    "Swipe right to unlock", "Swipe left to unlock"};
    if (engine::Text* line = dialogue.Get()) line->SetText(kInstructions[rand - 1]);
}

float Parental_page::VerticalMoveValue() const { return std::fabs(fingerDownPos.y - fingerUpPos.y); }

float Parental_page::HorizontalMoveValue() const { return std::fabs(fingerDownPos.x - fingerUpPos.x); }

// For example, a touch from (100, 100) to (130, 180) gives dx 30 and dy 80: 80 is above the
// threshold of 20 and above 30, and dy is positive, so the result is kUp. Both comparisons are
// strict, so a move of exactly 20, or one of 50 by 50, leaves direction at 0.
void Parental_page::DetectSwipe() {
    const float dx = fingerDownPos.x - fingerUpPos.x;
    const float dy = fingerDownPos.y - fingerUpPos.y;
    int direction = 0;
    if (VerticalMoveValue() > SWIPE_THRESHOLD && VerticalMoveValue() > HorizontalMoveValue())
        direction = dy > 0 ? kUp : kDown;
    else if (HorizontalMoveValue() > SWIPE_THRESHOLD && HorizontalMoveValue() > VerticalMoveValue())
        direction = dx > 0 ? kRight : kLeft;
    // Leaving here keeps the current instruction, so a plain tap does not count as a wrong answer.
    if (direction == 0) return;
    if (direction == rand)
        Pass();
    else
        genPos();
    // Moving the start onto the end makes the distance zero, so another call without a new touch
    // cannot judge the same swipe twice.
    fingerUpPos = fingerDownPos;
}

void Parental_page::Pass() {
    // The gate is closed first because HideContent may change the scene.
    close();
    HideContent();
}

void Parental_page::OpenParentalPanel() {
    OnBoardingUImanager::PlayTapSound();
    if (engine::GameObject* panel = parentalPanel.Get()) panel->SetActive(true);
    if (engine::GameObject* page = parentalPage.Get()) page->SetActive(true);
}

void Parental_page::close() {
    if (engine::GameObject* panel = parentalPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* page = parentalPage.Get()) page->SetActive(false);
}

// Closes without HideContent, so the pending flags stay set.
void Parental_page::wrongClick() {
    OnBoardingUImanager::PlayTapSound();
    close();
}

void Parental_page::ReturnKeyTriggersButton() { close(); }

void Parental_page::OnSwipeUp() { Pass(); }
void Parental_page::OnSwipeDown() { Pass(); }
void Parental_page::OnSwipeRight() { Pass(); }
void Parental_page::OnSwipeLeft() { Pass(); }

void Parental_page::EnableScrollButtons(bool enable) {
    engine::Transform* parent = buttonsParent.Get();
    if (!parent) return;
    for (engine::Button* button : parent->gameObject()->GetComponentsInChildren<engine::Button>(true))
        button->SetEnabled(enable);
}

// The checks are separate ifs, so one pass can act on several flags, and their order matters. With
// On_Setting and HideObejctcalled both set, the second block opens "ProfileSettings" and clears
// HideObejctcalled, so the last block hides nothing. Each flag is cleared before its scene is
// opened, so the next pass does not repeat the step.
void Parental_page::HideContent() {
    if (DataManager::forgetPassword) {
        DataManager::forgetPassword = false;
        OnBoardingUImanager::LoadThroughNavigator("ForgetPasswordScene");
    }
    if (DataManager::On_Setting) {
        ContentHidePopUpScript::HideObejctcalled = false;
        DataManager::On_Setting = false;
        OnBoardingUImanager::LoadThroughNavigator("ProfileSettings");
    }
    if (DataManager::HiddenSettingButton) {
        ContentHidePopUpScript::HideObejctcalled = false;
        DataManager::HiddenSettingButton = false;
        OnBoardingUImanager::LoadThroughNavigator("HideContent");
    }
    if (ContentHidePopUpScript::HideObejctcalled) {
        ContentHidePopUpScript::HideObejctcalled = false;
        DataManager::On_Setting = false;
        DataManager::onAlreadyPopUp = true;
        DataManager::AlreadyHiidenPopup = true;
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        auto& list = PlayerDataManager::PlayerProfileList;
        const int index = PlayerDataManager::CurrentPlayerProfileIndex;
        // The pointers and the index are tested before the list is read, as the short-circuit
        // order requires. When a test fails nothing is hidden, yet the flags above have already
        // changed and "HomeScene" still opens below.
        if (!bundle || !list || index < 0 || index >= static_cast<int>(list->size()) || !(*list)[index]) {
            engine::Debug::LogWarning("Parental_page: no selected title or current child; nothing was hidden");
        } else {
            // This is a reference into the profile, so the edits below change the profile itself.
            // The list is optional and is created empty on the first hidden title.
            auto& hidden = (*list)[index]->GetHiddenList();
            if (!hidden) hidden.emplace();
            if (std::find(hidden->begin(), hidden->end(), bundle->displayName) == hidden->end())
                hidden->push_back(bundle->displayName);
            bundle->hideContent = true;
            if (InternetChecker::InternetReachability() == 0 || OfflineDataManager::UseOfflineData) {
                // A failed offline save is only logged; the title stays hidden in memory.
                if (auto saved = OfflineDataManager::UpdateCurrentlySelectedProfile(); !saved)
                    engine::Debug::LogWarningFormat("Parental_page: the hidden title was not saved offline: {}",
                                                    saved.error());
            } else {
                PlayerDataManager::SetCurrentPlayerProfileData();
            }
        }
        OnBoardingUImanager::LoadThroughNavigator("HomeScene");
    }
}
