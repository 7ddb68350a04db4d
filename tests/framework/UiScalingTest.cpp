// UI scaling by device values: the physical-size scale (6-inch reference, device filter, match ratio,
// lower bound, axes) and what each variant scales, the drag threshold from the density, the camera fit
// to 960 x 540, the runtime sprite mask, and the device-tier sprite-atlas folder and supply.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/DragFromDPI.h"
#include "framework/PhysicalSizeScaler.h"
#include "framework/PhysicalSizeScaler_GridLayoutGroup.h"
#include "framework/PhysicalSizeScaler_RectTransform.h"
#include "framework/PhysicalSizeScaler_TMPUI.h"
#include "framework/PhysicalSizeScaler_Text.h"
#include "framework/PhysicalSizeScaler_VerticalLayoutGroup.h"
#include "framework/QXSpriteAtlasManager.h"
#include "framework/RuntimeMask.h"
#include "framework/ScaleableCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace engine;
using Devices = PhysicalSizeScaler::DevicesToScale;
using Axis = PhysicalSizeScaler::ScaleAxis;

// A round density keeps the sizes easy to follow: 10 inches become 800 x 600 pixels and 6 inches
// become 480 x 360.
constexpr float kDpi = 100.0f;

// A 4:3 screen of `inches` diagonal at kDpi (3-4-5: width 0.8 d, height 0.6 d).
void SetScreenInches(float inches) {
    // Rounded to the nearest pixel, because a float product just under a whole number would lose a
    // pixel in a plain cast, and a later test compares the recorded size with 800 x 600 exactly.
    Screen::SetResolution(static_cast<int>(std::lround(0.8f * inches * kDpi)),
                          static_cast<int>(std::lround(0.6f * inches * kDpi)));
    Screen::SetDpi(kDpi);
}

class UiScalingTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, then the render components are registered; the tests here
        // add cameras and sprite masks.
        FrameworkFixture::SetUp();
        RegisterRenderComponents();
    }

    // An inactive object: its components wake when Wake() activates it, after the test set their fields.
    GameObject* Sleeping(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    // Waking takes effect at once: the tests read the scaled values directly after this call,
    // without running a frame. Screen size, density and component fields must therefore be set
    // before it.
    static void Wake(GameObject* object) { object->SetActive(true); }
};

TEST_F(UiScalingTest, TheScaleFollowsThePhysicalDiagonal) {
    struct Case {
        float inches;
        float ratio;
        Devices devices;
        float expected;
    };
    // The rows follow 1 / (1 + (inches / 6 - 1) x ratio), with 0.5 as the lower bound. For 4.8
    // inches at full ratio that is 1 / 0.8 = 1.25, and for 10 inches 1 / 1.6667 = 0.6. A ratio of
    // 0 switches scaling off, and a device outside the filter gets 1. The 12-inch row lands on the
    // bound itself, the 15-inch row below it.
    const Case cases[] = {
        {6.0f, 1.0f, Devices::All, 1.0f},
        {6.0f, 0.5f, Devices::SmallerThanBase, 1.0f},
        {6.0f, 1.0f, Devices::LargerThanBase, 1.0f},
        {4.8f, 1.0f, Devices::LargerThanBase, 1.0f},  // a phone is left alone by default
        {4.8f, 1.0f, Devices::All, 1.25f},
        {4.8f, 1.0f, Devices::SmallerThanBase, 1.25f},
        {10.0f, 1.0f, Devices::LargerThanBase, 0.6f},
        {10.0f, 1.0f, Devices::SmallerThanBase, 1.0f},
        {10.0f, 0.5f, Devices::All, 0.75f},  // 1 / (1 + 2/3 x 0.5)
        {10.0f, 0.0f, Devices::All, 1.0f},
        {12.0f, 1.0f, Devices::All, 0.5f},
        {15.0f, 1.0f, Devices::All, 0.5f},  // 0.4, raised to the lower bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inches << " in, ratio " << c.ratio << ", filter "
                                        << static_cast<int>(c.devices));
        // The pixel size goes straight into ComputeScale, so this test does not depend on the
        // Screen state.
        const float width = 0.8f * c.inches * kDpi;
        const float height = 0.6f * c.inches * kDpi;
        EXPECT_NEAR(PhysicalSizeScaler::ComputeScale(width, height, kDpi, c.ratio, c.devices), c.expected, 1e-4f);
    }
    // A density of 0 gives no physical size to divide by, so the scale is exactly 1.
    EXPECT_EQ(PhysicalSizeScaler::ComputeScale(1000, 800, 0.0f, 1.0f, Devices::All), 1.0f) << "unknown density";
}

// Whole devices through the placed components with their scene defaults (every device larger than 6
// inches adapted, full match): the scale, a 30-point font, the drag threshold and the camera size.
TEST_F(UiScalingTest, ATableOfDevicesGivesScaleFontDragThresholdAndCameraSize) {
    struct Device {
        const char* name;
        int width;
        int height;
        float dpi;
        float scale;
        int fontSize;
        int dragThreshold;
        float cameraSize;
    };
    // Worked row, 2400 x 1080 at 400 dpi: the diagonal is 2631.8 pixels or 6.58 inches, so the
    // scale is 6 / 6.58 = 0.91192 and the font 30 x 0.91192 = 27.4, cut to 27. The drag threshold
    // is dpi / 16, cut to a whole number: 400 / 16 = 25. The camera size is 8 / aspect but at
    // least 4.5: a 4:3 screen gives 6, while this wide one stays at 4.5.
    const Device devices[] = {
        {"5.5-inch phone", 1920, 1080, 401, 1.0f, 30, 25, 4.5f},  // below 6 in: left alone
        {"6-inch 4:3", 1440, 1080, 300, 1.0f, 30, 18, 6.0f},      // 18.75 cut
        {"6.6-inch wide phone", 2400, 1080, 400, 0.91192f, 27, 25, 4.5f},
        {"8-inch 4:3 tablet", 1536, 1152, 240, 0.75f, 22, 15, 6.0f},  // 22.5 cut
        {"10-inch 4:3 tablet", 2048, 1536, 256, 0.6f, 18, 16, 6.0f},
        {"12.9-inch tablet", 2732, 2048, 264, 0.5f, 15, 16, 5.99707f},  // 0.464 raised to 0.5
        {"desktop monitor", 1920, 1080, 96, 0.5f, 15, 6, 4.5f},
        {"xxxhdpi phone", 1440, 2560, 640, 1.0f, 30, 40, 14.22222f},  // portrait: 4.5 x (16/9) / (9/16)
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        // Each device starts from an empty runtime; otherwise objects of the previous round would
        // remain, among them an event system with the old threshold.
        Runtime::Get().Reset();
        Screen::SetResolution(d.width, d.height);
        Screen::SetDpi(d.dpi);

        GameObject* panel = Sleeping("Panel");
        panel->AddComponent<PhysicalSizeScaler>();
        GameObject* label = Sleeping("Label");
        label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<Text>();
        // Set while the label sleeps, because the scaler records the font size at wake-up and
        // scales that value.
        text->SetFontSize(30);
        label->AddComponent<PhysicalSizeScaler_Text>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject::Create("Drag")->AddComponent<DragFromDPI>();
        GameObject* cameraObject = Sleeping("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        // The flag is off by default, and a camera woken without it keeps its size.
        cameraObject->AddComponent<ScaleableCamera>()->shouldCalculate = true;
        for (GameObject* object : {panel, label, cameraObject}) Wake(object);
        // The event system and the drag component were created active, and their threshold is
        // checked after this first frame.
        Frames(1);

        EXPECT_NEAR(panel->transform()->localScale().x, d.scale, 1e-4f);
        EXPECT_NEAR(panel->transform()->localScale().y, d.scale, 1e-4f);
        EXPECT_EQ(text->fontSize(), d.fontSize);
        // A fatal check, since the next line dereferences the pointer; a failure also ends the
        // loop, so the remaining devices are not tested.
        ASSERT_NE(EventSystem::current(), nullptr);
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), d.dragThreshold);
        EXPECT_NEAR(camera->orthographicSize(), d.cameraSize, 1e-4f);
    }
}

TEST_F(UiScalingTest, TheBaseScalesItsObjectOnceOnTheChosenAxes) {
    struct Case {
        Axis axis;
        Vector3 expected;
    };
    const Case cases[] = {
        {Axis::Both, {0.6f, 0.6f, 1.0f}},
        {Axis::XOnly, {0.6f, 1.0f, 1.0f}},
        {Axis::YOnly, {1.0f, 0.6f, 1.0f}},
    };
    // Gives a scale of 0.6 on every pass, so the cases differ only in the chosen axes. The z scale
    // is compared exactly because it must not be touched.
    SetScreenInches(10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject* object = Sleeping("Panel");
        auto* scaler = object->AddComponent<PhysicalSizeScaler>();
        scaler->scaleAxis = c.axis;
        Wake(object);
        const Vector3 scale = object->transform()->localScale();
        EXPECT_NEAR(scale.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(scale.y, c.expected.y, 1e-4f);
        EXPECT_EQ(scale.z, 1.0f);
        EXPECT_EQ(scaler->oldScreenDimensions, Vector2(800, 600));
    }
    // No recomputation later: a new screen size leaves the scale as it was.
    GameObject* object = Sleeping("Once");
    object->AddComponent<PhysicalSizeScaler>();
    Wake(object);
    // At 6 inches a new computation would give 1.0, so a scale still at 0.6 shows that the first
    // result was kept.
    SetScreenInches(6.0f);
    Frames(2);
    EXPECT_NEAR(object->transform()->localScale().x, 0.6f, 1e-4f);
}

TEST_F(UiScalingTest, EachVariantScalesTheValuesItRecordedAtWakeUp) {
    // All values to be scaled are set before each Wake, because that is when a variant records its
    // originals.
    SetScreenInches(10.0f);  // scale 0.6

    GameObject* rectObject = Sleeping("Rect");
    auto* rect = rectObject->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 50});
    auto* rectScaler = rectObject->AddComponent<PhysicalSizeScaler_RectTransform>();
    rectScaler->scaleAxis = Axis::XOnly;
    Wake(rectObject);
    EXPECT_NEAR(rect->sizeDelta().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta().y, 50.0f, 1e-3f) << "XOnly leaves the height";

    GameObject* gridObject = Sleeping("Grid");
    gridObject->AddComponent<RectTransform>();
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 100});
    grid->SetSpacing({10, 20});
    gridObject->AddComponent<PhysicalSizeScaler_GridLayoutGroup>();
    Wake(gridObject);
    EXPECT_NEAR(grid->cellSize().x, 120.0f, 1e-3f);
    EXPECT_NEAR(grid->cellSize().y, 60.0f, 1e-3f);
    EXPECT_NEAR(grid->spacing().x, 6.0f, 1e-3f);
    EXPECT_NEAR(grid->spacing().y, 12.0f, 1e-3f);

    GameObject* listObject = Sleeping("List");
    listObject->AddComponent<RectTransform>();
    auto* list = listObject->AddComponent<VerticalLayoutGroup>();
    list->SetSpacing(10);
    // Four different sides show both the order and the cut: 15, 7, 9 and 3 times 0.6 are 9, 4.2,
    // 5.4 and 1.8, which become 9, 4, 5 and 1.
    list->SetPadding(RectOffset(15, 7, 9, 3));
    listObject->AddComponent<PhysicalSizeScaler_VerticalLayoutGroup>();
    Wake(listObject);
    EXPECT_NEAR(list->spacing(), 6.0f, 1e-3f);
    EXPECT_EQ(list->padding(), RectOffset(9, 4, 5, 1)) << "each side cut toward zero";

    GameObject* textObject = Sleeping("Text");
    textObject->AddComponent<RectTransform>();
    auto* text = textObject->AddComponent<Text>();
    text->SetFontSize(30);
    auto* textScaler = textObject->AddComponent<PhysicalSizeScaler_Text>();
    Wake(textObject);
    EXPECT_EQ(text->fontSize(), 18);
    EXPECT_EQ(text->resizeTextMaxSize(), 18);
    // Resize works from the recorded 30, not from the current 18: 30 x 0.55 = 16.5 is cut to 16,
    // while 18 x 0.55 would give 9. Repeated calls therefore do not add up.
    textScaler->Resize(0.55f, 0.55f);
    EXPECT_EQ(text->fontSize(), 16) << "cut, not rounded";

    GameObject* labelObject = Sleeping("Label");
    labelObject->AddComponent<RectTransform>();
    auto* label = labelObject->AddComponent<RichTextLabel>();
    label->SetFontSize(30);
    auto* labelScaler = labelObject->AddComponent<PhysicalSizeScaler_TMPUI>();
    Wake(labelObject);
    EXPECT_EQ(label->fontSize(), 18.0f);
    EXPECT_EQ(label->fontSizeMax(), 18.0f);
    // The two factors differ on purpose: 16 comes from the 0.55, while the 1.0 would have left 30.
    // The size is cut to a whole number here too, although this label stores it as a float.
    labelScaler->Resize(1.0f, 0.55f);
    EXPECT_EQ(label->fontSize(), 16.0f);
}

TEST_F(UiScalingTest, TheDragThresholdFollowsTheDensity) {
    struct Case {
        float dpi;
        int expected;
    };
    // The threshold is 10 pixels at 160 dpi and grows in proportion: 640 gives 40, while 401 gives
    // 25.06, cut to 25.
    for (const Case& c : {Case{640, 40}, Case{160, 10}, Case{401, 25}, Case{96, 6}}) {
        SCOPED_TRACE(c.dpi);
        // Drops the event system of the previous case, so current() refers to the one created
        // below.
        Runtime::Get().Reset();
        Screen::SetDpi(c.dpi);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject::Create("Drag")->AddComponent<DragFromDPI>();
        Frames(1);
        ASSERT_NE(EventSystem::current(), nullptr);
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), c.expected);
    }
}

TEST_F(UiScalingTest, TheCameraKeepsTheWholeDesignWidthVisible) {
    struct Case {
        int width;
        int height;
        float expected;
    };
    // The orthographic size is half the visible height. Size 4.5 at 16:9 shows a width of 16
    // units; 4:3 needs 6.0 to show the same width (2 x 6 x 4/3 = 16). The wider 2400 x 1080 keeps
    // 4.5 and simply shows more at the sides.
    for (const Case& c : {Case{1920, 1080, 4.5f}, Case{2400, 1080, 4.5f}, Case{1024, 768, 6.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetResolution(c.width, c.height);
        GameObject* object = Sleeping("Camera");
        auto* camera = object->AddComponent<Camera>();
        // Differs from every expected size, so a camera that was not adjusted fails the check.
        camera->SetOrthographicSize(5.0f);
        object->AddComponent<ScaleableCamera>()->shouldCalculate = true;
        Wake(object);
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f);
    }
    Screen::SetResolution(1024, 768);
    GameObject* object = Sleeping("Unscaled");
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    auto* fit = object->AddComponent<ScaleableCamera>();
    Wake(object);
    EXPECT_EQ(camera->orthographicSize(), 5.0f) << "shouldCalculate off";
    // A direct call adjusts the camera even with shouldCalculate off; the flag only governs what
    // happens at wake-up.
    fit->AdjustCamera();
    EXPECT_NEAR(camera->orthographicSize(), 6.0f, 1e-4f);
}

TEST_F(UiScalingTest, EnablingARuntimeMaskTwiceAddsOneMask) {
    Texture* texture = Texture::Create(8, 8);
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 8, 8));
    GameObject* object = Sleeping("Window");
    auto* runtimeMask = object->AddComponent<RuntimeMask>();
    // The sprite must be assigned before Wake, since the mask is checked for it without being
    // given one later.
    runtimeMask->maskSprite = Ref<Sprite>(sprite);
    Wake(object);
    // Waking already enabled the component once, so this off and on is the second enabling, which
    // has to reuse the existing mask.
    runtimeMask->SetEnabled(false);
    runtimeMask->SetEnabled(true);
    // Fatal unless there is exactly one mask, because the pointer fetched next is dereferenced.
    ASSERT_EQ(object->GetComponents<SpriteMask>().size(), 1u);
    const SpriteMask* mask = object->GetComponent<SpriteMask>();
    EXPECT_EQ(mask->sprite(), sprite);
    EXPECT_FLOAT_EQ(mask->alphaCutoff(), 0.2f);
    EXPECT_FALSE(mask->isCustomRangeActive());
}

TEST_F(UiScalingTest, TheAtlasFolderFollowsMemoryAndTextureSupport) {
    struct Case {
        int memory;
        bool astc;
        const char* expected;
    };
    // The memory limit is inclusive: 2048 MB is still low end whatever the texture support, and
    // 2049 MB is the first size where ASTC decides between midEnd and highEnd.
    for (const Case& c : {Case{1024, true, "lowEnd"}, Case{2048, true, "lowEnd"}, Case{2049, false, "midEnd"},
                          Case{2049, true, "highEnd"}, Case{8192, false, "midEnd"}}) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, ASTC " << c.astc);
        EXPECT_EQ(QXSpriteAtlasManager::FolderFor(c.memory, c.astc), c.expected);
    }

    SystemInfo::OverrideSystemMemorySize(2049);
    SystemInfo::OverrideTextureFormatSupport(TextureFormat::ASTC_4x4, false);
    EXPECT_EQ(QXSpriteAtlasManager::SpritesParentName(), "midEnd");
    // 1024 MB would give lowEnd if the folder were chosen again, so an unchanged midEnd shows that
    // the first answer is kept.
    SystemInfo::OverrideSystemMemorySize(1024);
    EXPECT_EQ(QXSpriteAtlasManager::SpritesParentName(), "midEnd") << "fixed for the process once chosen";
}

TEST_F(UiScalingTest, RequestedAtlasesComeFromTheDevicesFolder) {
    // The same atlas name in every folder, each with a sprite naming its folder.
    Texture* sheet = Texture::Create(4, 4);
    // One encoded sheet serves all three folders; only the sprite name in each atlas description
    // differs, and that name tells which folder was read.
    const std::vector<std::uint8_t> png = sheet->EncodeToPNG();
    for (const std::string folder : {"lowEnd", "midEnd", "highEnd"}) {
        const auto dir = AssetsFolder() / "resources/SpriteAtlases" / folder;
        // The string is built from an iterator pair so that zero bytes inside the PNG are kept.
        WriteText(dir / "Buttons_sheet.png", std::string(png.begin(), png.end()));
        WriteText(dir / "Buttons.atlas.json", R"({"texture": "Buttons_sheet.png", "sprites": [{"name": ")" + folder +
                                                  R"(", "rect": [0, 0, 4, 4]}]})");
    }
    // The device values are set before the manager exists and before the first request, because
    // the folder is not chosen again afterwards.
    SystemInfo::OverrideSystemMemorySize(4096);
    SystemInfo::OverrideTextureFormatSupport(TextureFormat::ASTC_4x4, true);
    GameObject* host = GameObject::Create("Atlases");
    host->AddComponent<QXSpriteAtlasManager>();

    // Get makes the request and Find looks up what was registered for it. No frame runs in
    // between, so the manager has to answer during the call.
    SpriteAtlasManager::Get("Buttons");
    SpriteAtlas* atlas = SpriteAtlasManager::Find("Buttons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("highEnd"), nullptr);
    EXPECT_EQ(atlas->GetSprite("midEnd"), nullptr);

    Debug::ScopedCapture log;
    SpriteAtlasManager::Get("Missing");
    EXPECT_EQ(SpriteAtlasManager::Find("Missing"), nullptr);

    // Once the manager is gone, requests go unanswered.
    Object::DestroyImmediate(host);
    // The atlas loaded earlier has to be forgotten completely; if it were still registered, Find
    // would return it and the check could not show that the new request had no answer.
    SpriteAtlasManager::Unregister("Buttons");
    Resources::ClearCache();
    SpriteAtlasManager::Reset();
    SpriteAtlasManager::Get("Buttons");
    EXPECT_EQ(SpriteAtlasManager::Find("Buttons"), nullptr);
}

}  // namespace
