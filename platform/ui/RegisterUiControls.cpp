/*
 * Fills two name tables for the interactive UI: component types that scene data can create, and
 * methods that scene events can call on them. Both map a string to a C++ type or member, and the
 * strings are the contract with saved scenes. Renaming a class or method in C++ is harmless while
 * its string stays, but changing a string cuts off the documents that use it.
 */
#include "platform/ui/RegisterUiControls.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollDragLink.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

// The compiler checks the types and member pointers below, but not the strings, so a misspelt name
// builds without complaint and shows up only when something looks it up.
void RegisterUiControls() {
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<StandaloneInputModule>("StandaloneInputModule");
    ComponentRegistry::Register<Physics2DRaycaster>("Physics2DRaycaster");
    ComponentRegistry::Register<Selectable>("Selectable");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<PagedScrollView>("PagedScrollView");
    ComponentRegistry::Register<ScrollDragLink>("ScrollDragLink");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RichTextLabel>("RichTextLabel");
    ComponentRegistry::Register<InputField>("InputField");

    // What scene documents wire to events (CallList persistent calls) and delayed calls name.
    MethodRegistry::Register<Selectable>("SetInteractable", &Selectable::SetInteractable);
    MethodRegistry::Register<Selectable>("Select", &Selectable::Select);
    MethodRegistry::Register<Toggle>("SetIsOn", &Toggle::SetIsOn);
    MethodRegistry::Register<Toggle>("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    MethodRegistry::Register<ToggleGroup>("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    MethodRegistry::Register<ToggleGroup>("SetAllowSwitchOff", &ToggleGroup::SetAllowSwitchOff);
    // Methods are registered per type, so the same name can serve several of them: SetValue here
    // belongs to Slider and below to Scrollbar, each with its own member.
    MethodRegistry::Register<Slider>("SetValue", &Slider::SetValue);
    MethodRegistry::Register<Slider>("SetNormalizedValue", &Slider::SetNormalizedValue);
    MethodRegistry::Register<Scrollbar>("SetValue", &Scrollbar::SetValue);
    MethodRegistry::Register<ScrollRect>("StopMovement", &ScrollRect::StopMovement);
    MethodRegistry::Register<ScrollRect>("SetHorizontalNormalizedPosition",
                                         &ScrollRect::SetHorizontalNormalizedPosition);
    MethodRegistry::Register<ScrollRect>("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    MethodRegistry::Register<PagedScrollView>("NextPage", &PagedScrollView::NextPage);
    MethodRegistry::Register<PagedScrollView>("PreviousPage", &PagedScrollView::PreviousPage);
    // The registered name differs from the member: scenes say GoToPage and ShowPage runs.
    // Searching the C++ code for a method called GoToPage on this class would therefore miss the
    // link.
    MethodRegistry::Register<PagedScrollView>("GoToPage", &PagedScrollView::ShowPage);
    // Registered on TextGraphic, the base that RichTextLabel builds on, and not on the label
    // itself. InputField has its own SetText and gets its own entry.
    MethodRegistry::Register<TextGraphic>("SetText", &TextGraphic::SetText);
    MethodRegistry::Register<InputField>("SetText", &InputField::SetText);
    MethodRegistry::Register<InputField>("ActivateInputField", &InputField::ActivateInputField);
    MethodRegistry::Register<InputField>("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
