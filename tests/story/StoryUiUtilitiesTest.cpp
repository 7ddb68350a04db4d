// The story UI utilities: the overlay's auto-hide for picture books, the voice-over toggle's mixer values
// and reading user data by key.
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/tasks/StateMachine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "story/AutoHideUI.h"
#include "story/StoryUserData.h"
#include "story/VoiceoverToggleButton.h"
#include "story/ZovuvuroDesktopTouch.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using engine::GameObject;

// Runs four UI helpers on hand-built objects: the overlay's auto-hide, the voice-over toggle, the
// user data lookup and the desktop touch. The overlay tests choose a content type, open the
// overlay, and then compare isHide, which flips at once, with the group's alpha, which follows
// over the fade. The others feed one input, such as a click, a fetched record or a mouse position,
// and read the result from the mixer, the returned text or the state machine.
class AutoHideUITest : public StoryFixture {
protected:
    // The overlay of a title of that content type: a canvas group, two buttons (one inactive) and the
    // auto-hide; its first frame has run.
    AutoHideUI* OpenOverlay(const std::string& className) {
        // Selected before the auto-hide exists, because the content type of the selected bundle
        // decides whether it hides.
        SelectBundle(className, "Book");
        GameObject* overlay = GameObject::Create("Overlay");
        group_ = overlay->AddComponent<engine::CanvasGroup>();
        for (const char* name : {"Home", "Back"}) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(overlay->transform(), false);
            buttons_.push_back(child->AddComponent<engine::Button>());
        }
        // Back is inactive, so a toggle that reached only active children would leave it enabled
        // and fail the checks below.
        buttons_[1]->gameObject()->SetActive(false);
        auto* hide = overlay->AddComponent<AutoHideUI>();
        Frames(1);
        return hide;
    }

    // enabled() is the component's own flag and can be read on the inactive button too. Each
    // helper asks about both buttons, so when only one of them has switched, both return false.
    bool ButtonsEnabled() const { return buttons_[0]->enabled() && buttons_[1]->enabled(); }
    bool ButtonsDisabled() const { return !buttons_[0]->enabled() && !buttons_[1]->enabled(); }

    engine::CanvasGroup* group_ = nullptr;
    // Home is at 0 and Back at 1. OpenOverlay appends, so a test that opens a second overlay must
    // clear the list in between.
    std::vector<engine::Button*> buttons_;
};

TEST_F(AutoHideUITest, APictureBooksOverlayHidesAfterTwoPointEightSecondsAndTheNextToggleShowsIt) {
    AutoHideUI* hide = OpenOverlay("Picture");
    Seconds(2.7);
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_FALSE(hide->isHide);
    Seconds(0.2);
    // The state flips when the fade begins, so here, at 2.9 s, the alpha is still on its way and
    // is checked only after the fade.
    EXPECT_TRUE(hide->isHide) << "hidden at 2.8 s";
    EXPECT_TRUE(ButtonsDisabled()) << "the buttons stop reacting, inactive ones too";
    Seconds(1.2);
    EXPECT_EQ(group_->alpha(), 0.0f) << "after a 1.1 s fade";
    hide->ToggleHide();
    Seconds(1.2);
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(AutoHideUITest, TheFirstToggleAfterADragBeganDoesNothing) {
    AutoHideUI* hide = OpenOverlay("Picture");
    // Long enough for the delay and the fade, 2.8 s + 1.1 s = 3.9 s.
    Seconds(4.0);
    ASSERT_TRUE(hide->isHide);
    hide->DragStarted();
    // This toggle uses up the drag flag instead of changing the overlay, which is why the next one
    // works again.
    hide->ToggleHide();
    EXPECT_TRUE(hide->isHide);
    EXPECT_FALSE(hide->isDragStarted);
    hide->ToggleHide();
    EXPECT_FALSE(hide->isHide);
}

TEST_F(AutoHideUITest, OtherContentKeepsTheOverlayShown) {
    for (const char* type : {"Interactive", "Video"}) {
        SCOPED_TRACE(type);
        AutoHideUI* hide = OpenOverlay(type);
        Seconds(3.0);
        EXPECT_FALSE(hide->isHide);
        // Dimmed by hand, since the overlay never hid; from full alpha the toggle would have
        // nothing to show.
        group_->SetAlpha(0.2f);
        hide->ToggleHide();
        Seconds(1.2);
        EXPECT_EQ(group_->alpha(), 1.0f) << "a toggle always shows it";
        EXPECT_TRUE(ButtonsEnabled());
        engine::Object::DestroyImmediate(hide->gameObject());
        // The pointers belong to the overlay just destroyed, and the helpers read the first two
        // entries.
        buttons_.clear();
    }
}

TEST_F(AutoHideUITest, HideUIFadesWithoutChangingTheStateSoTheNextToggleHidesAgain) {
    AutoHideUI* hide = OpenOverlay("Picture");
    hide->CancelInvoke();  // the delayed first toggle is not part of this case
    hide->HideUI(true);
    Seconds(1.2);
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(hide->isHide);
    // isHide is still false although the overlay is invisible, so this toggle goes to hidden and
    // only the one after it shows the overlay.
    hide->ToggleHide();
    Seconds(1.2);
    EXPECT_EQ(group_->alpha(), 0.0f) << "stays hidden";
    hide->ToggleHide();
    Seconds(1.2);
    EXPECT_EQ(group_->alpha(), 1.0f);
}

TEST_F(AutoHideUITest, TheDelayedFirstToggleGoesWithItsComponent) {
    AutoHideUI* hide = OpenOverlay("Picture");
    // Only the component goes and the overlay stays, so a delayed toggle that still ran would show
    // in the alpha and the buttons by 4.0 s.
    engine::Object::Destroy(hide);
    Seconds(4.0);
    EXPECT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(ButtonsEnabled());
}

// ---------------------------------------------------------------- voice-over and user data

class VoiceoverToggleTest : public StoryFixture {
protected:
    void TearDown() override {
        // The default mixer is shared between tests, so the value set here must not reach the next
        // one.
        engine::AudioMixer::Default().ClearFloat(VoiceoverToggleButton::kCaptionVolumeParameter);
        StoryFixture::TearDown();
    }
};

TEST_F(VoiceoverToggleTest, ClicksSwitchTheCaptionVolumeBetweenMinusEightyAndZeroWithTheSprite) {
    GameObject* button = GameObject::Create("VoiceToggle");
    // The image sits on a child, not on the button itself, and the toggle has to find it there.
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(button->transform(), false);
    auto* image = icon->AddComponent<engine::Image>();
    auto* toggle = button->AddComponent<VoiceoverToggleButton>();
    engine::Texture* texture = engine::Texture::Create(2, 1);
    // The two sprites are the left and right halves of a 2 x 1 texture, which makes them distinct
    // objects to compare.
    auto* on = engine::Sprite::Create(texture, {0, 0, 1, 1});
    auto* off = engine::Sprite::Create(texture, {1, 0, 1, 1});
    toggle->voiceoverOnSprite = engine::Ref<engine::Sprite>(on);
    toggle->voiceoverOffSprite = engine::Ref<engine::Sprite>(off);
    // A value that is neither on nor off, so the 0 read below must have been written by the
    // toggle's start.
    engine::AudioMixer::Default().SetFloat(VoiceoverToggleButton::kCaptionVolumeParameter, -30.0f);
    Frames(1);
    // Starts at a value that no check expects, so a read that left it untouched would be noticed.
    float volume = 1.0f;
    ASSERT_TRUE(engine::AudioMixer::Default().GetFloat("captionVolume", volume));
    EXPECT_EQ(volume, 0.0f) << "narration on from the first frame";

    const struct {
        float decibels;
        engine::Sprite* sprite;
    } clicks[] = {{-80.0f, off}, {0.0f, on}};
    // Narration is on at the start, so the first click turns it off and the second brings it back.
    for (const auto& expected : clicks) {
        toggle->OnClick();
        ASSERT_TRUE(engine::AudioMixer::Default().GetFloat("captionVolume", volume));
        EXPECT_EQ(volume, expected.decibels);
        EXPECT_EQ(image->sprite(), expected.sprite);
    }
}

class StoryUserDataTest : public StoryFixture {};

TEST_F(StoryUserDataTest, AKeyMissingFromTheFetchedUserDataReadsEmpty) {
    auto* data = GameObject::Create("UserData")->AddComponent<StoryUserData>();
    // The component must cope without a PlayFabManager. It is made before the connection below and
    // still finds it, so the lookup happens on each call.
    EXPECT_EQ(data->GetData("NoSuchKey"), "") << "no backend connection at all";

    auto* connection = GameObject::Create("PlayFab")->AddComponent<PlayFabManager>();
    // The record is put in directly, without a login or a request. Its text comes back unchanged,
    // not parsed.
    connection->UserData = std::map<std::string, engine::UserDataRecord>{{"BookData", {"{\"root\":{}}"}}};
    EXPECT_EQ(data->GetData("BookData"), "{\"root\":{}}");
    EXPECT_EQ(data->GetData("NoSuchKey"), "");
}

}  // namespace
}  // namespace storytest

namespace storytest {
namespace {

class DesktopTouchTest : public StoryFixture {};

TEST_F(DesktopTouchTest, TheMouseOverTheColliderSendsTheHoldingEventToTheStateMachine) {
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject* toy = GameObject::Create("Toy");
    // Inactive until the collider, the states and the touch component are all in place.
    toy->SetActive(false);
    toy->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    auto* machine = toy->AddComponent<engine::StateMachine>();
    // The event is the only way out of Idle, so reaching Held proves that it was sent. Idle, added
    // first, is the state the machine starts in.
    machine->AddState("Idle").transitions = {{"IsHoldingMouse", "Held"}};
    machine->AddState("Held");
    toy->AddComponent<ZovuvuroDesktopTouch>();
    toy->SetActive(true);
    Frames(1);
    ASSERT_EQ(machine->activeStateName(), "Idle");

    // The collider covers -1..1 on both axes, so (4, 3) is outside and (0.5, 0.5) inside.
    // Converting through the camera keeps both points right for any screen size.
    const engine::Vector3 away = camera->WorldToScreenPoint({4, 3, 0});
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, {away.x, away.y});
    Frames(2);
    EXPECT_EQ(machine->activeStateName(), "Idle") << "the mouse is elsewhere";

    const engine::Vector3 over = camera->WorldToScreenPoint({0.5f, 0.5f, 0});
    // Only a move is fed, never a press: hovering alone has to raise the event.
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, {over.x, over.y});
    Frames(2);
    EXPECT_EQ(machine->activeStateName(), "Held");
}

}  // namespace
}  // namespace storytest
