// Tappable sprites: only the sprite drawn in front takes the front-most tap, the toggle's cooldown, the
// caption-timed taps and the reusable tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/FrontMost2DClick.h"
#include "page/SpriteTapBase.h"
#include "page/SpriteTapEvents_Toggle.h"
#include "page/SpriteTapInteractivePage_Toggle.h"
#include "page/SpriteTapSmarts.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/SortingLayer.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;
using engine::Input;

// Taps are fed as a pointer press and release, a frame is run after each, and whatever reacts
// writes to a shared journal that the tests compare as one comma-separated string. JournalTap
// writes its object's name, so the journal tells which sprite took the tap and in what order
// things happened. The front-most and cooldown tests go the whole way from pointer to sprite. The
// caption-timed and reusable taps are driven by direct calls, so their objects need no collider or
// renderer.
class JournalTap : public SpriteTapBase {
public:
    // Borrowed from the fixture. It must be set before the first tap, because Action writes
    // through it.
    std::vector<std::string>* journal = nullptr;
    void Action() override { journal->push_back(gameObject()->name()); }
};

class TappableSprites : public pagetest::DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        // Listed from back to front: Front is drawn over Default whatever the orders within them
        // are.
        engine::SortingLayer::SetLayers({"Default", "Front"});
        GameObject::Create("Scene")->AddComponent<FrontMost2DClick>();
        page = GameObject::Create("Page");
    }
    // A tappable sprite of 2 x 2 units at the origin, under the page.
    GameObject* Sprite(const std::string& name, const std::string& layer, int order, bool renderer = true) {
        auto* object = GameObject::Create(name);
        // A tapped object without a parent logs an error, so every sprite starts under the page.
        object->transform()->SetParent(page->transform(), false);
        // All sprites share this box at the origin, so the default tap hits each of them and only
        // the drawing order can decide.
        object->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
        // Without a renderer the layer and order arguments are unused.
        if (renderer) {
            auto* sprite = object->AddComponent<engine::SpriteRenderer>();
            sprite->SetSortingLayerName(layer);
            sprite->SetSortingOrder(order);
        }
        object->AddComponent<JournalTap>()->journal = &journal;
        return object;
    }
    void Tap(engine::Vector3 world = {0, 0, 0}) {
        Input::FeedPointerDown(Input::kMousePointerId, Screen(world));
        Frames(1);
        Input::FeedPointerUp(Input::kMousePointerId, Screen(world));
        Frames(1);
    }
    GameObject* page = nullptr;
};

TEST_F(TappableSprites, OnlyTheSpriteDrawnInFrontTakesTheTap) {
    struct Case {
        const char* name;
        std::string firstLayer;
        int firstOrder;
        std::string secondLayer;
        int secondOrder;
        std::string tapped;
    };
    // First is created before Second, which decides only the tie at 4 against 4. With -5 against
    // -2 the larger number wins, and the swapped pair shows that this does not depend on creation
    // order.
    const std::vector<Case> cases = {
        {"higher order in one layer", "Default", 3, "Default", 1, "First"},
        {"negative orders", "Default", -5, "Default", -2, "Second"},
        {"negative orders, other way round", "Default", -2, "Default", -5, "First"},
        {"equal orders: the later hit", "Default", 4, "Default", 4, "Second"},
        {"a front layer beats a higher order", "Front", 0, "Default", 50, "First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* first = Sprite("First", c.firstLayer, c.firstOrder);
        GameObject* second = Sprite("Second", c.secondLayer, c.secondOrder);
        Tap();
        EXPECT_EQ(Journal(), c.tapped);
        // Both sprites go at once; one left at the origin would compete for the next case's tap.
        engine::Object::DestroyImmediate(first);
        engine::Object::DestroyImmediate(second);
    }
}

TEST_F(TappableSprites, AHitWithoutRendererCountsAsTheFirstLayerAtOrderZero) {
    Sprite("Bare", "", 0, false);
    // Order -1 lies just below the 0 that Bare is given. If a hit without a renderer were passed
    // over, the journal would read Behind.
    Sprite("Behind", "Default", -1);
    Tap();
    EXPECT_EQ(Journal(), "Bare");
}

TEST_F(TappableSprites, ATappedObjectWithoutParentGetsItsMessageAndTheMissingParentIsLogged) {
    GameObject* lone = Sprite("Lone", "Default", 0);
    lone->transform()->SetParent(nullptr, false);
    engine::Debug::ScopedCapture capture;
    Tap();
    EXPECT_EQ(Journal(), "Lone");
    // One tap logs one error, and the error does not keep the sprite from getting its message.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("has no parent")) << capture.Text();
}

TEST_F(TappableSprites, TheToggleCooldownDropsTapsForHalfASecond) {
    GameObject* object = Sprite("Lamp", "Default", 0);
    // Lamp now carries two tap receivers. JournalTap writes Lamp for every tap, while first or
    // second appears only when the toggle accepts it.
    auto* toggle = object->AddComponent<SpriteTapInteractivePage_Toggle>();
    toggle->ToggleCooldown = 0.5f;
    Log(toggle->OnTapFirst, "first");
    Log(toggle->OnTapSecond, "second");
    Tap();
    Seconds(0.2);
    Tap();
    EXPECT_EQ(Journal(), "Lamp, first, Lamp") << "the second tap came within the cooldown";
    // The third tap comes at least 0.7 s after the first, past the cooldown. The dropped tap did
    // not advance the toggle, so this one raises second.
    Seconds(0.5);
    Tap();
    EXPECT_EQ(Journal(), "Lamp, first, Lamp, Lamp, second");
}

TEST_F(TappableSprites, ACaptionTimedTapReactsOnItsStepsOnly) {
    struct Case {
        bool onInteractivePage;
        std::string reacted;  // the steps 4 to 7 that raised OnSingleTap
    };
    const std::vector<Case> cases = {{false, "5"}, {true, "56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onInteractivePage);
        auto* tap = GameObject::Create("Star")->AddComponent<SpriteTapSmarts>();
        // Entry i belongs to step firstStep + i: step 4 is off and step 5 is on. Step 6 lies past
        // the list and reacts only on an interactive page; step 7 reacts in neither case.
        tap->Captions = {false, true};
        tap->firstStep = 4;
        tap->OnInteractivePage = c.onInteractivePage;
        std::string reacted;
        // Declared outside the loop because the listener reads it by reference to note which step
        // raised the event.
        int step = 0;
        tap->OnSingleTap.AddListener([&] { reacted += std::to_string(step); });
        for (step = 4; step <= 7; ++step) {
            SceneCaptionBase::CurrentTimelineIndex = step;
            engine::PointerEventData data;
            tap->OnPointerDown(data);
        }
        EXPECT_EQ(reacted, c.reacted);
        // The listener refers to reacted and step, so the tap is removed before those locals end.
        engine::Object::DestroyImmediate(tap->gameObject());
    }
}

TEST_F(TappableSprites, ASingleUseTapReactsOnceUntilReusedAndTheToggleAlternates) {
    auto* once = GameObject::Create("Once")->AddComponent<SpriteTapEvents>();
    once->isSingleUse = true;
    Log(once->OnSingleTap, "once");
    once->InvokeTap();
    once->InvokeTap();
    // The second InvokeTap was swallowed; this call arms the tap again, so three calls give two
    // entries.
    once->EnableReuse();
    once->InvokeTap();
    EXPECT_EQ(Journal(), "once, once");
    journal.clear();
    auto* toggle = GameObject::Create("Switch")->AddComponent<SpriteTapEvents_Toggle>();
    Log(toggle->OnSingleTap, "on");
    Log(toggle->OnSingleTapToggleOff, "off");
    for (int i = 0; i < 4; ++i) toggle->InvokeTap();
    EXPECT_EQ(Journal(), "on, off, on, off");
}

}  // namespace
