// Fonts: found by file name in the system font folders or shipped under resources, style files picked up,
// faces cached per size, and every failure a log line with a fallback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RegisterTextAssets.h"
#include "platform/serial/Resources.h"

namespace engine {
namespace {

// Every test gets engine state that has just been reset and an empty temporary folder as the
// streaming assets path, so a font file written under temp_/resources is visible to the library in
// that test alone.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that it cannot undo the asset registration and the streaming
        // path set below.
        engine::ResetRegistry::RunAll();
        RegisterTextAssets();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer;
        // afterwards the string holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "font-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Application::SetStreamingAssetsPath(temp_);
        // FindFile gives an empty path for an unknown file. A fatal failure here keeps the test
        // body from running, so a machine without the fonts reports the missing package instead of
        // a row of puzzling mismatches.
        ASSERT_FALSE(FontLibrary::FindFile(FontLibrary::kDefaultFontFile).empty())
            << "DejaVu Sans is missing: run scripts/install-deps (fonts-dejavu-core)";
        ASSERT_FALSE(FontLibrary::FindFile(FontLibrary::kArabicFontFile).empty())
            << "Amiri is missing: run scripts/install-deps (fonts-hosny-amiri)";
    }
    // This runs even when SetUp stopped early. The error_code overload keeps a failed removal from
    // throwing.
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    // Parent folders are made first because ofstream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the bytes can be read back as soon as
    // this returns.
    void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path temp_;
};

TEST_F(FontTest, SystemFontsAreFoundByFileNameWithTheirStyleFiles) {
    Font* dejavu = FontLibrary::Default();
    ASSERT_NE(dejavu, nullptr);
    EXPECT_EQ(dejavu->file().filename(), "DejaVuSans.ttf");
    EXPECT_EQ(dejavu->StyleFile(FontStyle::Bold).filename(), "DejaVuSans-Bold.ttf");
    // The slanted file has no common suffix: DejaVu calls it Oblique and Amiri calls it Slanted,
    // and both must be picked up as Italic.
    EXPECT_EQ(dejavu->StyleFile(FontStyle::Italic).filename(), "DejaVuSans-Oblique.ttf");
    EXPECT_EQ(dejavu->StyleFile(FontStyle::BoldAndItalic).filename(), "DejaVuSans-BoldOblique.ttf");

    Font* amiri = FontLibrary::Arabic();
    ASSERT_NE(amiri, nullptr);
    EXPECT_EQ(amiri->file().filename(), "Amiri-Regular.ttf");
    EXPECT_EQ(amiri->StyleFile(FontStyle::Bold).filename(), "Amiri-Bold.ttf");
    EXPECT_EQ(amiri->StyleFile(FontStyle::Italic).filename(), "Amiri-Slanted.ttf");

    // Every spelling the app uses lands on the same font object.
    EXPECT_EQ(FontLibrary::Get("Fonts/Amiri"), amiri);
    EXPECT_EQ(FontLibrary::Get("Amiri"), amiri);
    // The file name matches without regard to case, and the bare family name above reaches the
    // same "-Regular" file.
    EXPECT_EQ(FontLibrary::Get("amiri-regular.ttf"), amiri);
    EXPECT_EQ(FontLibrary::Get("DejaVuSans"), dejavu);
    // A style file asked for by its own name is a separate font object, not the regular font with
    // a bold style.
    Font* bold = FontLibrary::Get("DejaVuSans-Bold.ttf");
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, dejavu);
}

TEST_F(FontTest, ScriptDecidesTheRunFont) {
    Font* dejavu = FontLibrary::Default();
    Font* amiri = FontLibrary::Arabic();
    // Only the Arabic run switches font here. A Latin run keeps the font it was given, even Amiri,
    // and a null font becomes the default.
    EXPECT_EQ(FontLibrary::ForScript(dejavu, TextScript::Arabic), amiri);
    EXPECT_EQ(FontLibrary::ForScript(dejavu, TextScript::Latin), dejavu);
    EXPECT_EQ(FontLibrary::ForScript(amiri, TextScript::Latin), amiri);
    EXPECT_EQ(FontLibrary::ForScript(nullptr, TextScript::Latin), dejavu);
}

TEST_F(FontTest, AMissingFontWarnsOnceAndFallsBackToDejaVu) {
    Debug::ScopedCapture capture;
    EXPECT_EQ(FontLibrary::Get("Fonts/Comic Sans"), FontLibrary::Default());
    EXPECT_EQ(FontLibrary::Get("Fonts/Comic Sans"), FontLibrary::Default());
    // The total is checked as well as the matching line, so neither the repeated lookup nor the
    // calls to Default may log anything more.
    EXPECT_EQ(capture.Count(), 1u) << capture.Text();
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "Comic Sans"), 1u) << capture.Text();
}

TEST_F(FontTest, AShippedFontLoadsThroughResourcesBeforeTheSystemOne) {
    const std::filesystem::path shipped = temp_ / "resources/Fonts/Amiri.ttf";
    std::filesystem::create_directories(shipped.parent_path());
    // DejaVu's bold file is copied under Amiri's name while the real Amiri is installed too, so
    // the path of the loaded font tells which of the two won.
    std::filesystem::copy_file(FontLibrary::FindFile("DejaVuSans-Bold.ttf"), shipped);

    Font* font = FontLibrary::Get("Fonts/Amiri");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->file(), shipped);
    // Both routes must give one object; a second copy would have its own cached faces. The
    // resource path leaves out the resources folder and the extension.
    EXPECT_EQ(Resources::Load<Font>("Fonts/Amiri"), font);
    EXPECT_EQ(Resources::PathOf(font), "Fonts/Amiri");
    // A positive width shows that the copied file can really be opened and measured, not just
    // located.
    EXPECT_GT(font->MeasureWidth("Zorla", 20, FontStyle::Normal, TextDirection::LeftToRight, "Latn"), 0);
}

TEST_F(FontTest, ACorruptFontFileIsAnErrorAndTheLibraryFallsBack) {
    const std::filesystem::path broken = temp_ / "resources/Fonts/Broken.ttf";
    Write(broken, "this is not a font");

    // Loading directly reports failure in the returned result, with the file named in the error,
    // for a file that cannot be parsed as well as for one that does not exist.
    auto loaded = Font::Load(broken);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("Broken.ttf"), std::string::npos) << loaded.error();
    EXPECT_FALSE(Font::Load(temp_ / "nowhere.ttf").ok());

    // Capturing starts after the direct loads, so only what the library logs is counted.
    Debug::ScopedCapture capture;
    EXPECT_EQ(FontLibrary::Get("Fonts/Broken"), FontLibrary::Default());
    EXPECT_EQ(FontLibrary::Get("Fonts/Broken"), FontLibrary::Default());
    EXPECT_EQ(capture.Count(), 1u) << capture.Text();
    // A file that exists but cannot be read is logged as an error, while a name found nowhere is
    // only a warning. Both fall back to the default and are reported once.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "Broken"), 1u) << capture.Text();
}

TEST_F(FontTest, SearchFoldersCanBeReplacedAndAreIndexedByFileName) {
    // The file sits two levels below the folder that gets registered, so finding it requires a
    // recursive search.
    const std::filesystem::path folder = temp_ / "fonts/deep/er";
    std::filesystem::create_directories(folder);
    // The copy has to be made before the search folders are replaced, since DejaVu can no longer
    // be found afterwards.
    std::filesystem::copy_file(FontLibrary::FindFile("DejaVuSans.ttf"), folder / "Tester-Regular.ttf");
    FontLibrary::SetSearchFolders({temp_ / "fonts"});

    // The lookup ignores case, but the returned path keeps the spelling on disk.
    EXPECT_EQ(FontLibrary::FindFile("TESTER-REGULAR.TTF"), folder / "Tester-Regular.ttf");
    EXPECT_TRUE(FontLibrary::FindFile("DejaVuSans.ttf").empty());
    Font* tester = FontLibrary::Get("Tester");
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(tester->file(), folder / "Tester-Regular.ttf");
    {
        // Without DejaVu the default is whatever font there is, said once.
        Debug::ScopedCapture capture;
        EXPECT_EQ(FontLibrary::Default(), tester);
        EXPECT_EQ(FontLibrary::Default(), tester);
        EXPECT_EQ(capture.CountContaining("DejaVuSans.ttf"), 1u) << capture.Text();
    }
    // An empty list brings the system folders back rather than leaving nothing to search.
    FontLibrary::SetSearchFolders({});
    EXPECT_FALSE(FontLibrary::FindFile("DejaVuSans.ttf").empty());
}

TEST_F(FontTest, FacesAreOpenedOncePerSizeAndStyle) {
    Font* font = FontLibrary::Default();
    ASSERT_NE(font, nullptr);
    // Counts are compared with this starting value, so a face that is already open does not
    // matter. Size 20 adds one, its repeat none, size 40 a second and bold at 20 a third.
    const std::size_t before = font->openFaceCount();
    const int w20 = font->MeasureWidth("Hello", 20, FontStyle::Normal, TextDirection::LeftToRight, "Latn");
    EXPECT_EQ(font->MeasureWidth("Hello", 20, FontStyle::Normal, TextDirection::LeftToRight, "Latn"), w20);
    EXPECT_EQ(font->openFaceCount(), before + 1);
    const int w40 = font->MeasureWidth("Hello", 40, FontStyle::Normal, TextDirection::LeftToRight, "Latn");
    EXPECT_EQ(font->openFaceCount(), before + 2);
    // Widths are whole pixels, so doubling the size doubles the width only roughly; three pixels
    // of difference are allowed.
    EXPECT_NEAR(w40, 2 * w20, 3);

    const int bold = font->MeasureWidth("Hello", 20, FontStyle::Bold, TextDirection::LeftToRight, "Latn");
    EXPECT_GT(bold, w20);
    EXPECT_EQ(font->openFaceCount(), before + 3);

    // Sizes out of range are clamped, not refused.
    EXPECT_GT(font->MeasureWidth("x", -5, FontStyle::Normal, TextDirection::LeftToRight, "Latn"), 0);
    // A request for 100000 pixels must give the metrics of the largest allowed size.
    EXPECT_EQ(font->GetMetrics(100000).height, font->GetMetrics(Font::kMaxPixelSize).height);
}

TEST_F(FontTest, RenderGivesCoverageWithTheBaselineAtTheAscent) {
    Font* font = FontLibrary::Default();
    ASSERT_NE(font, nullptr);
    const Font::Metrics metrics = font->GetMetrics(32);
    // The mask takes its height and ascent from the font's metrics, not from the ink of the text,
    // so masks of different strings at one size line up on the same baseline.
    const Font::Mask mask = font->Render("_", 32, FontStyle::Normal, TextDirection::LeftToRight, "Latn");
    ASSERT_GT(mask.width, 0);
    EXPECT_EQ(mask.height, metrics.height);
    EXPECT_EQ(mask.ascent, metrics.ascent);
    // The underscore's ink lies below the baseline, nothing above it.
    int inkAbove = 0;
    int inkBelow = 0;
    // Coverage is stored row by row from the top, and rows before the ascent lie above the
    // baseline. Only values over 128 count as ink, so faint smoothed edges are ignored.
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            (y < mask.ascent ? inkAbove : inkBelow) += mask.coverage[y * mask.width + x] > 128;
    EXPECT_EQ(inkAbove, 0);
    EXPECT_GT(inkBelow, 0);

    // Empty text gives a mask of zero width, which callers can test for before using the pixels.
    EXPECT_EQ(font->Render("", 32, FontStyle::Normal, TextDirection::LeftToRight, "Latn").width, 0);
}

}  // namespace
}  // namespace engine
