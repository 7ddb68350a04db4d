#pragma once
// Registers the UI's interactive types with ComponentRegistry (EventSystem, StandaloneInputModule,
// Physics2DRaycaster, Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, PagedScrollView,
// Text, RichTextLabel, InputField) and their scene-callable methods with MethodRegistry. The app calls it at
// start-up after RegisterUiComponents, tests in SetUp. Safe to call more than once.
namespace engine {

void RegisterUiControls();

}  // namespace engine
