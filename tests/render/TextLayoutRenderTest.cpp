// Text images: runs drawn where the layout put them, in their colours, Arabic right to left, and the
// generator's cache re-rendering only what changed.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ResetRegistry.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextGenerator.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::RunAll();
        ASSERT_NE(FontLibrary::Default(), nullptr) << "DejaVu Sans is missing: run scripts/install-deps";
        ASSERT_EQ(FontLibrary::Arabic()->file().filename(), "Amiri-Regular.ttf")
            << "Amiri is missing: run scripts/install-deps";
    }
    void TearDown() override { FontLibrary::ResetForTests(); }

    static TextSettings Settings(std::string text, float width = 300, float height = 100) {
        TextSettings settings;
        settings.text = std::move(text);
        settings.fontSize = 40;
        settings.size = {width, height};
        settings.color = Color::Black();
        return settings;
    }
    // Alpha of image pixel (x, y), y counted from the top row.
    static int Alpha(const TextRasterizer::Image& image, int x, int y) {
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
    }
};

TEST_F(TextRenderTest, ArabicIsDrawnRightToLeft) {
    // Alef (a tall stroke that does not join forward) followed by four joined behs (low and wide): read
    // right to left, the tall stroke must be at the right end of the image.
    const TextLayoutResult layout = TextLayout::Layout(Settings("ابببب"));
    const TextRasterizer::Image image = TextRasterizer::Render(layout, TextRasterizer::ColorMode::Baked);
    ASSERT_FALSE(image.empty());
    int topColumn = -1;
    for (int y = 0; y < image.height && topColumn < 0; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Alpha(image, x, y) > 128) {
                topColumn = x;
                break;
            }
    ASSERT_GE(topColumn, 0);
    EXPECT_GT(topColumn, image.width * 3 / 4) << "highest ink at column " << topColumn << " of " << image.width;
}

TEST_F(TextRenderTest, ImageSitsOnTheLayoutAndCarriesTagColours) {
    TextSettings settings = Settings("<color=#FF0000>H</color><color=#0000FF>H</color>");
    settings.alignment = TextAnchor::LowerRight;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    const TextRasterizer::Image image = TextRasterizer::Render(layout, TextRasterizer::ColorMode::Baked);
    ASSERT_FALSE(image.empty());
    // Lower right: the glyphs end at the rect's right edge and the image stays inside the rect.
    EXPECT_LE(image.rect.XMax(), 300.0f);
    EXPECT_GE(image.rect.YMin(), 0.0f);
    EXPECT_GT(image.rect.XMin(), 200.0f);
    const Rect& box = layout.lines[0].runs[0].Bounds();
    EXPECT_EQ(image.rect.x, box.x);

    // Left half red, right half blue, wherever there is ink.
    int red = 0;
    int blue = 0;
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[3] < 200) continue;
            const bool leftHalf = x < image.width / 2;
            if (p[0] > 200 && p[2] < 50 && leftHalf)
                ++red;
            else if (p[2] > 200 && p[0] < 50 && !leftHalf)
                ++blue;
            else
                ++wrong;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_EQ(wrong, 0);

    // White mode ignores colours: every inked pixel is white.
    const TextRasterizer::Image white = TextRasterizer::Render(layout, TextRasterizer::ColorMode::White);
    for (std::size_t i = 0; i < white.rgba.size(); i += 4)
        if (white.rgba[i + 3] > 0) {
            ASSERT_EQ(white.rgba[i] + white.rgba[i + 1] + white.rgba[i + 2], 3 * 255);
        }
}

TEST_F(TextRenderTest, GeneratorRendersOnlyWhatChanged) {
    TextGenerator generator;
    TextSettings settings = Settings("Hello");
    generator.Populate(settings);
    Texture* texture = generator.texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), static_cast<int>(generator.textureRect().width));
    EXPECT_EQ(generator.tint(), Color::Black());
    const int firstWidth = texture->width();  // the texture itself is freed once the text changes

    // The same settings again: no layout, no render, the same texture.
    generator.Populate(settings);
    EXPECT_EQ(generator.texture(), texture);
    EXPECT_EQ(generator.layoutCount(), 1);
    EXPECT_EQ(generator.renderCount(), 1);

    // Only the colour: the white image stays, the tint follows.
    settings.color = Color(1, 0, 0, 0.5f);
    generator.Populate(settings);
    EXPECT_EQ(generator.texture(), texture);
    EXPECT_EQ(generator.tint(), settings.color);
    EXPECT_EQ(generator.layoutCount(), 1);
    EXPECT_EQ(generator.renderCount(), 1);

    // New text: laid out and rendered again.
    settings.text = "Hello there";
    generator.Populate(settings);
    ASSERT_NE(generator.texture(), nullptr);
    EXPECT_GT(generator.texture()->width(), firstWidth);
    EXPECT_EQ(generator.layoutCount(), 2);
    EXPECT_EQ(generator.renderCount(), 2);

    // Tagged colours are painted in, so a colour change re-renders (without a new layout).
    settings.text = "<color=blue>Hi</color> there";
    generator.Populate(settings);
    generator.texture();
    EXPECT_EQ(generator.tint(), Color::White());
    settings.color = Color::Green();
    generator.Populate(settings);
    generator.texture();
    EXPECT_EQ(generator.layoutCount(), 3);
    EXPECT_EQ(generator.renderCount(), 4);

    // Nothing visible: no texture.
    settings.text = "   ";
    generator.Populate(settings);
    EXPECT_EQ(generator.texture(), nullptr);
}

TEST_F(TextRenderTest, TextureHoldsTheRenderedPixelsBottomRowFirst) {
    TextGenerator generator;
    generator.Populate(Settings("_"));  // ink only below the baseline
    Texture* texture = generator.texture();
    ASSERT_NE(texture, nullptr);
    const TextRun& run = generator.layout().lines[0].runs[0];
    EXPECT_EQ(generator.textureRect().YMin(), run.baseline - run.descent);
    // Texture rows count up from the bottom; the baseline is `descent` rows up.
    const int baselineRow = static_cast<int>(run.baseline - generator.textureRect().YMin());
    int inkBelow = 0;
    int inkAbove = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (texture->GetPixel32(x, y).a > 128) (y < baselineRow ? inkBelow : inkAbove)++;
    EXPECT_GT(inkBelow, 0);
    EXPECT_EQ(inkAbove, 0);
}

}  // namespace
}  // namespace engine
