#pragma once
// FontLibrary: finds fonts by name and picks the font for each run of text.
//
// What a caller must know:
// - Get("Fonts/Amiri") loads assets/resources/Fonts/Amiri.ttf (or .otf) through Resources when the app
//   ships that file; otherwise the last part of the name is looked up as a system font file: "Amiri"
//   matches Amiri.ttf or Amiri-Regular.ttf (.otf too), "DejaVuSans-Bold.ttf" matches that file exactly.
// - System fonts are searched for by file name under /usr/share/fonts/** and ~/.local/share/fonts/**
//   ($XDG_DATA_HOME/fonts when set). The folders are indexed once, on first use.
// - A name that matches nothing logs one warning and gives the default font (DejaVu Sans); asking again
//   does not log again. A shipped file that will not load is logged by Resources and gives the default
//   too. Get returns nullptr only when no font file can be found at all (logged once).
// - Arabic-script runs are drawn with the Arabic font (Amiri) whatever font was asked for, unless the
//   font asked for is the Arabic font itself (ForScript). Other scripts use the font asked for.
// - System fonts are owned here and live until ResetForTests; fonts from Resources belong to its cache.
// - Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/render/TextScript.h"

namespace engine {

class Font;

class FontLibrary {
public:
    static constexpr std::string_view kDefaultFontFile = "DejaVuSans.ttf";
    static constexpr std::string_view kArabicFontFile = "Amiri-Regular.ttf";

    // The font for a name (see above); the default font when nothing matches.
    static Font* Get(std::string_view name);
    // DejaVu Sans, else any font file found; nullptr when there is none.
    static Font* Default();
    // Amiri, else the default font.
    static Font* Arabic();
    // The font a run of this script is drawn with when `requested` was asked for (nullptr: the default).
    static Font* ForScript(Font* requested, TextScript script);

    // The path of a font file found by its file name (any case), or empty.
    static std::filesystem::path FindFile(std::string_view fileName);
    static std::vector<std::filesystem::path> SearchFolders();

    // Tests: search only these folders (empty: back to the system folders), dropping the index.
    static void SetSearchFolders(std::vector<std::filesystem::path> folders);
    // Forgets every font this library owns, the index and the remembered misses.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerFontLibraryReset{engine::ResetStage::Engine, "FontLibrary",
                                                                &FontLibrary::ResetForTests};

}  // namespace engine
