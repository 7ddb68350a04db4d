#pragma once
// CreateProfileScript1: page 1 of the create-profile popup: the child's name and age group (3+, 6+, 9+).
//
// - Next with a name and an age hands both to CreateProfileManager and slides page 2 in; a missing part
//   shows its message ("Child’s name and age is required", "Child’s name is required", "Child’s age is
//   required"), a failed mark, and records one "sign_up" event ("Not Valid") with that message. A complete
//   entry records nothing.
// - Next looks ready (blue, white label) whenever a name is typed, empty and grey otherwise.
// - Back is hidden when the popup opens over "RegistrationScene" or "IntroAnimationScene", where the
//   popup must end with a profile; elsewhere it closes the popup.
// - Main thread only.
#include <string>
#include <vector>

#include "account_ui/RegistrationScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class CreateProfileScript1 : public engine::ScriptBehaviour {
public:
    static constexpr const char* kNameAndAgeRequired = "Child\u2019s name and age is required";
    static constexpr const char* kNameRequired = "Child\u2019s name is required";
    static constexpr const char* kAgeRequired = "Child\u2019s age is required";
    static constexpr float kSlideOffset = 4500.0f;
    static constexpr float kSlideSeconds = 0.5f;
    // Slides one of the popup's two pages to `position` (its x alone unless it comes to the middle), linear,
    // over kSlideSeconds; both pages use it.
    static void SlideTo(engine::GameObject* page, engine::Vector2 position);

    CreateProfileScript1();

    engine::Ref<RegistrationScriptable> registrationScriptable;
    engine::Ref<engine::Button> buttonNext;
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::Image> buttonNextImage;
    engine::Ref<engine::GameObject> statusCheckText;
    engine::Ref<engine::Image> statusCheckImage1;
    engine::Ref<engine::InputField> name;
    engine::Ref<engine::Button> threePlus;
    engine::Ref<engine::Button> sixPlus;
    engine::Ref<engine::Button> ninePlus;
    engine::Ref<engine::Sprite> ageSelectedSprite;
    engine::Ref<engine::Sprite> ageNotSelectedSprite;
    engine::Ref<engine::GameObject> createProfilePage2;
    engine::Ref<engine::GameObject> createProfileParent;
    std::vector<engine::Ref<engine::Image>> ageBtns;
    int age = 0;  // 0: none chosen
    bool profileFilled = true;

    void NextPress();
    void BackButtonMethod();
    void OnThreePlus() { ChooseAge(3, threePlus); }
    void OnSixPlus() { ChooseAge(6, sixPlus); }
    void OnNinePlus() { ChooseAge(9, ninePlus); }
    // Every age button shows ageNotSelectedSprite, the given one ageSelectedSprite.
    void AgeSelectBtn(engine::Image* image);
    void NextButtonUIAnimation();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ChooseAge(int years, const engine::Ref<engine::Button>& chosen);
    void ShowNextReady(bool ready);
    engine::Text* ErrorText() const;
};
