/*
 * Collects the child's name and age group and lets the parent go on only when both are present.
 * Start binds the buttons and resets the age, Update keeps the look of Next in step with the name
 * field, and the age buttons all end in ChooseAge. NextPress is the one gate to page 2: it checks
 * the entry, copies it to CreateProfileManager's static fields and only then starts the slide, so
 * page 2 can build the profile from those fields without knowing this page.
 */
#include "account_ui/CreateProfileScript1.h"

#include <exception>

#include "account_ui/CreateProfileManager.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/RegistrationManager.h"
#include "account_ui/RegistrationStatus.h"
#include "backend/ZorlaAnalytics.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace {

// Null when the button is unset or carries no text, so callers test the result before they colour
// it.
engine::Text* LabelOf(const engine::Ref<engine::Button>& button) {
    const engine::Button* b = button.Get();
    return b ? b->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void CreateProfileScript1::SlideTo(engine::GameObject* page, engine::Vector2 position) {
    auto* rect = page ? dynamic_cast<engine::RectTransform*>(page->transform()) : nullptr;
    if (!rect) return;
    // Ends a slide still running on this page; otherwise a quick Next and Back would leave two
    // tweens pulling it to different places.
    engine::Tweens::Kill(rect);
    // The exact comparison with 0 works because callers pass literal values. Next sends page 1 to
    // x = -4500 and leaves its y alone, while page 2 goes to (0, 0) on both axes, so a page that
    // arrives is also centred vertically.
    if (position.x == 0)
        engine::DOAnchorPos(rect, position, kSlideSeconds)->SetEase(engine::Ease::Linear);
    else
        engine::DOAnchorPosX(rect, position.x, kSlideSeconds)->SetEase(engine::Ease::Linear);
}

CreateProfileScript1::CreateProfileScript1() {
    UpdateOnlyOnInput();
    RegistrationScriptable::Register();
    static const bool registered =
        engine::MethodRegistry::Register<CreateProfileScript1>("NextPress", &CreateProfileScript1::NextPress) &&
        engine::MethodRegistry::Register<CreateProfileScript1>("BackButtonMethod",
                                                               &CreateProfileScript1::BackButtonMethod);
    (void)registered;
}

void CreateProfileScript1::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("registrationScriptable", registrationScriptable);
    visitor.Field("buttonNext", buttonNext);
    visitor.Field("buttonBack", buttonBack);
    visitor.Field("buttonNextImage", buttonNextImage);
    visitor.Field("statusCheckText", statusCheckText);
    visitor.Field("statusCheckImage1", statusCheckImage1);
    visitor.Field("name", name);
    visitor.Field("threePlus", threePlus);
    visitor.Field("sixPlus", sixPlus);
    visitor.Field("ninePlus", ninePlus);
    engine::SpriteRefAccess::Visit(visitor, "ageSelectedSprite", ageSelectedSprite);
    engine::SpriteRefAccess::Visit(visitor, "ageNotSelectedSprite", ageNotSelectedSprite);
    visitor.Field("createProfilePage2", createProfilePage2);
    visitor.Field("createProfileParent", createProfileParent);
    visitor.Field("ageBtns", ageBtns);
}

void CreateProfileScript1::Start() {
    const engine::Ref<CreateProfileScript1> self(this);
    // One helper for all five buttons: the member function pointer is captured with the Ref and
    // called only if the page still exists. Unset buttons are skipped.
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (CreateProfileScript1::*method)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, method] {
                if (CreateProfileScript1* alive = self.Get()) (alive->*method)();
            });
    };
    bind(buttonNext, &CreateProfileScript1::NextPress);
    bind(buttonBack, &CreateProfileScript1::BackButtonMethod);
    bind(threePlus, &CreateProfileScript1::OnThreePlus);
    bind(sixPlus, &CreateProfileScript1::OnSixPlus);
    bind(ninePlus, &CreateProfileScript1::OnNinePlus);

    RegistrationScriptable::HideMark(statusCheckImage1);
    ShowNextReady(false);
    // Back to "none chosen", so NextPress refuses the entry until an age button has been tapped.
    age = 0;
    const std::string scene = SceneSwitcher::CurrentScene();
    if (scene == "RegistrationScene" || scene == "IntroAnimationScene")
        if (engine::Button* back = buttonBack.Get()) back->gameObject()->SetActive(false);
}

void CreateProfileScript1::Update() {
    const engine::InputField* field = name.Get();
    // Only the name decides here, not the age. This also replaces the grey look NextPress gives
    // after a refused entry: with a name typed but no age, Next turns blue again at the next
    // Update.
    ShowNextReady(field && !field->text().empty());
}

void CreateProfileScript1::ShowNextReady(bool ready) {
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    // Without a status asset the image gets a null sprite; the label colours are constants, so the
    // label still follows the state.
    RegistrationScriptable::ShowSprite(buttonNextImage,
                                       look ? (ready ? look->BlueButtonImage() : look->EmptyButtonImage()) : nullptr);
    if (engine::Text* label = LabelOf(buttonNext))
        label->SetColor(ready ? RegistrationStatus::kWhiteLabel : RegistrationStatus::kDisabledLabel);
}

engine::Text* CreateProfileScript1::ErrorText() const {
    return RegistrationScriptable::ErrorTextOf(statusCheckText.Get());
}

void CreateProfileScript1::ChooseAge(int years, const engine::Ref<engine::Button>& chosen) {
    OnBoardingUImanager::PlayTapSound();
    age = years;
    // Compares addresses, so `chosen` must be one of the three member fields and not a copy of it,
    // as the On...Plus methods ensure. A tap on 6+ calls ChooseAge(6, sixPlus): age becomes 6, the
    // 6+ label turns white and the 3+ and 9+ labels take the disabled colour.
    for (const engine::Ref<engine::Button>* each : {&threePlus, &sixPlus, &ninePlus})
        if (engine::Text* label = LabelOf(*each))
            label->SetColor(each == &chosen ? RegistrationStatus::kWhiteLabel : RegistrationStatus::kDisabledLabel);
    const engine::Button* button = chosen.Get();
    AgeSelectBtn(button ? button->gameObject()->GetComponent<engine::Image>() : nullptr);
}

void CreateProfileScript1::AgeSelectBtn(engine::Image* image) {
    // Resets every image first and marks the chosen one last; in the other order the loop would
    // wipe the selection again. A null image leaves no button marked.
    for (const engine::Ref<engine::Image>& each : ageBtns)
        if (engine::Image* other = each.Get()) other->SetSprite(ageNotSelectedSprite.Get());
    if (image) image->SetSprite(ageSelectedSprite.Get());
}

void CreateProfileScript1::NextPress() {
    const engine::InputField* field = name.Get();
    // A missing input field counts as an empty name and is refused like one.
    const std::string typed = field ? field->text() : std::string();
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    if (!typed.empty() && age != 0) {
        RegistrationScriptable::ShowMark(statusCheckImage1, look ? look->CorrectCheck() : nullptr);
        CreateProfileManager::name = typed;
        CreateProfileManager::age = age;
        ShowNextReady(true);
        RegistrationScriptable::ShowObject(statusCheckText, false);
        NextButtonUIAnimation();
        return;
    }
    // At least one part is missing at this point, so a typed name can only mean a missing age. An
    // empty name with age 0 gives kNameAndAgeRequired, an empty name with age 6 gives
    // kNameRequired, and "Mia" with age 0 gives kAgeRequired.
    const char* message = typed.empty() ? (age == 0 ? kNameAndAgeRequired : kNameRequired) : kAgeRequired;
    ShowNextReady(false);
    RegistrationScriptable::ShowObject(statusCheckText, true);
    RegistrationScriptable::ShowMark(statusCheckImage1, look ? look->FailedCheck() : nullptr);
    if (engine::Text* line = ErrorText()) line->SetText(message);
    // Recording comes after the message is on screen, and an exception from it is only logged, so
    // a failing event cannot disturb the page. If the first call throws, the second is skipped.
    try {
        RegistrationManager::TrackSignUp("Not Valid", message);
        ZorlaAnalytics::Input_Register_NotValid(message);
    } catch (const std::exception& exception) {
        engine::Debug::LogWarningFormat("CreateProfileScript1: the input event was not recorded: {}", exception.what());
    }
}

void CreateProfileScript1::NextButtonUIAnimation() {
    OnBoardingUImanager::PlayTapSound();
    SlideTo(gameObject(), engine::Vector2(-kSlideOffset, 0));
    SlideTo(createProfilePage2.Get(), engine::Vector2(0, 0));
}

void CreateProfileScript1::BackButtonMethod() {
    OnBoardingUImanager::PlayTapSound();
    // Nothing typed here is handed on by leaving, since the shared name and age are written only
    // by a successful NextPress.
    if (engine::GameObject* popup = createProfileParent.Get()) engine::Object::Destroy(popup);
}
