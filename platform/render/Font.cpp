/*
 * Opens font files through SDL_ttf and turns text runs into widths and coverage masks. Measuring,
 * rendering, metrics and glyph lookups all go through Prepare, which picks a face for the style;
 * OpenFace serves it from a cache or opens it from bytes that DataFor reads on demand. File paths,
 * bytes and failure flags share one index, the FontStyle value. Cached faces are shared between
 * calls, so Prepare sets direction and script anew each time.
 */
#include "platform/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

// SDL_ttf is initialised once, on the first face, and left up for the life of the process: faces owned
// by long-lived fonts close during static destruction, which needs the library still there.
bool EnsureTtf() {
    // The static runs the lambda once, so a failed start is remembered and not retried.
    // TTF_WasInit covers a library that is already up.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::LogError(fmt::format("Font: SDL_ttf did not start: {}", TTF_GetError()));
        return false;
    }();
    return ready;
}

Result<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error(fmt::format("cannot read '{}'", file.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is refused here, so callers that get bytes always have at least one.
    if (bytes.empty()) return Error(fmt::format("'{}' is empty", file.string()));
    return bytes;
}

// The face goes on reading from these bytes after this returns, so the caller must keep them alive
// and unchanged until it closes the face.
TTF_Font* OpenFromMemory(const std::vector<std::uint8_t>& bytes, int pixelSize) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return TTF_OpenFontRW(rw, 1, pixelSize);  // frees the RWops, never the bytes
}

// "Amiri-Regular" → "Amiri"; "DejaVuSans" stays.
std::string FamilyStem(std::string stem) {
    // The hyphenated forms come first: matching "Regular" first would turn "Amiri-Regular" into
    // "Amiri-", and no sibling would be found. The size test keeps a file named just "Regular"
    // from ending up with an empty family.
    for (std::string_view suffix : {"-Regular", "-regular", "Regular"}) {
        if (stem.size() > suffix.size() && stem.ends_with(suffix)) {
            stem.resize(stem.size() - suffix.size());
            break;
        }
    }
    return stem;
}

std::filesystem::path FindSibling(const std::filesystem::path& regular,
                                  std::initializer_list<std::string_view> suffixes) {
    const std::string family = FamilyStem(regular.stem().string());
    const std::filesystem::path folder = regular.parent_path();
    std::error_code ec;
    // Suffix order is the order of preference: every extension of "-Italic" is tried before
    // "-Oblique".
    for (std::string_view suffix : suffixes) {
        for (std::string_view extension : {".ttf", ".otf", ".TTF", ".OTF"}) {
            std::filesystem::path candidate = folder / (family + std::string(suffix) + std::string(extension));
            // The error_code overload makes an unreadable path count as absent instead of
            // throwing.
            if (candidate != regular && std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

}  // namespace

// Shared by the faces of every size opened from one file.
struct Font::FileData {
    std::vector<std::uint8_t> bytes;
};

struct Font::Face {
    TTF_Font* font = nullptr;
    std::shared_ptr<FileData> data;  // the face reads from these bytes while it lives
    // The body runs before the members are destroyed, so the font is closed while its bytes still
    // exist.
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

Font::Font(std::string name, std::filesystem::path file) : Object(std::move(name)) { files_[0] = std::move(file); }

// Defined here because destroying faces_ needs the complete Face type.
Font::~Font() = default;

int Font::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

Result<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    if (!EnsureTtf()) return Error("SDL_ttf is not available");
    auto bytes = ReadFile(file);
    if (!bytes.ok()) return Error(bytes.error());
    // Opened only to prove that the bytes parse; later faces are opened at the sizes asked for.
    TTF_Font* probe = OpenFromMemory(*bytes, 16);
    if (!probe) return Error(fmt::format("'{}' is not a font SDL_ttf can read: {}", file.string(), TTF_GetError()));
    TTF_CloseFont(probe);

    auto font = std::make_unique<Font>(file.stem().string(), file);
    // Keeping the bytes saves a second read on first use. Style siblings are only located by name
    // below and stay unread until a style needs them.
    font->data_[0] = std::make_shared<FileData>(FileData{std::move(*bytes)});
    font->SetStyleFile(FontStyle::Bold, FindSibling(file, {"-Bold"}));
    font->SetStyleFile(FontStyle::Italic, FindSibling(file, {"-Italic", "-Oblique", "-Slanted"}));
    font->SetStyleFile(FontStyle::BoldAndItalic, FindSibling(file, {"-BoldItalic", "-BoldOblique", "-BoldSlanted"}));
    return font;
}

void Font::SetStyleFile(FontStyle style, std::filesystem::path file) {
    const int index = static_cast<int>(style);
    if (index == 0 && file.empty()) return;  // the regular file is not optional
    // An empty path for another style returns it to synthesis.
    files_[index] = std::move(file);
    data_[index].reset();
    // Clearing the flag gives the new file a fresh chance after an earlier one failed.
    failed_[index] = false;
    // Drops the faces opened from the old file, so Face pointers taken from them end here.
    // Synthetic faces made from the regular file have index 0 and survive a change of another
    // style.
    std::erase_if(faces_, [&](const auto& entry) { return std::get<0>(entry.first) == index; });
}

const std::shared_ptr<Font::FileData>& Font::DataFor(int fileIndex) {
    if (!data_[fileIndex] && !failed_[fileIndex]) {
        auto bytes = ReadFile(files_[fileIndex]);
        if (bytes.ok()) {
            data_[fileIndex] = std::make_shared<FileData>(FileData{std::move(*bytes)});
        } else {
            // Remembered so that a missing file isn't read and logged again on every call.
            failed_[fileIndex] = true;
            Debug::LogError(fmt::format("Font '{}': {}", name(), bytes.error()));
        }
    }
    return data_[fileIndex];
}

Font::Face* Font::OpenFace(int fileIndex, int pixelSize, int syntheticStyle) {
    const auto key = std::make_tuple(fileIndex, pixelSize, syntheticStyle);
    // The lookup precedes the failure test, so regular faces already open keep working after
    // another size of that file has failed.
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    if (failed_[fileIndex] || !EnsureTtf()) return nullptr;
    const std::shared_ptr<FileData>& data = DataFor(fileIndex);
    if (!data) return nullptr;
    TTF_Font* opened = OpenFromMemory(data->bytes, pixelSize);
    if (!opened) {
        // One failure rules out the file for further sizes too, until SetStyleFile replaces it.
        failed_[fileIndex] = true;
        Debug::LogError(fmt::format("Font '{}': cannot open '{}' at {} px: {}", name(), files_[fileIndex].string(),
                                    pixelSize, TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontStyle(opened, syntheticStyle);
    auto face = std::make_unique<Face>();
    face->font = opened;
    // The face takes its own share of the bytes.
    face->data = data;
    // The address stays valid as the map grows, because the map holds the face by pointer.
    Face* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

Font::Face* Font::Prepare(int pixelSize, FontStyle style, TextDirection direction, std::string_view script) {
    // Clamped before the cache key is built, so requests for 600 and 512 px share one face.
    pixelSize = ClampPixelSize(pixelSize);
    const auto usable = [&](FontStyle s) {
        const int i = static_cast<int>(s);
        return !files_[i].empty() && !failed_[i];
    };
    Face* face = nullptr;
    // The closest real style file, with SDL_ttf's synthetic styles making up the rest.
    if (style != FontStyle::Normal && usable(style))
        face = OpenFace(static_cast<int>(style), pixelSize, TTF_STYLE_NORMAL);
    // With only a bold file, bold italic at 24 px is that file slanted by SDL_ttf; with only an
    // italic file, it is that one emboldened.
    if (!face && style == FontStyle::BoldAndItalic) {
        if (usable(FontStyle::Bold)) face = OpenFace(static_cast<int>(FontStyle::Bold), pixelSize, TTF_STYLE_ITALIC);
        if (!face && usable(FontStyle::Italic))
            face = OpenFace(static_cast<int>(FontStyle::Italic), pixelSize, TTF_STYLE_BOLD);
    }
    if (!face) {
        // No style file helped, so the regular face gets all the missing style bits.
        const int synthetic = (IsBold(style) ? TTF_STYLE_BOLD : 0) | (IsItalic(style) ? TTF_STYLE_ITALIC : 0);
        face = OpenFace(0, pixelSize, synthetic);
    }
    if (!face) return nullptr;

    // Both settings stay on the cached face: without this, a Latin run after an Arabic one of the
    // same size would inherit its direction.
    TTF_SetFontDirection(face->font, direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Holds the four letters and the terminator that a string_view need not have; a script of any
    // other length falls back to Latin.
    char tag[5] = {'L', 'a', 't', 'n', '\0'};
    if (script.size() == 4) std::copy(script.begin(), script.end(), tag);
    // A rejected tag is replaced too, so the previous run's script doesn't linger.
    if (TTF_SetFontScriptName(face->font, tag) != 0) TTF_SetFontScriptName(face->font, "Latn");
    return face;
}

Font::Metrics Font::GetMetrics(int pixelSize, FontStyle style) {
    Face* face = Prepare(pixelSize, style, TextDirection::LeftToRight, "Latn");
    if (!face) return {};
    Metrics metrics;
    metrics.ascent = TTF_FontAscent(face->font);
    // SDL_ttf reports the descent as negative, so -7 becomes 7.
    metrics.descent = -TTF_FontDescent(face->font);
    metrics.height = TTF_FontHeight(face->font);
    metrics.lineSkip = TTF_FontLineSkip(face->font);
    return metrics;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize, FontStyle style, TextDirection direction,
                       std::string_view script) {
    if (utf8.empty()) return 0;
    Face* face = Prepare(pixelSize, style, direction, script);
    if (!face) return 0;
    // SDL_ttf wants a terminated string, which a view doesn't promise; a zero byte inside the text
    // would end the run early.
    const std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(face->font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

Font::Mask Font::Render(std::string_view utf8, int pixelSize, FontStyle style, TextDirection direction,
                        std::string_view script) {
    Mask mask;
    if (utf8.empty()) return mask;
    Face* face = Prepare(pixelSize, style, direction, script);
    if (!face) return mask;
    const std::string text(utf8);
    // Drawn in white, so the glyph shape lies in the alpha channel alone.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return mask;  // zero-width text
    SDL_Surface* argb = surface;
    // The loop below needs 32-bit pixels with alpha in the top byte: 0x80FFFFFF yields coverage
    // 128.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion fails, the mask stays empty and the first surface is still freed.
    if (argb) {
        mask.width = argb->w;
        mask.height = argb->h;
        mask.ascent = TTF_FontAscent(face->font);
        mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
        if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, which may be larger than four bytes per pixel times the
            // width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     static_cast<std::size_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                mask.coverage[static_cast<std::size_t>(y) * mask.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
        // Freed here only when it is a separate surface; otherwise the next call would free it
        // twice.
        if (argb != surface) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return mask;
}

bool Font::HasCharacter(char32_t codePoint) {
    // Opens the regular face at 16 px if needed, which then counts in openFaceCount. Without a
    // face the answer is false.
    Face* face = Prepare(16, FontStyle::Normal, TextDirection::LeftToRight, "Latn");
    return face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace engine
