#pragma once
// Font: one TrueType/OpenType typeface asset, shaped and drawn through SDL_ttf (HarfBuzz inside).
//
// What a caller must know:
// - Sizes are pixels per em (SDL_ttf points at 72 dpi) and are clamped to [kMinPixelSize, kMaxPixelSize].
//   A face is opened once per size and style and kept until the font is destroyed.
// - Every measure or render call shapes ONE run: one direction and one script (an ISO 15924 tag such as
//   "Arab" or "Latn"). Bidi splitting and run order are the caller's job (TextLayout); text is passed in
//   logical order and comes back in visual order, so Arabic letters join and nothing is reversed by hand.
// - Bold and italic use the family's own style files when known (SetStyleFile; Load finds "Name-Bold.ttf"
//   and friends next to the regular file), else SDL_ttf's synthetic bold/italic of the regular face.
// - The file's bytes are read once and held in memory while the font lives.
// - Fonts are Objects: make one with Load (unowned, for a loader or FontLibrary) or Assets::Create.
//   Main thread only.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/TextTypes.h"
#include "platform/store/Result.h"

namespace engine {

class Font : public Object {
public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // Vertical metrics of a face, in pixels: ascent above the baseline, descent below it (positive),
    // height = ascent + descent as SDL_ttf reports it, lineSkip = the font's recommended line advance.
    struct Metrics {
        int ascent = 0;
        int descent = 0;
        int height = 0;
        int lineSkip = 0;
    };

    // Glyph coverage of one shaped run: width x height bytes (0..255), top row first; the baseline lies
    // `ascent` rows below the top.
    struct Mask {
        int width = 0;
        int height = 0;
        int ascent = 0;
        std::vector<std::uint8_t> coverage;
    };

    // No file is touched until first use; prefer Load, which checks the file.
    Font(std::string name, std::filesystem::path file);
    ~Font() override;

    // Reads and checks a font file and picks up its style siblings in the same folder ("Amiri-Regular.ttf"
    // → "Amiri-Bold.ttf", "Amiri-Slanted.ttf", "Amiri-BoldSlanted.ttf"; "-Italic" and "-Oblique" work too).
    // The font's name is the file's stem.
    static Result<std::unique_ptr<Font>> Load(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return files_[0]; }
    // The file used for a style; empty when that style is synthesised from the regular face.
    const std::filesystem::path& StyleFile(FontStyle style) const { return files_[static_cast<int>(style)]; }
    void SetStyleFile(FontStyle style, std::filesystem::path file);

    Metrics GetMetrics(int pixelSize, FontStyle style = FontStyle::Normal);
    // Advance width of the shaped run, in pixels; 0 for empty text or when the face cannot open.
    int MeasureWidth(std::string_view utf8, int pixelSize, FontStyle style, TextDirection direction,
                     std::string_view script);
    // The shaped run's glyph coverage; an empty mask (width 0) for empty or blank text.
    Mask Render(std::string_view utf8, int pixelSize, FontStyle style, TextDirection direction,
                std::string_view script);
    // Whether the regular face has a glyph for the code point.
    bool HasCharacter(char32_t codePoint);

    // Faces opened so far (one per size and style).
    std::size_t openFaceCount() const { return faces_.size(); }

    static int ClampPixelSize(int pixelSize);

private:
    struct Face;
    struct FileData;

    // The face for size and style with direction and script applied; nullptr when it cannot open.
    Face* Prepare(int pixelSize, FontStyle style, TextDirection direction, std::string_view script);
    Face* OpenFace(int fileIndex, int pixelSize, int syntheticStyle);
    const std::shared_ptr<FileData>& DataFor(int fileIndex);

    std::array<std::filesystem::path, 4> files_;  // indexed by FontStyle; [0] is the regular file
    std::array<std::shared_ptr<FileData>, 4> data_;
    std::array<bool, 4> failed_{};  // a style file that would not open: logged once, then synthesised
    // (file index, pixel size, synthetic TTF style bits) → face
    std::map<std::tuple<int, int, int>, std::unique_ptr<Face>> faces_;
};

}  // namespace engine
