// The helpers that act on scene objects: children look-ups and removal, colliders, fades, renderers,
// animator clips, UI rectangles, scroll snapping, forced layout, the anchored-x tween, and setting UI
// controls without notifying their listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CommonUtility.h"
#include "framework/GameObjectExtensionMethod.h"
#include "framework/GenericExtMethod.h"
#include "framework/QXExtensions.h"
#include "framework/UIEventSyncExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Fixture for the helper tests. Each test gets its own scene, Main, and a started clock, so tweens
// and deferred destruction advance when the test steps time with Frames or Seconds. The static
// builders below keep the tests down to the tree they need.
class SceneHelpersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::CreateScene("Main");
        StartClock();
    }

    // Without a parent the object stays a root of the scene. The caller gets a raw pointer that
    // the scene owns, so a test that destroys the object has to hold a Ref instead.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Turning transforms into names lets one comparison check content, order and duplicates
    // together, and a failure prints readable names instead of pointers.
    static std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
        std::vector<std::string> names;
        for (Transform* t : transforms) names.push_back(t->name());
        return names;
    }
    // The size is given as a size delta, which equals the real size while both anchors sit at one
    // point. That is how a new rectangle starts: the AnchorsToCorners test finds them at (0.5,
    // 0.5).
    static RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 size) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->SetSizeDelta(size);
        return rect;
    }
    static Canvas* MakeCanvas() { return RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>(); }
};

// The tree is Root > A > Target and Root > Hidden > Target, with Hidden switched off. The two
// objects named Target show which one a search reaches first and whether it enters inactive
// branches.
TEST_F(SceneHelpersTest, ChildListsAndLookUps) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* a1 = Make("Target", a);
    GameObject* hidden = Make("Hidden", root);
    GameObject* deep = Make("Target", hidden);
    hidden->SetActive(false);

    // Direct children come in sibling order and stop at one level, so neither Target is listed,
    // while the inactive Hidden is.
    EXPECT_EQ(Names(GameObjectExtensionMethod::GetTopLevelChildren(root->transform())),
              (std::vector<std::string>{"A", "Hidden"}));
    EXPECT_EQ(Names(GameObjectExtensionMethod::GetComponentsInChildrenWithoutParent<Transform>(root)),
              (std::vector<std::string>{"A", "Target", "Hidden", "Target"}))
        << "inactive ones included, the object's own dropped";
    EXPECT_TRUE(GameObjectExtensionMethod::GetComponentsInChildrenWithoutParent<Transform>(Make("Lone")).empty());

    EXPECT_EQ(CommonUtility::findChildByName(root, "Root", false), root) << "the object itself first";
    EXPECT_EQ(CommonUtility::findChildByName(root, "Target", true), a1) << "depth first";
    // The last argument decides whether inactive objects take part. With false, Hidden is passed
    // over although it exists; with true, the same call finds it.
    EXPECT_EQ(CommonUtility::findChildByName(root, "Hidden", false), nullptr);
    EXPECT_EQ(CommonUtility::findChildByName(root, "Hidden", true), hidden);
    // Renaming the first match leaves one Target, and it lies below an inactive object. The search
    // now gives nothing with false and the deep one with true.
    a1->SetName("Other");
    EXPECT_EQ(CommonUtility::findChildByName(root, "Target", false), nullptr);
    EXPECT_EQ(CommonUtility::findChildByName(root, "Target", true), deep);
    EXPECT_EQ(CommonUtility::findChildByName(root, "target", true), nullptr) << "names compare exactly";
    EXPECT_EQ(CommonUtility::findChildByName(nullptr, "Root", true), nullptr);
}

// Refs are used because they turn false once their object is gone, while a raw pointer would
// dangle and could not be asked.
TEST_F(SceneHelpersTest, DestroyAllChildrenAtTheEndOfTheFrame) {
    GameObject* root = Make("Root");
    Ref<GameObject> plain = Make("Plain", root);
    Ref<GameObject> withCollider = Make("WithCollider", root);
    withCollider->AddComponent<BoxCollider2D>();
    Ref<GameObject> grandchild = Make("Grandchild", plain.Get());

    // The typed form removes just the children that carry the given component. Plain has no
    // collider, so it survives together with its own child.
    QXExtensions::DestroyAllChildren<BoxCollider2D>(root->transform());
    Frames(1);
    EXPECT_TRUE(plain) << "no collider: kept";
    EXPECT_FALSE(withCollider);

    QXExtensions::DestroyAllChildren(root->transform());
    // This has to be checked before the next frame is stepped. Code that runs after the call in
    // the same frame still sees the children.
    EXPECT_TRUE(plain) << "deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(grandchild) << "grandchildren go with their parents";
    EXPECT_EQ(root->transform()->childCount(), 0);
    // A null parent must be accepted quietly. There is nothing to compare, so the check is that
    // the call returns.
    QXExtensions::DestroyAllChildren(nullptr);
}

// The second call must hand back the very component the first one made. The count of one rules out
// a helper that adds a duplicate and returns the older one.
TEST_F(SceneHelpersTest, GetOrAddComponentAddsOnlyWhenMissing) {
    GameObject* go = Make("Go");
    auto* added = GameObjectExtensionMethod::GetOrAddComponent<BoxCollider2D>(go->transform());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(GameObjectExtensionMethod::GetOrAddComponent<BoxCollider2D>(go->transform()), added);
    EXPECT_EQ(go->GetComponents<BoxCollider2D>().size(), 1u);
}

// Two helpers are told apart here: one switches the colliders of the object itself, the other also
// reaches active descendants. The enabled flag belongs to the collider, so it can stay true on an
// object that is inactive.
TEST_F(SceneHelpersTest, SetInteractableSwitchesOwnOrActiveDescendantColliders) {
    GameObject* root = Make("Root");
    auto* own = root->AddComponent<BoxCollider2D>();
    auto* child = Make("Child", root)->AddComponent<BoxCollider2D>();
    GameObject* hidden = Make("Hidden", root);
    auto* inactive = hidden->AddComponent<BoxCollider2D>();
    hidden->SetActive(false);

    GenericExtMethod::SetInteractable(root->transform(), false);
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(child->enabled()) << "children not included";

    GenericExtMethod::SetInteractableInChildrens(root->transform(), false);
    EXPECT_FALSE(child->enabled());
    EXPECT_TRUE(inactive->enabled()) << "inactive descendants untouched";
    GenericExtMethod::SetInteractableInChildrens(root->transform(), true);
    // The object's own collider was switched off by the first helper and is on again here, which
    // shows that the children variant includes the object it is called on.
    EXPECT_TRUE(own->enabled() && child->enabled());

    Debug::ScopedCapture log;
    GenericExtMethod::SetInteractable(nullptr, true);
    EXPECT_EQ(log.Count(LogType::Log), 1u) << "a plain log line, nothing thrown";
}

// Sprites take precedence over images. Mixed holds one sprite and two images, and just the sprite
// fades; OnlyImages has no sprite, so both of its images fade.
TEST_F(SceneHelpersTest, SetOpacityFadesSpritesElseImages) {
    GameObject* mixed = Make("Mixed");
    auto* sprite = Make("Sprite", mixed)->AddComponent<SpriteRenderer>();
    std::vector<Image*> images;
    for (int i = 0; i < 2; ++i)
        images.push_back(MakeRect(mixed->transform(), "Image", {10, 10})->gameObject()->AddComponent<Image>());
    // A fade that would run for 50 seconds on the same sprite. Left alive, it would go on writing
    // the alpha and compete with the new fade to 0.25.
    auto longFade = DOFade(sprite, 1.0f, 50.0f);

    auto tween = GameObjectExtensionMethod::SetOpacity(mixed->transform(), 0.25f, 0.5f);
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(longFade->IsActive()) << "a running fade on the sprite is killed first";
    // One second outlasts the half-second fade, so the checks below read the final alpha and not a
    // value on the way.
    Seconds(1.0);
    EXPECT_NEAR(sprite->color().a, 0.25f, 1e-4f);
    for (Image* image : images) EXPECT_FLOAT_EQ(image->color().a, 1.0f) << "images untouched while a sprite exists";

    GameObject* onlyImages = Make("OnlyImages");
    Image* a = MakeRect(onlyImages->transform(), "A", {10, 10})->gameObject()->AddComponent<Image>();
    Image* b = MakeRect(onlyImages->transform(), "B", {10, 10})->gameObject()->AddComponent<Image>();
    EXPECT_NE(GameObjectExtensionMethod::SetOpacity(onlyImages->transform(), 0.0f, 0.5f), nullptr);
    Seconds(1.0);
    EXPECT_NEAR(a->color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(b->color().a, 0.0f, 1e-4f);

    // With neither sprites nor images there is nothing to tween and the result is null, so a
    // caller must test it before chaining onto it.
    EXPECT_EQ(GameObjectExtensionMethod::SetOpacity(Make("Empty")->transform(), 0.0f, 0.5f), nullptr);
}

// An object without a renderer gives null and no error, and once a sprite renderer is there the
// helper returns that same component.
TEST_F(SceneHelpersTest, GetRendererGivesTheSpriteRendererOrNothing) {
    GameObject* go = Make("Go");
    EXPECT_EQ(GameObjectExtensionMethod::GetRenderer(go), nullptr);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    EXPECT_EQ(GameObjectExtensionMethod::GetRenderer(go), sprite);
}

// The clip is found through the animator's controller. A missing name, here one that differs just
// in case, gives null and one error naming the clip; a null animator gives null with no log at
// all.
TEST_F(SceneHelpersTest, GetAnimationClipFindsByExactName) {
    auto* controller = Assets::Create<AnimatorController>("Hero");
    auto* idle = Assets::Create<AnimationClip>("Idle");
    auto* run = Assets::Create<AnimationClip>("Run");
    controller->AddState("Idle", idle);
    controller->AddState("Run", run);
    auto* animator = Make("Hero")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);

    EXPECT_EQ(GenericExtMethod::GetAnimationClip(animator, "Run"), run);
    Debug::ScopedCapture log;
    EXPECT_EQ(GenericExtMethod::GetAnimationClip(animator, "run"), nullptr);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Animation clip: run not found"), 1u) << log.Text();
    // Clearing the capture drops the error from the failed look-up, so the zero below counts the
    // null animator alone.
    log.Clear();
    EXPECT_EQ(GenericExtMethod::GetAnimationClip(nullptr, "Run"), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}

// Parent 200 x 100, child 100 x 50, moved by (10, 5) from the centre. The child's left edge is at
// 10 - 50 = -40, which is 60 from the parent's left edge, and 60 / 200 = 0.3. Its right edge is at
// 160 / 200 = 0.8. Vertically the edges lie at 30 / 100 and 80 / 100, again 0.3 and 0.8.
TEST_F(SceneHelpersTest, AnchorsToCornersKeepsTheRectAndZeroesOffsets) {
    RectTransform* parent = MakeRect(nullptr, "Parent", {200, 100});
    RectTransform* child = MakeRect(parent, "Child", {100, 50});
    child->SetAnchoredPosition({10, 5});
    // Taken before the anchors move. Comparing all four corners afterwards shows that the anchors
    // went to the rectangle and not the rectangle to the anchors.
    const auto before = child->WorldCorners();

    QXExtensions::AnchorsToCorners(child);
    EXPECT_NEAR(child->anchorMin().x, 0.3f, 1e-5f);
    EXPECT_NEAR(child->anchorMin().y, 0.3f, 1e-5f);
    EXPECT_NEAR(child->anchorMax().x, 0.8f, 1e-5f);
    EXPECT_NEAR(child->anchorMax().y, 0.8f, 1e-5f);
    EXPECT_NEAR(child->offsetMin().x, 0, 1e-4f);
    EXPECT_NEAR(child->offsetMax().y, 0, 1e-4f);
    const auto after = child->WorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
    }

    // Without a UI parent nothing changes.
    RectTransform* root = MakeRect(nullptr, "Root", {100, 50});
    QXExtensions::AnchorsToCorners(root);
    EXPECT_EQ(root->anchorMin(), Vector2(0.5f, 0.5f));
    QXExtensions::AnchorsToCorners(nullptr);
}

// The child starts at 10 x 10, so its final 300 x 200 can only come from the parent's size.
TEST_F(SceneHelpersTest, FillScreenCoversTheParent) {
    RectTransform* parent = MakeRect(nullptr, "Parent", {300, 200});
    RectTransform* child = MakeRect(parent, "Child", {10, 10});
    child->SetAnchoredPosition({0, 0});
    QXExtensions::FillScreen(child);
    EXPECT_EQ(child->rect().width, 300.0f);
    EXPECT_EQ(child->rect().height, 200.0f);
}

// SnapTo places the content at the negated position of the target: (30, -700) gives (-30, 700).
// The two cancel out, so the target's top-left corner lands on the content's anchor, the top-left
// corner of the view.
TEST_F(SceneHelpersTest, SnapToBringsTheTargetToTheContentsAnchorWhereverItWasScrolled) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas->transform(), "View", {200, 200});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Content hangs from the view's top-left corner, as in the app's lists.
    RectTransform* content = MakeRect(view, "Content", {200, 1000});
    content->SetAnchorsAndPivot({0, 1}, {0, 1}, {0, 1});
    scroll->SetContent(content);
    RectTransform* target = MakeRect(content, "Item7", {200, 100});
    target->SetAnchorsAndPivot({0, 1}, {0, 1}, {0, 1});
    target->SetAnchoredPosition({30, -700});

    // The second start is already scrolled. A helper that added an offset to the current position
    // would pass from (0, 0) and miss from (-15, 260).
    for (Vector2 scrolled : {Vector2(0, 0), Vector2(-15, 260)}) {
        content->SetAnchoredPosition(scrolled);
        QXExtensions::SnapTo(scroll, target);
        EXPECT_EQ(content->anchoredPosition(), Vector2(-30, 700));
        // The target's pivot is its top-left corner, so its position is that corner. The view is
        // 200 wide and high with a centred pivot, which puts its own top-left corner at (-100,
        // 100) in its local space.
        const Vector3 inView = view->InverseTransformPoint(target->position());
        EXPECT_NEAR(inView.x, -100.0f, 1e-3f) << "the view's top-left corner";
        EXPECT_NEAR(inView.y, 100.0f, 1e-3f);
    }
}

TEST_F(SceneHelpersTest, ForceUpdateVerticalLayoutLaysOutAtOnce) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas->transform(), "List", {200, 400});
    // This is the only frame the test steps. The group and the rows are added after it, so any
    // layout seen below comes from the forced update.
    Frames(1);
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Without expansion the rows keep their preferred 50. Otherwise the 250 left over from the
    // list's 400 would be shared out among them.
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = MakeRect(list, "Row" + std::to_string(i), {10, 10});
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
        rows.push_back(row);
    }

    QXExtensions::ForceUpdateVerticalLayout(list);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rows[i]->rect().height, 50.0f, 1e-3f) << i << ": laid out without a frame";
    // The y axis points up, so an earlier row has the larger y. A step of 50 equals one row's
    // height, with no gap between rows.
    EXPECT_NEAR(rows[0]->localPosition().y - rows[1]->localPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(rows[1]->localPosition().y - rows[2]->localPosition().y, 50.0f, 1e-3f);
}

// The tween must write x and leave y and z as it finds them at each step. If it kept the whole
// start position, it would pull y back to 20 after the other write at mid-flight.
TEST_F(SceneHelpersTest, DOAnchorPos3DXMovesOnlyX) {
    RectTransform* parent = MakeRect(nullptr, "Parent", {400, 400});
    RectTransform* rect = MakeRect(parent, "Panel", {50, 50});
    rect->SetAnchoredPosition3D({10, 20, 5});
    auto tween = QXExtensions::DOAnchorPos3DX(rect, 110, 0.5f);
    ASSERT_NE(tween, nullptr);
    // A few frames into the half second the tween has to be strictly between 10 and 110, which
    // rules out a jump to either end.
    Frames(3);
    const Vector3 mid = rect->anchoredPosition3D();
    EXPECT_GT(mid.x, 10.0f);
    EXPECT_LT(mid.x, 110.0f);
    rect->SetAnchoredPosition3D({mid.x, 70, 5});  // someone else moves y meanwhile
    Seconds(1.0);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(110, 70, 5));
    Debug::ScopedCapture log;
    EXPECT_EQ(QXExtensions::DOAnchorPos3DX(nullptr, 1, 1), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

// ---- setting controls without notifying ----

class SilentSetTest : public SceneHelpersTest {
protected:
    // Creates a control of the given type on a canvas shared by the whole test. The canvas is made
    // on the first call, so a test that needs no control pays for none.
    template <class T>
    T* MakeControl(const std::string& name) {
        Canvas* canvas = canvas_ ? canvas_ : (canvas_ = MakeCanvas());
        return MakeRect(canvas->transform(), name, {40, 40})->gameObject()->template AddComponent<T>();
    }
    Canvas* canvas_ = nullptr;
    // Listeners append their tag here, so the content shows who was called, how often and in which
    // order.
    std::vector<std::string> calls_;
};

// First the silent setters must change the values without a call, then the ordinary setters must
// reach the same listeners. The second half catches a silent setter that removes listeners and
// does not put them back.
TEST_F(SilentSetTest, ListenersStaySubscribedAndUncalled) {
    auto* slider = MakeControl<Slider>("Slider");
    auto* toggle = MakeControl<Toggle>("Toggle");
    auto* field = MakeControl<InputField>("Field");
    slider->onValueChanged.AddListener([this](float) { calls_.push_back("slider"); });
    toggle->onValueChanged.AddListener([this](bool) { calls_.push_back("toggle"); });
    field->onValueChanged.AddListener([this](const std::string&) { calls_.push_back("field"); });

    UIEventSyncExtensions::SetValue(slider, 0.75f);
    UIEventSyncExtensions::SetValue(toggle, true);
    UIEventSyncExtensions::SetValue(field, std::string("Zorla"));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(field->text(), "Zorla");
    EXPECT_TRUE(calls_.empty());

    // Each ordinary set uses a value that differs from the silent one (0.75 to 0.25, true to
    // false, Zorla to Stories), so there is a real change to report.
    slider->SetValue(0.25f);
    toggle->SetIsOn(false);
    field->SetText("Stories");
    EXPECT_EQ(calls_, (std::vector<std::string>{"slider", "toggle", "field"})) << "still subscribed, once each";
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u);
}

// Silent sets are nested here: switching A on makes the group switch B off, and B's listener
// silently sets C while the set of A is still under way. Listeners parked in one shared place
// would end up on the wrong toggle.
TEST_F(SilentSetTest, AListenerSettingAnotherControlMeanwhileGetsNoForeignListeners) {
    auto* group = MakeControl<ToggleGroup>("Group");
    auto* a = MakeControl<Toggle>("A");
    auto* b = MakeControl<Toggle>("B");
    auto* c = MakeControl<Toggle>("C");
    a->SetGroup(group);
    b->SetGroup(group);
    // B goes on before any listener is added, so this set leaves no entry in calls_.
    b->SetIsOn(true);
    a->onValueChanged.AddListener([this](bool on) { calls_.push_back(std::string("A") + (on ? "+" : "-")); });
    c->onValueChanged.AddListener([this](bool on) { calls_.push_back(std::string("C") + (on ? "+" : "-")); });
    // B going off (the group's doing) silently sets C.
    b->onValueChanged.AddListener([this, c](bool on) {
        calls_.push_back(std::string("B") + (on ? "+" : "-"));
        UIEventSyncExtensions::SetValue(c, true);
    });

    UIEventSyncExtensions::SetValue(a, true);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(c->isOn());
    EXPECT_EQ(calls_, (std::vector<std::string>{"B-"})) << "only the toggle the group changed notifies";

    calls_.clear();
    // A is switched off silently, then C by the ordinary setter. Had the nested call mixed up the
    // listeners, an entry of A would show up here.
    a->SetIsOnWithoutNotify(false);
    c->SetIsOn(false);
    EXPECT_EQ(calls_, (std::vector<std::string>{"C-"})) << "C kept its own listener, not A's";
}

}  // namespace
