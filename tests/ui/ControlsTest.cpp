// Selectable transitions, Button, Toggle and ToggleGroup, Slider and Scrollbar driven by pointer input.
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

// Stands in for an animator: takes triggers by name through the method registry.
class TriggerSink : public ScriptBehaviour {
public:
    // Both lists keep call order, so a test can read the latest trigger with back() and search the
    // earlier ones.
    std::vector<std::string> set;
    std::vector<std::string> reset;
    void SetTrigger(const std::string& name) { set.push_back(name); }
    void ResetTrigger(const std::string& name) { reset.push_back(name); }
};

class ControlsTest : public ControlsFixture {
protected:
    // The Image comes first because the Button goes on the same object and takes it as its target
    // graphic. With the default size, a button at {100, 100} covers x 100..200 and y 100..150, so
    // the tests press its centre at {150, 125}.
    Button* MakeButton(Transform* parent, std::string name, Vector2 position, Vector2 size = {100, 50}) {
        Image* image = MakeImage(parent, std::move(name), position, size, Color::White());
        auto* button = image->gameObject()->AddComponent<Button>();
        // The name is read when the click arrives, so clicks_ gets one entry per onClick call, in
        // call order.
        button->onClick.AddListener([this, button] { clicks_.push_back(button->name()); });
        return button;
    }
    // Builds a 40 x 40 background with a 30 x 30 check mark inset by 5, so a toggle at {100, 100}
    // has its centre at {120, 120}. A null group leaves the toggle independent.
    Toggle* MakeToggle(std::string name, Vector2 position, ToggleGroup* group) {
        Image* background = MakeImage(canvas_->transform(), name, position, {40, 40}, Color::White());
        Image* check = MakeImage(background->transform(), "Check", {5, 5}, {30, 30}, Color::Black());
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        toggle->SetGraphic(check);
        // With no transition the check mark's alpha goes straight to 0 or 1, which lets a test
        // compare it exactly right after a click.
        toggle->SetToggleTransition(ToggleTransition::None);
        toggle->SetGroup(group);
        // The name is captured by value because the parameter is gone once this method returns.
        // The listener is added last, so a change made while joining the group would not be
        // logged. Entries read "A+" for on and "A-" for off.
        toggle->onValueChanged.AddListener([this, name](bool on) { changes_.push_back(name + (on ? "+" : "-")); });
        return toggle;
    }

    Strings clicks_;
    Strings changes_;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Button* button = MakeButton(canvas_->transform(), "Play", {100, 100});
    Frame();
    Click({150, 125});
    EXPECT_EQ(clicks_, (Strings{"Play"}));

    button->SetInteractable(false);
    Click({150, 125});
    EXPECT_EQ(clicks_.size(), 1u);
    // Switched back on so that the group added below is the sole thing that can disable the
    // button.
    button->SetInteractable(true);

    // A non-interactable group anywhere above disables it too; one that ignores its parents shields it.
    RectTransform* panel = MakeRect(canvas_->transform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The panel's anchors span 0..1 with no offsets, so it is as large as the canvas. Keeping the
    // local placement therefore leaves the button at the same screen position, and {150, 125}
    // still hits it.
    button->transform()->SetParent(panel, false);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is still true here; the false answer comes from the panel's group.
    EXPECT_FALSE(button->IsInteractable());
    Click({150, 125});
    EXPECT_EQ(clicks_.size(), 1u);
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    // The button's own group is interactable, and ignoring parents ends the search there, so the
    // panel's setting no longer reaches the button.
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    Click({150, 125});
    EXPECT_EQ(clicks_, (Strings{"Play", "Play"}));

    // Pressed, then dragged off and released elsewhere: no click.
    Down({150, 125});
    Move({400, 400});
    Up({400, 400});
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(ControlsTest, ButtonLabelPassesClicksToTheButton) {
    Button* button = MakeButton(canvas_->transform(), "Ok", {100, 100});
    // The icon covers x 110..140 and y 110..140, so the click at {120, 120} hits it before the
    // button's own image. It has no click handler, and the click goes up to its parent.
    MakeImage(button->transform(), "Icon", {10, 10}, {30, 30}, Color::Black());
    Frame();
    Click({120, 120});
    EXPECT_EQ(clicks_, (Strings{"Ok"}));
}

TEST_F(ControlsTest, ColorTintFollowsTheState) {
    Button* button = MakeButton(canvas_->transform(), "B", {100, 100});
    // Neighbouring states differ by at least 0.1 per channel while the comparisons allow 0.01, so
    // the colour of a wrong state cannot pass.
    ColorBlock colors;
    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.selectedColor = Color(0.8f, 0.8f, 0.8f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Graphic* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr) << "the Image on the same object is the default target";
    Frame();

    Move({150, 125});
    // Twice the 0.1 fade duration, so the fade has finished before the colour is read. The later
    // steps of 0.2 serve the same purpose.
    Runtime::Get().StepFor(0.2);
    EXPECT_TRUE(Color::Approximately(graphic->canvasRendererColor(), colors.highlightedColor, 0.01f));
    Down({150, 125});
    Runtime::Get().StepFor(0.2);
    EXPECT_TRUE(Color::Approximately(graphic->canvasRendererColor(), colors.pressedColor, 0.01f));
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    Up({150, 125});
    Runtime::Get().StepFor(0.2);
    // The pointer is still over the button after the release, yet the state is Selected and not
    // Highlighted: the press selected the button, and selection outranks hovering.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    EXPECT_TRUE(Color::Approximately(graphic->canvasRendererColor(), colors.selectedColor, 0.01f));
    EXPECT_EQ(graphic->color(), Color::White()) << "transitions never touch the graphic's own colour";

    button->SetInteractable(false);
    Runtime::Get().StepFor(0.2);
    EXPECT_TRUE(Color::Approximately(graphic->canvasRendererColor(), colors.disabledColor, 0.01f));
}

TEST_F(ControlsTest, AnimationTransitionSetsTriggersOnTheAnimator) {
    // The button reaches the sink by method name, so both names have to be registered before a
    // state change sends a trigger.
    MethodRegistry::Register<TriggerSink>("SetTrigger", &TriggerSink::SetTrigger);
    MethodRegistry::Register<TriggerSink>("ResetTrigger", &TriggerSink::ResetTrigger);
    Button* button = MakeButton(canvas_->transform(), "B", {100, 100});
    auto* sink = button->gameObject()->AddComponent<TriggerSink>();
    button->SetTransition(SelectableTransition::Animation);
    Frame();
    Move({150, 125});
    Down({150, 125});
    // An assertion that stops the test, because back() on an empty vector is undefined. The two
    // expected entries come from the hover and the press.
    ASSERT_GE(sink->set.size(), 2u);
    EXPECT_EQ(sink->set.back(), "Pressed");
    // Searched for instead of read at a fixed index, so triggers set before the hover do not
    // matter.
    EXPECT_NE(std::find(sink->set.begin(), sink->set.end(), "Highlighted"), sink->set.end());
    EXPECT_NE(std::find(sink->reset.begin(), sink->reset.end(), "Normal"), sink->reset.end());
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsGraphic) {
    Toggle* toggle = MakeToggle("Music", {100, 100}, nullptr);
    Frame();
    EXPECT_FALSE(toggle->isOn());
    // An off toggle hides its check mark through the renderer's alpha; the graphic's object stays
    // in place.
    EXPECT_FLOAT_EQ(toggle->graphic()->canvasRendererAlpha(), 0.0f);
    Click({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic()->canvasRendererAlpha(), 1.0f);
    Click({120, 120});
    EXPECT_EQ(changes_, (Strings{"Music+", "Music-"}));

    // Changes the state without calling the listeners, so the count stays at the two calls made by
    // the clicks.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes_.size(), 2u);
    toggle->SetIsOn(true);  // no change, no call
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    GameObject* groupObject = GameObject::Create("Group");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100, 100}, group);
    Toggle* b = MakeToggle("B", {200, 100}, group);
    Toggle* c = MakeToggle("C", {300, 100}, group);
    a->SetIsOn(true);
    Frame();
    // Drops the entry from switching A on, leaving just what the click on B causes.
    changes_.clear();

    Click({220, 120});  // B
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(c->isOn());
    // The toggle that gives way reports first, then the one that was clicked.
    EXPECT_EQ(changes_, (Strings{"A-", "B+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));

    // The only one on cannot be switched off...
    changes_.clear();
    Click({220, 120});
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(changes_.empty());
    // ...unless the group allows it.
    group->SetAllowSwitchOff(true);
    Click({220, 120});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes_, (Strings{"B-"}));

    // The group's rule holds for changes made in code too: switching A on turns C off again.
    c->SetIsOn(true);
    a->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
    group->SetAllowSwitchOff(false);
    // Works even though switching off is disallowed at this point, and must leave that setting as
    // it found it.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff()) << "restored after switching all off";

    // A group that must keep one on switches the first on when it becomes active with none.
    groupObject->SetActive(false);
    // The toggles are not children of the group's object, so they stay active while it is switched
    // off and on. A is chosen because it was the first to join.
    groupObject->SetActive(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), a);
}

TEST_F(ControlsTest, SliderFollowsTheDragAndJumpsToTrackPresses) {
    // A 200-wide track at x 100..300 with a fill and a 20-wide handle.
    Image* background = MakeImage(canvas_->transform(), "Slider", {100, 100}, {200, 20}, Color::Gray());
    // Both areas span the whole track without offsets, so a normalized value v lies at x = 100 +
    // 200 * v.
    RectTransform* fillArea =
        MakeRect(background->transform(), "Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* fill = MakeRect(fillArea, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handleArea =
        MakeRect(background->transform(), "Handle Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Both x anchors are equal, so the slider moves the handle by setting them to the normalized
    // value while the width stays 20.
    RectTransform* handle = MakeRect(handleArea, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    Image* handleImage = handle->gameObject()->AddComponent<Image>();

    auto* slider = background->gameObject()->AddComponent<Slider>();
    slider->SetTargetGraphic(handleImage);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Frame();

    // Press on the track at 3/4: the value jumps there, the fill and handle follow.
    Down({250, 110});
    // (250 - 100) / 200 = 0.75 of the range 0..10 gives 7.5.
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 0.001f);
    EXPECT_NEAR(handle->anchorMin().x, 0.75f, 0.001f);
    // Dragging moves it at once (no threshold), clamped to the range.
    Move({200, 110});
    EXPECT_NEAR(slider->value(), 5.0f, 0.01f);
    // x 50 would be (50 - 100) / 200 = -0.25, which is clamped to 0. The drag goes on although the
    // pointer has left the track.
    Move({50, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Up({50, 110});
    EXPECT_NEAR(values.front(), 7.5f, 0.01f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);

    // A press on the handle keeps the grab offset: the value does not jump.
    slider->SetValue(5.0f);
    Frame();
    Down({205, 110});  // 5 right of the handle's centre at x 200
    EXPECT_NEAR(slider->value(), 5.0f, 0.01f);
    Move({225, 110});
    // The grab offset of 5 is taken off first: 225 - 5 = 220, which is 0.6 of the track and so 6.
    EXPECT_NEAR(slider->value(), 6.0f, 0.01f);
    Up({225, 110});

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right edge: 3 of 10 is 0.3, so it spans 1 - 0.3 = 0.7 to 1.
    EXPECT_NEAR(fill->anchorMin().x, 0.7f, 0.001f);
    EXPECT_NEAR(fill->anchorMax().x, 1.0f, 0.001f);

    values.clear();
    slider->SetInteractable(false);
    // Right to left, x 110 stands for 0.95 of the range, far from the current 3, so an enabled
    // slider would have reported a change.
    Click({110, 110});
    EXPECT_TRUE(values.empty());
}

TEST_F(ControlsTest, ScrollbarHandleTracksValueAndSize) {
    Image* bar = MakeImage(canvas_->transform(), "Bar", {100, 100}, {20, 200}, Color::Gray());
    RectTransform* area = MakeRect(bar->transform(), "Sliding Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect(area, "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle->gameObject()->AddComponent<Image>();
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->SetDirection(ScrollbarDirection::BottomToTop);
    scrollbar->SetHandleRect(handle);
    // A quarter of the 200-high area makes the handle 50 high and leaves 150 for it to travel.
    scrollbar->SetSize(0.25f);
    scrollbar->SetValue(0.0f);
    Frame();
    EXPECT_NEAR(handle->anchorMin().y, 0.0f, 0.001f);
    EXPECT_NEAR(handle->anchorMax().y, 0.25f, 0.001f);

    // Drag the handle (y 100..150) up by 75 of the 150 it can travel: half way.
    Drag({110, 125}, {110, 200}, 4);
    EXPECT_NEAR(scrollbar->value(), 0.5f, 0.01f);
    // The lower anchor is the value times the free part: 0.5 * (1 - 0.25) = 0.375.
    EXPECT_NEAR(handle->anchorMin().y, 0.375f, 0.01f);
}

}  // namespace
}  // namespace uitest
