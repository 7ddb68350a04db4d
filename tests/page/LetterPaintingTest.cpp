// Painting a letter (LetterPainter with its colour buttons) and tracing one (LetterPainter_Tracing): the brush
// stamped into the mask, coverage over the letter's pixels only, activation, completion and progress events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/LetterPainter.h"
#include "page/LetterPainter_ColourButton.h"
#include "page/LetterPainter_Tracing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Input;
using engine::Vector2;

// The parts of a letter page: fill, mask and outline images under the painter, a brush, an arrow.
struct LetterPage {
    // Handles to the current page's parts, filled in by Page() so that tests can inspect what the
    // painter changed. They are plain pointers to scene objects and own nothing.
    GameObject* object = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* mask = nullptr;
    engine::Image* outline = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    GameObject* arrow = nullptr;
};

// Builds a letter page whose geometry is easy to calculate, then lets tests either stamp directly
// with Paint or feed a pointer through the camera. A page is built asleep, adjusted by the test,
// and only then woken.
class LetterPainting : public pagetest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // The size is half the view's height, so the camera sees y from -5 to 5 and the one-unit
        // letter lies well inside.
        camera->SetOrthographicSize(5);
    }

    // A w x h texture whose texel (x, y) is opaque where inside(x, y) holds.
    template <class Inside>
    static engine::Texture* Picture(int w, int h, Inside inside) {
        auto* texture = engine::Texture::Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texture->SetPixel(x, y, inside(x, y) ? Color32(40, 40, 40, 255) : Color32());
        // Pixel edits are made on the CPU copy, and Apply publishes them once the whole picture is
        // written.
        texture->Apply();
        return texture;
    }
    // A fully opaque brush makes a stamp cover its whole rectangle, so expected coverage is simply
    // width times height.
    static engine::Texture* Brush(int w, int h) {
        return Picture(w, h, [](int, int) { return true; });
    }
    static engine::Image* UiImage(const std::string& name, engine::Transform* parent) {
        auto* object = GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        object->transform()->SetParent(parent, false);
        return object->AddComponent<engine::Image>();
    }

    // A 100 x 100 letter page at the origin, one world unit across; the painter (T) asleep on it.
    template <class T, class Inside>
    T* Page(Inside inside, int fillWidth = 100, int fillHeight = 100) {
        page.object = GameObject::Create("Letter");
        // Switched off before the painter is added, so the painter does not wake until its
        // references below are set and the test has made its own changes.
        page.object->SetActive(false);
        page.object->transform()->SetLocalScale({0.01f, 0.01f, 1});
        page.collider = page.object->AddComponent<engine::BoxCollider2D>();
        page.fill = UiImage("Fill", page.object->transform());
        // The texture size is separate from the 100 x 100 rectangle set below. The mask follows
        // the rectangle, so a smaller fill texture leaves mask columns with no texel behind them.
        page.fill->SetSprite(
            engine::Sprite::Create(Picture(fillWidth, fillHeight, inside),
                                   engine::Rect(0, 0, static_cast<float>(fillWidth), static_cast<float>(fillHeight))));
        page.fill->rectTransform()->SetSizeDelta({100, 100});
        page.mask = UiImage("Mask", page.object->transform());
        page.outline = UiImage("Outline", page.object->transform());
        // The arrow is not a child of the letter, and its own active flag shows whether the
        // painter hid or restored it.
        page.arrow = GameObject::Create("Arrow");
        auto* painter = page.object->AddComponent<T>();
        painter->fill = engine::Ref<engine::Image>(page.fill);
        painter->mask = engine::Ref<engine::Image>(page.mask);
        painter->outline = engine::Ref<engine::Image>(page.outline);
        painter->fillRectTransform = engine::Ref<engine::RectTransform>(page.fill->rectTransform());
        painter->outlineCollider = engine::Ref<engine::BoxCollider2D>(page.collider);
        painter->brushTexture = engine::Ref<engine::Texture>(Brush(10, 10));
        painter->arrowPrompt = engine::Ref<GameObject>(page.arrow);
        painter->cam = engine::Ref<engine::Camera>(camera);
        return painter;
    }

    // Stamps a 10 x 10 brush on every 10th pixel of the rows and columns of the 100 x 100 mask in `rows`.
    template <class T>
    static void PaintRows(T* painter, int fromRow, int toRow) {
        // One unit of Paint's coordinates is 50 mask pixels. The first stamp goes to (0.1, 0.1),
        // pixel (5, 5), and covers 0 to 9 both ways; the next starts at 10, so the stamps tile
        // without gap or overlap. toRow is exclusive.
        for (int y = fromRow; y < toRow; y += 10)
            for (int x = 5; x < 100; x += 10) painter->Paint({(x + 0.0f) / 50.0f, (y + 5.0f) / 50.0f});
    }

    // Turns a world position on the letter's plane into the screen pixels that the pointer feed
    // expects.
    Vector2 Screen(float x, float y) const {
        const auto s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }

    engine::Camera* camera = nullptr;
    LetterPage page;
};

bool Everywhere(int, int) { return true; }

// ---- the brush and the coverage ----

TEST_F(LetterPainting, AStampOfWidthFiveCoversTwoPixelsEitherSideOfItsCentre) {
    auto* painter = Page<LetterPainter>(Everywhere);
    // Replaced before waking. An odd width has a true centre pixel, so the stamp is symmetric: 50
    // - 2 to 50 + 2.
    painter->brushTexture = engine::Ref<engine::Texture>(Brush(5, 1));
    Wake(painter);
    painter->Paint({1.0f, 1.0f});  // cx = cy = 50
    const engine::Texture* mask = painter->maskTexture();
    ASSERT_EQ(mask->width(), 100);
    // The range reaches two pixels past each end of the stamp, so a stamp that is too wide or
    // shifted by one fails as well as one that is too narrow.
    for (int x = 46; x <= 54; ++x) {
        const bool inside = x >= 48 && x <= 52;
        EXPECT_EQ(mask->GetPixel32(x, 50).a != 0, inside) << "x " << x;
    }
    // The brush is one pixel high, so only row 50 is touched and five pixels count.
    EXPECT_EQ(painter->completePixels, 5);
}

TEST_F(LetterPainting, CoverageCountsLetterPixelsOnceAndNothingOutsideTheFill) {
    // The letter is the left half; the fill texture is only 80 pixels wide, so mask columns 80..99 look up
    // texels outside it.
    auto* painter = Page<LetterPainter>([](int x, int) { return x < 50 || x >= 70; }, 80, 100);
    Wake(painter);
    // Columns 0 to 49 and 70 to 79 are letter, 60 in all, over 100 rows. The 20 mask columns
    // beyond the texture do not enter the total.
    EXPECT_EQ(painter->fillPixelCount, 60 * 100);
    // Pixel (25, 50) with the 10 x 10 brush covers x 20 to 29, entirely letter, so all 100 pixels
    // count.
    painter->Paint({0.5f, 1.0f});
    EXPECT_EQ(painter->completePixels, 100);
    painter->Paint({0.5f, 1.0f});
    EXPECT_EQ(painter->completePixels, 100) << "repainting adds nothing";
    painter->Paint({1.2f, 1.0f});  // x 55..64: not part of the letter
    EXPECT_EQ(painter->completePixels, 100);
    // Columns 70 to 79 are letter for this check: a lookup clamped to the edge would read column
    // 79, and a wrapped one columns 5 to 14. Either would wrongly count these pixels.
    painter->Paint({1.8f, 1.0f});  // x 85..94: outside the fill texture
    EXPECT_EQ(painter->completePixels, 100);
    // The share is taken of the 6000 letter pixels, not of the 10000 mask pixels, giving about
    // 0.017.
    EXPECT_FLOAT_EQ(painter->completePercent, 100.0f / 6000.0f);
}

// The letter is a disc of radius 45, about 6360 pixels spanning rows 6 to 94. Painting rows 0 to
// 89 misses only its top five rows, 157 pixels, so coverage is near 97.5 percent: past the
// threshold without being full.
TEST_F(LetterPainting, ALetterCompletesAtNinetyPercentAndRaisesOnCompleteLater) {
    auto* painter =
        Page<LetterPainter>([](int x, int y) { return (x - 50) * (x - 50) + (y - 50) * (y - 50) < 45 * 45; });
    Log(painter->onComplete, "onComplete");
    Wake(painter);
    painter->OnStepRangeEnter();
    // Longer than the half second the painter waits after entering before it becomes active.
    Seconds(0.6);
    ASSERT_TRUE(painter->isActive);
    PaintRows(painter, 0, 90);
    Frames(1);
    EXPECT_GE(painter->completePercent, 0.9f);
    EXPECT_TRUE(painter->completed);
    EXPECT_EQ(Journal(), "");
    // The event is still silent here and has come after the next 0.2 s, which places the delay
    // between completion and onComplete at roughly 0.6 to 0.8 s.
    Seconds(0.6);
    EXPECT_EQ(Journal(), "");
    Seconds(0.2);
    EXPECT_EQ(Journal(), "onComplete");
    EXPECT_FALSE(page.arrow->activeSelf()) << "the first stamp hid the arrow";
}

TEST_F(LetterPainting, TouchesInTheFirstHalfSecondAreIgnoredAndAnEarlyExitStillActivates) {
    auto* painter = Page<LetterPainter>(Everywhere);
    Wake(painter);
    Frames(1);
    painter->OnStepRangeEnter();
    // The pointer goes down during the wait and stays down, so the same touch is first ignored and
    // later paints.
    Input::FeedPointerDown(Input::kMousePointerId, Screen(0, 0));
    Seconds(0.4);
    EXPECT_EQ(painter->completePixels, 0) << "within 500 ms";
    painter->OnStepRangeExit();
    // Together with the 0.4 s above this makes 0.6 s since entering, past the half second. The
    // held pointer then starts to stamp although the step range was left.
    Seconds(0.2);
    EXPECT_TRUE(painter->isActive) << "the wait is not cancelled by the exit";
    EXPECT_GT(painter->completePixels, 0);
    Input::FeedPointerUp(Input::kMousePointerId, Screen(0, 0));
    Frames(1);
}

// The letter spans -0.5 to 0.5 in the world, so (-0.25, 0.25) is mask pixel (25, 75). This checks
// the whole route from screen through camera and rectangle to the mask, which direct Paint calls
// skip.
TEST_F(LetterPainting, APointerStrokeOverTheLetterPaintsUnderTheFinger) {
    auto* painter = Page<LetterPainter>(Everywhere);
    Wake(painter);
    painter->OnStepRangeEnter();
    Seconds(0.6);
    Input::FeedPointerDown(Input::kMousePointerId, Screen(-0.25f, 0.25f));
    Frames(1);
    const engine::Texture* mask = painter->maskTexture();
    EXPECT_NE(mask->GetPixel32(25, 75).a, 0);
    // The mirrored pixel must stay empty; swapped axes, or both axes flipped, would paint here
    // instead.
    EXPECT_EQ(mask->GetPixel32(75, 25).a, 0);
    Input::FeedPointerUp(Input::kMousePointerId, Screen(-0.25f, 0.25f));
    Frames(1);
}

TEST_F(LetterPainting, ChoosingAColourStartsOverAndTintsTheLetter) {
    auto* painter = Page<LetterPainter>(Everywhere);
    std::vector<LetterPainter_ColourButton*> buttons;
    for (auto colour : {engine::Color(1, 0.5f, 0.5f, 1), engine::Color(0.4f, 0.7f, 1, 1)}) {
        auto* button = GameObject::Create("Colour")->AddComponent<LetterPainter_ColourButton>();
        button->colour = colour;
        // Each button's own fill image is its selection highlight, unlike the painter's fill,
        // which is the letter.
        button->fill = engine::Ref<engine::Image>(UiImage("Highlight", button->transform()));
        painter->colourButtons.emplace_back(button);
        buttons.push_back(button);
    }
    Watch(painter);
    Wake(painter);
    // Waking selects the first button in the list, so one highlight is lit before any choice is
    // made.
    EXPECT_TRUE(buttons[0]->fill->enabled());
    EXPECT_FALSE(buttons[1]->fill->enabled());
    painter->Paint({1, 1});
    EXPECT_FALSE(page.arrow->activeSelf());
    // Drops what was logged so far, so the check below sees only what the colour change raises.
    journal.clear();
    painter->ChangeColour(buttons[1]);
    EXPECT_EQ(Journal(), "ResetEvent");
    // The count and the mask are both checked because they must be cleared together: with old
    // pixels left in the mask, repainting them would add nothing to the count.
    EXPECT_EQ(painter->completePixels, 0);
    EXPECT_EQ(painter->maskTexture()->GetPixel32(50, 50).a, 0);
    EXPECT_TRUE(page.arrow->activeSelf());
    EXPECT_EQ(page.fill->color(), buttons[1]->colour);
    EXPECT_EQ(page.outline->color(), buttons[1]->colour);
    EXPECT_TRUE(buttons[1]->fill->enabled());
    EXPECT_FALSE(buttons[0]->fill->enabled());
}

// ---- tracing ----

TEST_F(LetterPainting, TracingThresholdsPassedInOneStampFireInOrderInOneFrame) {
    // Stamps big enough to jump over several thresholds at once. Paint only records coverage; the
    // progress events and completion are raised by the next frame, in list order.
    auto* tracing = Page<LetterPainter_Tracing>(Everywhere);
    for (float at : {0.3f, 0.5f, 0.95f}) {
        EventOnProgress entry;
        entry.progress = at;
        const std::string text = "at " + std::to_string(static_cast<int>(at * 100));
        // The text is captured by value because the listener outlives this loop pass; the entry
        // itself is moved into the list afterwards.
        entry.eventToFired.AddListener([this, text] { journal.push_back(text); });
        tracing->eventOnProgress.push_back(std::move(entry));
    }
    Log(tracing->onComplete, "onComplete");
    Wake(tracing);
    tracing->OnStepRangeEnter();
    Frames(1);
    // Centred on the mask, this brush covers 60 of 100 rows, so progress goes from 0 to 0.6 in one
    // stamp, past 0.3 and 0.5 but short of 0.95.
    tracing->brushTexture = engine::Ref<engine::Texture>(Brush(100, 60));
    tracing->Paint({1.0f, 1.0f});
    EXPECT_EQ(Journal(), "");
    Frames(1);
    EXPECT_EQ(Journal(), "at 30, at 50");
    // The larger stamp fills the rest, taking progress to 1. Only the remaining threshold fires,
    // as the first two are already spent.
    tracing->brushTexture = engine::Ref<engine::Texture>(Brush(100, 100));
    tracing->Paint({1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(Journal(), "at 30, at 50, at 95");
    EXPECT_TRUE(tracing->completed);
    // Tracing raises onComplete about two seconds after completion: not yet at 1.9 s, but done by
    // 2.1 s. Plain painting takes well under one second.
    Seconds(1.9);
    EXPECT_EQ(Journal(), "at 30, at 50, at 95");
    Seconds(0.2);
    EXPECT_EQ(Journal(), "at 30, at 50, at 95, onComplete");
}

// The list of progress events stays empty here, so completion must not depend on an entry having
// fired.
TEST_F(LetterPainting, TracingWithoutProgressEventsStillCompletes) {
    auto* tracing = Page<LetterPainter_Tracing>(Everywhere);
    tracing->skipEnableNavButton = true;
    Wake(tracing);
    tracing->OnStepRangeEnter();
    Frames(1);
    tracing->brushTexture = engine::Ref<engine::Texture>(Brush(100, 100));
    tracing->Paint({1.0f, 1.0f});
    Frames(1);
    EXPECT_TRUE(tracing->completed);
}

TEST_F(LetterPainting, TracingWaitsWhileTheCameraViewportIsStillSlidingIn) {
    auto* tracing = Page<LetterPainter_Tracing>(Everywhere);
    EventOnProgress entry;
    // A threshold of zero is met without any painting, so this event fires on the first frame in
    // which progress is looked at, and shows exactly when the waiting ends.
    entry.progress = 0.0f;
    entry.eventToFired.AddListener([this] { journal.push_back("at 0"); });
    tracing->eventOnProgress.push_back(std::move(entry));
    Wake(tracing);
    tracing->OnStepRangeEnter();
    // A viewport starting at 0.5 is still half a screen to the right; tracing resumes only after
    // it is back at 0.
    camera->SetRect({0.5f, 0, 1, 1});
    Frames(2);
    EXPECT_EQ(Journal(), "");
    camera->SetRect({0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(Journal(), "at 0");
    // Coverage after a reset still satisfies a threshold of 0, so only the entry's own spent state
    // keeps it from firing again.
    tracing->Reset();
    Frames(1);
    EXPECT_EQ(Journal(), "at 0") << "a spent progress event stays spent after a reset";
}

}  // namespace
