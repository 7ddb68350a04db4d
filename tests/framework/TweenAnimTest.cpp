// The show/hide animation components on the virtual clock: where each one starts and ends, which delays
// and callbacks it uses, the first-frame show, the take-over of a running animation, and an object without
// a rect transform.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "framework/ImageFadeAnim.h"
#include "framework/ShowHideRectTransformMoveAnim.h"
#include "framework/ShowHideScaleAnim.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::GameObject;
using Direction = ShowHideRectTransformMoveAnim::MoveDirection;

// Times are in seconds and shared by the builders and the waits: a show ends after 0.2 + 0.4 =
// 0.6, a hide after 0.3 + 0.4 = 0.7. The two delays must stay different, or a component that mixed
// them up would still pass.
constexpr float kAnimTime = 0.4f;
constexpr float kShowDelay = 0.2f;
constexpr float kHideDelay = 0.3f;
// Must not be zero: the move mirrors y, and 0 and -0 could not be told apart.
constexpr float kRestY = 120.0f;

class TweenAnimTest : public frameworktest::FrameworkFixture {
protected:
    // Builds a panel with the shared timings. The fields are set after AddComponent but before any
    // frame runs. Pass withImage when the test calls Alpha, which dereferences the Image
    // unchecked.
    template <class Anim>
    static Anim* Make(bool withImage = false) {
        GameObject* object = GameObject::Create("Panel");
        object->AddComponent<engine::RectTransform>();
        if (withImage) object->AddComponent<engine::Image>();
        auto* anim = object->AddComponent<Anim>();
        anim->animTime = kAnimTime;
        anim->startingAnimDelay = kShowDelay;
        anim->endingAnimDelay = kHideDelay;
        return anim;
    }
    static float Alpha(TweenAnim* anim) { return anim->GetComponent<engine::Image>()->color().a; }
};

float AnchoredY(TweenAnim* anim) { return anim->MyRectTransform()->anchoredPosition().y; }
// The uniform local scale (all three axes move alike).
float Scale(TweenAnim* anim) {
    // The axis checks are non-fatal, so the x value is still returned when they fail.
    const engine::Vector3 scale = anim->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_FLOAT_EQ(scale.y, scale.z);
    return scale.x;
}

// One row per moving animation: the value it moves, where Show puts it at once, and where Show and Hide
// leave it. Both use their own delay and run their callback once at the end; the object stays active.
struct EndStateCase {
    const char* name;
    // A factory rather than a ready object, because gtest builds the parameters before any fixture
    // is set up; the object must be created inside the running test.
    std::function<TweenAnim*()> make;
    std::function<float(TweenAnim*)> value;
    float showStart;
    float shown;
    float hidden;
};

// gtest finds this by argument-dependent lookup and prints the row's name instead of the raw bytes
// of the struct.
void PrintTo(const EndStateCase& c, std::ostream* os) { *os << c.name; }

class TweenAnimEndStateTest : public TweenAnimTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(TweenAnimEndStateTest, ShowAndHideEndWhereTheyShouldAfterTheirDelaysAndCallBackOnce) {
    const EndStateCase& c = GetParam();
    TweenAnim* anim = c.make();
    Frames(1);
    // The callbacks hold these counters by reference and run during later Seconds calls, so the
    // counters must live as long as the animation can play.
    int shownCalls = 0;
    int hiddenCalls = 0;

    anim->Show([&] { ++shownCalls; });
    EXPECT_FLOAT_EQ(c.value(anim), c.showStart) << "Show jumps to its start at once";
    // The waits add up: 0.15 s is inside the delay, 0.55 s is just before the end at 0.6 s, and
    // 0.65 s is just after it. A show that used the ending delay would finish at 0.7 s and fail
    // the last check.
    Seconds(kShowDelay - 0.05);
    EXPECT_FLOAT_EQ(c.value(anim), c.showStart) << "nothing moves during the starting delay";
    Seconds(kAnimTime);
    EXPECT_EQ(shownCalls, 0) << "the slide is not over yet";
    Seconds(0.1);
    EXPECT_FLOAT_EQ(c.value(anim), c.shown);
    EXPECT_EQ(shownCalls, 1);

    anim->Hide([&] { ++hiddenCalls; });
    // 0.25 s is longer than the starting delay of 0.2 s, so a hide that used the wrong delay would
    // already have moved here.
    Seconds(kHideDelay - 0.05);
    EXPECT_FLOAT_EQ(c.value(anim), c.shown) << "nothing moves during the ending delay";
    Seconds(kAnimTime + 0.1);
    EXPECT_FLOAT_EQ(c.value(anim), c.hidden);
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(anim->gameObject()->activeSelf()) << "hiding leaves the object active";

    anim->Show(nullptr);  // an empty callback is allowed
    // Plays past the end at 0.6 s, so the point where the empty callback would be called is really
    // reached.
    Seconds(kShowDelay + kAnimTime + 0.1);
}

// Builds a panel resting at (30, 120). OutBack overshoots its target before settling, so tests
// compare the position only during a delay or after the end, not in mid-slide.
TweenAnim* MoveAnim(Direction direction) {
    GameObject* object = GameObject::Create("Panel");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({30.0f, kRestY});
    auto* anim = object->AddComponent<ShowHideRectTransformMoveAnim>();
    anim->showDirection = direction;
    anim->animTime = kAnimTime;
    anim->startingAnimDelay = kShowDelay;
    anim->endingAnimDelay = kHideDelay;
    anim->startingEase = engine::Ease::OutBack;
    anim->endingEase = engine::Ease::InQuad;
    return anim;
}

// Builds a badge that already has currentScale when the component is added. With kKeepCurrentScale
// as startingScale, Show begins from that scale; otherwise it jumps to startingScale. OutElastic
// swings around the target, so compare with 1.25 only after the end.
TweenAnim* ScaleAnim(float startingScale, float currentScale) {
    GameObject* object = GameObject::Create("Badge");
    object->transform()->SetLocalScale({currentScale, currentScale, currentScale});
    auto* anim = object->AddComponent<ShowHideScaleAnim>();
    anim->startingScale = startingScale;
    anim->targetScale = 1.25f;
    anim->animTime = kAnimTime;
    anim->startingAnimDelay = kShowDelay;
    anim->endingAnimDelay = kHideDelay;
    anim->startingEase = engine::Ease::OutElastic;
    return anim;
}

// Both move directions expect the same numbers: from rest at 120, Show jumps to -120 and returns
// to 120, and Hide goes to -120. The first scale row starts at 3.0 so that the jump to 0.5 is
// visible. The last lambda makes the test names, so each row name must be unique and a valid gtest
// name.
INSTANTIATE_TEST_SUITE_P(
    Animations, TweenAnimEndStateTest,
    ::testing::Values(
        EndStateCase{"MoveToTop", [] { return MoveAnim(Direction::kToTop); }, AnchoredY, -kRestY, kRestY, -kRestY},
        EndStateCase{"MoveToBottom", [] { return MoveAnim(Direction::kToBottom); }, AnchoredY, -kRestY, kRestY,
                     -kRestY},
        EndStateCase{"ScaleFromStartingScale", [] { return ScaleAnim(0.5f, 3.0f); }, Scale, 0.5f, 1.25f, 0.0f},
        EndStateCase{"ScaleFromCurrentScale", [] { return ScaleAnim(ShowHideScaleAnim::kKeepCurrentScale, 0.3f); },
                     Scale, 0.3f, 1.25f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Show takes the y it finds as its target and starts from the negated value. After a hide has left
// the panel at -120, the next show therefore runs from 120 to -120 and does not return to the
// original rest position.
TEST_F(TweenAnimTest, TheMoveKeepsItsXAndSlidesBackFromWhereAHideLeftIt) {
    TweenAnim* anim = MoveAnim(Direction::kToTop);
    anim->Hide(nullptr);
    Seconds(kHideDelay + kAnimTime + 0.1);
    EXPECT_FLOAT_EQ(AnchoredY(anim), -kRestY);
    anim->Show(nullptr);
    EXPECT_FLOAT_EQ(AnchoredY(anim), kRestY) << "a hidden panel starts from the other side";
    Seconds(kShowDelay + kAnimTime + 0.1);
    EXPECT_FLOAT_EQ(AnchoredY(anim), -kRestY);
    EXPECT_FLOAT_EQ(anim->MyRectTransform()->anchoredPosition().x, 30.0f);
}

TEST_F(TweenAnimTest, ImageFadeShowsAHiddenImageAndHidesAVisibleOneWithoutDelaysOrCallbacks) {
    auto* fade = Make<ImageFadeAnim>(/*withImage=*/true);
    fade->startingEase = engine::Ease::InOutSine;
    fade->endingEase = engine::Ease::OutBounce;  // not used: the starting ease serves both ways
    Frames(1);
    int callbacks = 0;

    fade->Show([&] { ++callbacks; });
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f) << "an active image is already visible: nothing happens";
    fade->Hide([&] { ++callbacks; });
    // Halfway through a fade without delay. Had the 0.3 s ending delay set by Make been applied,
    // alpha would still be 1 here.
    Seconds(kAnimTime / 2);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_GT(Alpha(fade), 0.05f) << "no delay: the fade is under way";
    EXPECT_LT(Alpha(fade), 0.95f);
    Seconds(kAnimTime / 2 + 0.05);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "the faded-out image is deactivated";

    fade->Hide([&] { ++callbacks; });
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "hiding a hidden image does nothing";
    engine::Color color = fade->GetComponent<engine::Image>()->color();
    // Any alpha other than 0 will do: the finished fade left 0, so without this change the check
    // after Show could not tell a reset from a leftover.
    color.a = 0.7f;
    fade->GetComponent<engine::Image>()->SetColor(color);
    fade->Show([&] { ++callbacks; });
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f) << "showing starts from nothing";
    // 0.45 s covers the 0.4 s fade but not a fade after the 0.2 s starting delay, which would end
    // at 0.6 s.
    Seconds(kAnimTime + 0.05);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenAnimTest, AutoShowOnStartShowsAtTheFirstFrame) {
    TweenAnim* anim = ScaleAnim(0.0f, 1.0f);
    // Set before the first frame, which is when the flag takes effect.
    anim->autoShowOnStart = true;
    EXPECT_FLOAT_EQ(Scale(anim), 1.0f) << "nothing before the first frame";
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(anim), 0.0f);
    Seconds(kShowDelay + kAnimTime + 0.1);
    EXPECT_FLOAT_EQ(Scale(anim), 1.25f);
}

TEST_F(TweenAnimTest, ANewShowOrHideTakesOverWithoutTouchingOtherTweensOfTheObject) {
    TweenAnim* anim = ScaleAnim(0.0f, 1.0f);
    Frames(1);
    engine::DOLocalMoveX(anim->transform(), 50.0f, 1.0f);
    int shownCalls = 0;
    int hiddenCalls = 0;
    anim->Show([&] { ++shownCalls; });
    // Stops at 0.4 s, in the middle of the show's scaling. The hide then ends at 1.1 s and is
    // checked at 1.2 s, well after 0.6 s, when the show would have called back if it were still
    // running.
    Seconds(kShowDelay + kAnimTime / 2);
    anim->Hide([&] { ++hiddenCalls; });
    Seconds(kHideDelay + kAnimTime + 0.1);
    EXPECT_FLOAT_EQ(Scale(anim), 0.0f) << "the hide ends where it should, not fought by the show";
    EXPECT_EQ(shownCalls, 0) << "the show that was taken over never calls back";
    EXPECT_EQ(hiddenCalls, 1);
    // Brings the total to 1.5 s, past the 1 s move. Had Show or Hide stopped every tween of the
    // transform, x would have stayed short of 50.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 50.0f) << "another tween of the object played on";
}

TEST_F(TweenAnimTest, AMoveOnAnObjectWithoutARectTransformLogsAndDoesNothing) {
    GameObject* object = GameObject::Create("Plain");
    auto* anim = object->AddComponent<ShowHideRectTransformMoveAnim>();
    Frames(1);
    // Capturing starts after the first frame, so the expected message must come from the calls
    // below and not from start-up.
    engine::Debug::ScopedCapture capture;
    int callbacks = 0;
    anim->Show([&] { ++callbacks; });
    anim->Hide([&] { ++callbacks; });
    Seconds(1.0);
    EXPECT_TRUE(capture.Contains("RectTransform not found on Plain")) << capture.Text();
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 0.0f);
}

}  // namespace
