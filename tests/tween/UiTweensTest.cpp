// The UI and sprite shortcuts: fades and colours of graphics, canvas groups and sprite renderers, an
// Image's fill, a RectTransform's anchored position and size; each ends exactly and dies with its component.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

using testing::TweenFixture;

class UiTweensTest : public TweenFixture {
protected:
    // The start position matters to two rows below: the one-axis row expects x to stay 12.5, and
    // the punch and shake have to return to both numbers.
    static RectTransform* MakeRect() {
        RectTransform* rect = RectTransform::Create("Panel");
        rect->SetAnchoredPosition({12.5f, -30.25f});
        rect->SetSizeDelta({200.0f, 80.0f});
        return rect;
    }
};

TEST_F(UiTweensTest, ShortcutsEndExactlyAtTheirValues) {
    const Color tint{0.9f, 0.3f, 0.2f, 0.8f};
    struct Row {
        const char* what;
        // Makes the tween on a fresh object; returns the check to run once it has ended.
        std::function<std::function<void()>(RectTransform*)> run;
    };
    // Each run starts its tweens on its own rect and returns a closure that holds the pointer by
    // value, since the locals of run are gone when the check is called after the steps.
    const Row rows[] = {
        {"graphic fade keeps the colour channels",
         [&](RectTransform* rect) {
             auto* image = rect->gameObject()->AddComponent<Image>();
             image->SetColor(tint);
             // DOFade touches alpha alone: red, green and blue must still be those of tint, with
             // 0.25 in place of 0.8.
             DOFade(image, 0.25f, 1.05f);
             return [image, tint] { EXPECT_EQ(image->color(), Color(tint.r, tint.g, tint.b, 0.25f)); };
         }},
        {"graphic colour",
         [&](RectTransform* rect) {
             auto* image = rect->gameObject()->AddComponent<Image>();
             DOColor(image, tint, 1.05f);
             return [image, tint] { EXPECT_EQ(image->color(), tint); };
         }},
        {"image fill",
         [](RectTransform* rect) {
             auto* image = rect->gameObject()->AddComponent<Image>();
             DOFillAmount(image, 0.3f, 1.05f);
             return [image] { EXPECT_EQ(image->fillAmount(), 0.3f); };
         }},
        {"canvas group fade",
         [](RectTransform* rect) {
             auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
             DOFade(group, 0.0f, 1.05f)->SetEase(Ease::InBack);  // undershoots; the group clamps
             return [group] { EXPECT_EQ(group->alpha(), 0.0f); };
         }},
        {"sprite colour and fade",
         [&](RectTransform* rect) {
             auto* sprite = rect->gameObject()->AddComponent<SpriteRenderer>();
             DOColor(sprite, tint, 0.5f);
             // Both tweens write the sprite's colour, so the fade waits until the 0.5 s colour
             // tween is over. It then takes alpha from 0.8 to 0.1 and ends at 1.05 s; run
             // together, the two would compete for alpha.
             DOFade(sprite, 0.1f, 0.5f)->SetDelay(0.55f);
             return [sprite, tint] { EXPECT_EQ(sprite->color(), Color(tint.r, tint.g, tint.b, 0.1f)); };
         }},
        {"anchored position and size",
         [](RectTransform* rect) {
             DOAnchorPos(rect, {-7.3f, 4.1f}, 1.05f);
             DOSizeDelta(rect, {33.3f, 44.4f}, 1.05f);
             return [rect] {
                 EXPECT_EQ(rect->anchoredPosition(), Vector2(-7.3f, 4.1f));
                 EXPECT_EQ(rect->sizeDelta(), Vector2(33.3f, 44.4f));
             };
         }},
        {"one axis of the anchored position",
         [](RectTransform* rect) {
             DOAnchorPosY(rect, 9.9f, 1.05f);
             return [rect] { EXPECT_EQ(rect->anchoredPosition(), Vector2(12.5f, 9.9f)); };
         }},
        {"punch and shake come back to the start",
         [](RectTransform* rect) {
             DOPunchAnchorPos(rect, {20.0f, 10.0f}, 0.5f);
             // The shake waits for the punch to end at 0.5 s, so it starts from the place the
             // punch came back to; it ends at 1.05 s.
             DOShakeAnchorPos(rect, 0.5f, 15.0f)->SetDelay(0.55f);
             return [rect] { EXPECT_EQ(rect->anchoredPosition(), Vector2(12.5f, -30.25f)); };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto check = row.run(MakeRect());
        // Twelve steps are 1.2 s, past the longest row's 1.05 s. The count of 0 comes first
        // because the checks hold only once the tweens have ended.
        Step(12);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
        check();
    }
}

TEST_F(UiTweensTest, TheComponentIsTheTargetAndItsDestructionEndsTheTween) {
    RectTransform* rect = MakeRect();
    auto* image = rect->gameObject()->AddComponent<Image>();
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
    auto fade = DOFade(image, 0.0f, 1.05f);
    auto groupFade = DOFade(group, 0.0f, 1.05f);
    // Image and group sit on one object, yet each is a target by its own pointer; queries and the
    // destruction below must tell them apart.
    EXPECT_TRUE(Tweens::IsTweening(image));
    EXPECT_EQ(Tweens::PlayingTweens(group), (std::vector<std::shared_ptr<Tween>>{groupFade}));
    Step(2);
    Object::Destroy(image);  // the component alone; its object and the group stay
    Step();
    EXPECT_FALSE(fade->IsActive());
    EXPECT_TRUE(groupFade->IsActive());
    Step(10);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(UiTweensTest, AMissingComponentGivesADeadTweenAndOneWarning) {
    Debug::ScopedCapture capture;
    // The casts pick an overload, since DOFade also takes a CanvasGroup or a SpriteRenderer. The
    // result is a tween that can be called, here with IsActive(), instead of a null pointer, so a
    // chain of settings on it won't dereference null.
    EXPECT_FALSE(DOFade(static_cast<Image*>(nullptr), 0.0f, 1.0f)->IsActive());
    EXPECT_FALSE(DOColor(static_cast<SpriteRenderer*>(nullptr), Color::Red(), 1.0f)->IsActive());
    EXPECT_FALSE(DOAnchorPos(nullptr, {1, 1}, 1.0f)->IsActive());
    EXPECT_EQ(capture.Count(LogType::Warning), 3u);
}

}  // namespace
}  // namespace engine
