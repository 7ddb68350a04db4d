/*
 * Turns font names into loaded fonts in two stages: files shipped with the app go through
 * Resources, and anything else is looked up in an index of system font files. Get, ForScript and
 * Arabic end at Default when they have nothing better, and Default itself can give nullptr. They
 * share one process-wide State holding the index, the fonts loaded from system files and a record
 * of what was already logged. The index is built by the first lookup that needs it and again after
 * SetSearchFolders drops it.
 */
#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/render/Font.h"
#include "platform/serial/Resources.h"

namespace engine {

namespace {

struct State {
    std::optional<std::vector<std::filesystem::path>> folders;  // tests' override
    bool indexed = false;
    std::map<std::string, std::filesystem::path> index;  // lower-case file name → first file found
    // Callers get raw pointers to these fonts. Adding entries does not move a Font, so earlier
    // pointers stay good until the map is emptied.
    std::map<std::string, std::unique_ptr<Font>> owned;  // by path
    // A file listed here is not tried again until ResetForTests, even if it changes on disk.
    std::set<std::string> failedFiles;                   // by path: logged once
    // std::less<> lets Get look up a string_view without building a string first.
    std::set<std::string, std::less<>> missingNames;     // logged once
    bool warnedNoDefault = false;
    bool warnedNoArabic = false;
};

State& TheState() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes. Folding goes byte by byte, so multi-byte UTF-8
    // letters are not case-folded as letters.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsFontFileName(std::string_view name) {
    const std::string lower = Lower(name);
    return lower.ends_with(".ttf") || lower.ends_with(".otf");
}

void BuildIndex(State& state) {
    if (state.indexed) return;
    // Set before the scan, so a scan that finds nothing also counts as done and is not repeated on
    // each lookup.
    state.indexed = true;
    for (const std::filesystem::path& folder : FontLibrary::SearchFolders()) {
        // The error_code overloads report a missing or unreadable folder without throwing; such a
        // folder is skipped.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        // Sorted within a folder so "first found" does not depend on the file system's order.
        std::vector<std::filesystem::path> files;
        auto options = std::filesystem::directory_options::skip_permission_denied |
                       std::filesystem::directory_options::follow_directory_symlink;
        std::filesystem::recursive_directory_iterator it(folder, options, ec);
        const std::filesystem::recursive_directory_iterator end;
        // An error while advancing ends the scan of this folder only; the files gathered so far
        // are still indexed.
        for (; !ec && it != end; it.increment(ec)) {
            // Entries directly in the folder have depth 0, so files at depths 0 to 8 are taken.
            // Anything at depth 9 is skipped and not descended into.
            if (it.depth() > 8) {  // a symlink loop would otherwise run forever
                it.disable_recursion_pending();
                continue;
            }
            std::error_code fileError;
            if (it->is_regular_file(fileError) && IsFontFileName(it->path().filename().string()))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        // emplace keeps an existing entry, so an earlier folder wins over a later one. "Foo.TTF"
        // and "foo.ttf" share the key "foo.ttf", and only the first is reachable by name.
        for (const auto& file : files) state.index.emplace(Lower(file.filename().string()), file);
    }
}

// An empty path is how FindFile reports a miss, so the two calls can be nested without a check
// between them. Each path is loaded at most once: later calls are answered from `owned` or
// `failedFiles`.
Font* LoadSystemFile(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    State& state = TheState();
    const std::string key = file.string();
    if (auto it = state.owned.find(key); it != state.owned.end()) return it->second.get();
    if (state.failedFiles.contains(key)) return nullptr;
    auto loaded = Font::Load(file);
    if (!loaded.ok()) {
        state.failedFiles.insert(key);
        Debug::LogError(fmt::format("FontLibrary: {}", loaded.error()));
        return nullptr;
    }
    // Taken before the move below, which leaves the unique_ptr in `loaded` empty.
    Font* font = loaded->get();
    state.owned.emplace(key, std::move(*loaded));
    return font;
}

// Whether the app ships a font file under assets/resources for this resource path; if so `font` is what
// Resources made of it (nullptr when the file is broken: Resources has logged that).
bool LoadShipped(std::string_view name, Font*& font) {
    font = nullptr;
    // A name that carries its own extension is only ever looked up as a system file.
    if (IsFontFileName(name)) return false;
    const std::filesystem::path root = Resources::Root();
    std::error_code ec;
    // The upper-case spellings count where file names are case-sensitive; a mixed one such as
    // ".Ttf" is not matched.
    for (std::string_view extension : {".ttf", ".otf", ".TTF", ".OTF"}) {
        if (std::filesystem::is_regular_file(root / (std::string(name) + std::string(extension)), ec)) {
            font = Resources::Load<Font>(name);
            // True even when `font` is nullptr, so that a broken shipped font leads Get to the
            // default and not to a system font of the same name.
            return true;
        }
    }
    return false;
}

}  // namespace

// The order of the result is the order of priority, since BuildIndex keeps the first file it finds
// for a name.
std::vector<std::filesystem::path> FontLibrary::SearchFolders() {
    State& state = TheState();
    if (state.folders) return *state.folders;
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried; with neither, only the
    // two system folders remain.
    if (dataHome && *dataHome == '/')
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    else if (home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    return folders;
}

void FontLibrary::SetSearchFolders(std::vector<std::filesystem::path> folders) {
    State& state = TheState();
    if (folders.empty())
        state.folders.reset();
    else
        state.folders = std::move(folders);
    // Only the index is dropped. Fonts already loaded, failed paths and the logged-once marks
    // stay, so pointers handed out earlier remain valid.
    state.indexed = false;
    state.index.clear();
}

void FontLibrary::ResetForTests() {
    State& state = TheState();
    // Keeps the fonts alive until the function returns, so they are destroyed when the state is
    // already fresh. Font pointers to system fonts obtained before this call dangle afterwards.
    auto owned = std::move(state.owned);
    state = State{};
}

std::filesystem::path FontLibrary::FindFile(std::string_view fileName) {
    State& state = TheState();
    BuildIndex(state);
    // The keys are bare file names, so an argument with a folder in it finds nothing.
    auto it = state.index.find(Lower(fileName));
    return it == state.index.end() ? std::filesystem::path() : it->second;
}

Font* FontLibrary::Default() {
    if (Font* font = LoadSystemFile(FindFile(kDefaultFontFile))) return font;
    State& state = TheState();
    BuildIndex(state);
    // The map iterates in order of lower-case file name, so the substitute is the first file by
    // name that loads. Files that fail are remembered and cost no second attempt on later calls.
    for (const auto& [name, file] : state.index)
        if (Font* font = LoadSystemFile(file)) {
            // One flag covers both this warning and the error below, so whichever comes first
            // silences the other until a reset.
            if (!state.warnedNoDefault) {
                state.warnedNoDefault = true;
                Debug::LogWarning(fmt::format("FontLibrary: {} not found; using {} as the default font",
                                              kDefaultFontFile, file.string()));
            }
            return font;
        }
    if (!state.warnedNoDefault) {
        state.warnedNoDefault = true;
        Debug::LogError("FontLibrary: no font files found; text will not be drawn");
    }
    return nullptr;
}

Font* FontLibrary::Arabic() {
    if (Font* font = LoadSystemFile(FindFile(kArabicFontFile))) return font;
    if (Font* font = LoadSystemFile(FindFile("Amiri.ttf"))) return font;
    State& state = TheState();
    if (!state.warnedNoArabic) {
        state.warnedNoArabic = true;
        Debug::LogWarning(
            fmt::format("FontLibrary: Arabic font {} not found (package fonts-hosny-amiri); Arabic "
                        "text uses the default font",
                        kArabicFontFile));
    }
    return Default();
}

Font* FontLibrary::ForScript(Font* requested, TextScript script) {
    if (script == TextScript::Arabic) {
        // Arabic() already falls back to the default font, so `requested` is used for an Arabic
        // run only when neither of them can be loaded.
        if (Font* arabic = Arabic()) return arabic;
    }
    return requested ? requested : Default();
}

// Leading '@' and '/' are stripped in any mix, so "@/Fonts/Amiri" becomes "Fonts/Amiri". A name
// with nothing left gives the default font without a warning.
Font* FontLibrary::Get(std::string_view name) {
    while (!name.empty() && (name.front() == '@' || name.front() == '/')) name.remove_prefix(1);
    if (name.empty()) return Default();
    Font* shipped = nullptr;
    if (LoadShipped(name, shipped)) return shipped ? shipped : Default();

    std::string_view leaf = name;
    if (auto slash = leaf.rfind('/'); slash != std::string_view::npos) leaf.remove_prefix(slash + 1);
    std::vector<std::string> candidates;
    if (IsFontFileName(leaf)) {
        candidates.emplace_back(leaf);
    } else {
        const std::string base(leaf);
        // Order is preference: "Fonts/Amiri" has the leaf "Amiri" and tries Amiri.ttf,
        // Amiri-Regular.ttf, Amiri.otf, then Amiri-Regular.otf.
        candidates = {base + ".ttf", base + "-Regular.ttf", base + ".otf", base + "-Regular.otf"};
    }
    for (const std::string& candidate : candidates)
        if (Font* font = LoadSystemFile(FindFile(candidate))) return font;

    State& state = TheState();
    // The stripped name is what is remembered, so "@Foo" and "Foo" share one warning.
    if (!state.missingNames.contains(name)) {
        state.missingNames.emplace(name);
        Debug::LogWarning(
            fmt::format("FontLibrary: no font '{}' in the app's resources or the system font folders; "
                        "using {}",
                        name, kDefaultFontFile));
    }
    return Default();
}

}  // namespace engine
