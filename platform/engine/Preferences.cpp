/*
 * Keeps typed preferences in one process-wide map and converts that map to JSON text and back. A
 * read or a change works out the current file path, takes the state's mutex and calls Sync, which
 * loads the file if its path is new, before touching the map. Changes raise a dirty flag, and Save
 * serializes the map and clears the flag once the write has succeeded. Text that fails to parse is
 * held in the state until Save has replaced the file.
 */
#include "platform/engine/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file is JSON, one entry per line, keys sorted:
//   {
//     "musicVolume": {"t": "float", "v": 0.5},
//     "userName": {"t": "string", "v": "Zorla"}
//   }
// Written and read here rather than through a JSON library, which platform_engine does not link.
// Strings are escaped for '"', '\' and control bytes; other bytes are written as they are, so any
// byte sequence round-trips. Floats that JSON cannot spell are stored as the strings "NaN",
// "Infinity" and "-Infinity".

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, 0xc3 would compare as negative and so fall below 0x20; the
        // unsigned copy lets UTF-8 bytes through unescaped.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20 || byte == 0x7f)
                    out += fmt::format("\\u{:04x}", byte);
                else
                    out += c;
        }
    }
    out += '"';
}

std::string Serialize(const Values& values) {
    std::string out = "{\n";
    std::size_t index = 0;
    for (const auto& [key, value] : values) {
        out += "  ";
        AppendQuoted(out, key);
        out += ": {\"t\": ";
        // The "t" tag keeps int 1 and float 1 apart, which the digits alone may not do.
        if (const int* i = std::get_if<int>(&value)) {
            out += fmt::format("\"int\", \"v\": {}", *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "\"float\", \"v\": ";
            if (std::isnan(*f))
                out += "\"NaN\"";
            else if (std::isinf(*f))
                out += *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            else
                out += fmt::format("{}", *f);  // shortest text that reads back as the same float
        } else {
            out += "\"string\", \"v\": ";
            AppendQuoted(out, std::get<std::string>(value));
        }
        // index counts the entries written so far: of three, the first two end in a comma and the
        // third does not, since PrefsReader rejects a trailing comma.
        out += ++index < values.size() ? "},\n" : "}\n";
    }
    out += "}\n";
    return out;
}

// Encodes one code point in one to four bytes: 0xe9 takes the second branch and gives 0xc3 0xa9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Reads the format above, strictly: anything else is an error with the byte offset where it went
// wrong. Also accepts any JSON whitespace and "t"/"v" in either order, so a hand-edited file works.
class PrefsReader {
public:
    // Keeps a view, so the text must outlive the reader. The position is not rewound, so a reader
    // serves one Read; the parsed strings are copies.
    explicit PrefsReader(std::string_view text) : text_(text) {}

    // Returns the whole map or an error, not a partial result. A key that occurs twice keeps its
    // later entry.
    Result<Values> Read() {
        Values values;
        SkipSpace();
        if (!Take('{')) return Fail("expected '{'");
        SkipSpace();
        if (!Take('}')) {
            for (;;) {
                SkipSpace();
                std::optional<std::string> key = String();
                // String returns nothing either for a missing opening quote, which leaves error_
                // empty, or for a fault inside the string, which has set it. A '}' after a comma
                // ends up here too.
                if (!key) return Fail(error_.empty() ? "expected a key" : error_);
                SkipSpace();
                if (!Take(':')) return Fail("expected ':'");
                std::optional<Value> value = Entry();
                if (!value) return Fail(error_);
                values.insert_or_assign(std::move(*key), std::move(*value));
                SkipSpace();
                if (Take(',')) continue;
                if (Take('}')) break;
                return Fail("expected ',' or '}'");
            }
        }
        SkipSpace();
        if (position_ != text_.size()) return Fail("unexpected text after the end");
        return values;
    }

private:
    // {"t": "int"|"float"|"string", "v": ...}
    std::optional<Value> Entry() {
        SkipSpace();
        if (!Take('{')) return Error("expected '{'");
        // Members are collected first and interpreted after the closing brace, because "v" may
        // come before the "t" that says how to read it.
        std::optional<std::string> type;
        std::optional<std::string> stringValue;
        std::optional<std::string> numberValue;
        for (;;) {
            SkipSpace();
            std::optional<std::string> member = String();
            if (!member) return Error(error_.empty() ? "expected \"t\" or \"v\"" : error_);
            SkipSpace();
            if (!Take(':')) return Error("expected ':'");
            SkipSpace();
            if (*member == "t") {
                type = String();
                if (!type) return Error(error_.empty() ? "expected a type name" : error_);
            } else if (*member == "v") {
                if (Peek() == '"') {
                    stringValue = String();
                    if (!stringValue) return std::nullopt;
                } else {
                    // Number just gathers characters; text such as 1-2 passes here and is refused
                    // by ParseWhole once the type is known.
                    numberValue = Number();
                    if (numberValue->empty()) return Error("expected a value");
                }
            } else {
                return Error(fmt::format("unknown member \"{}\"", *member));
            }
            SkipSpace();
            if (Take(',')) continue;
            if (Take('}')) break;
            return Error("expected ',' or '}'");
        }
        if (!type) return Error("entry without \"t\"");
        if (!stringValue && !numberValue) return Error("entry without \"v\"");

        if (*type == "string") {
            if (!stringValue) return Error("string entry with a number value");
            return Value(std::move(*stringValue));
        }
        if (*type == "int") {
            int parsed = 0;
            // 1.5 stops at the dot and 3000000000 does not fit a 32-bit int, so both are errors
            // rather than being truncated.
            if (!numberValue || !ParseWhole(*numberValue, parsed)) return Error("bad int value");
            return Value(parsed);
        }
        if (*type == "float") {
            if (stringValue) {
                if (*stringValue == "NaN") return Value(std::numeric_limits<float>::quiet_NaN());
                if (*stringValue == "Infinity") return Value(std::numeric_limits<float>::infinity());
                if (*stringValue == "-Infinity") return Value(-std::numeric_limits<float>::infinity());
                return Error("bad float value");
            }
            float parsed = 0;
            if (!ParseWhole(*numberValue, parsed)) return Error("bad float value");
            return Value(parsed);
        }
        return Error(fmt::format("unknown type \"{}\"", *type));
    }

    // from_chars ignores the locale and reports overflow; comparing end with the end of the text
    // rejects leftovers, such as the e of 12e read as an int.
    template <class T>
    static bool ParseWhole(std::string_view text, T& out) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }

    std::string Number() {
        std::size_t start = position_;
        while (position_ < text_.size() &&
               std::string_view("+-.0123456789eE").find(text_[position_]) != std::string_view::npos)
            ++position_;
        return std::string(text_.substr(start, position_ - start));
    }

    // Without an opening quote this returns nothing, consumes nothing and records no error, so the
    // caller can name what it expected. Later failures go through Error.
    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        std::string out;
        while (position_ < text_.size()) {
            char c = text_[position_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return Error("control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (position_ >= text_.size()) break;
            char escape = text_[position_++];
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::optional<std::uint32_t> code = Hex4();
                    if (!code) return Error("bad \\u escape");
                    // A surrogate pair spells one code point above U+FFFF.
                    if (*code >= 0xd800 && *code < 0xdc00 && text_.substr(position_, 2) == "\\u") {
                        std::size_t save = position_;
                        position_ += 2;
                        std::optional<std::uint32_t> low = Hex4();
                        if (low && *low >= 0xdc00 && *low < 0xe000)
                            code = 0x10000 + ((*code - 0xd800) << 10) + (*low - 0xdc00);
                        else
                            position_ = save;
                    }
                    AppendUtf8(out, *code);
                    break;
                }
                default: return Error("bad escape");
            }
        }
        return Error("unterminated string");
    }

    // Moves past the four hex digits only on success. The end check refuses 12g4, where from_chars
    // stops after two digits.
    std::optional<std::uint32_t> Hex4() {
        if (position_ + 4 > text_.size()) return std::nullopt;
        std::uint32_t code = 0;
        auto [end, error] = std::from_chars(text_.data() + position_, text_.data() + position_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + position_ + 4) return std::nullopt;
        position_ += 4;
        return code;
    }

    void SkipSpace() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\n' ||
                                            text_[position_] == '\r' || text_[position_] == '\t'))
            ++position_;
    }
    char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c || position_ >= text_.size()) return false;
        ++position_;
        return true;
    }
    // Keeps the first error and its position; later calls change neither, so an outer parser
    // cannot hide the innermost cause. The nullopt converts to whichever optional the caller
    // returns.
    std::nullopt_t Error(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorPosition_ = position_;
        }
        return std::nullopt;
    }
    ErrorMessage Fail(const std::string& message) {
        if (errorPosition_ == std::string::npos) errorPosition_ = position_;
        return engine::Error(fmt::format("{} at byte {}", message, errorPosition_));
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::string error_;
    std::size_t errorPosition_ = std::string::npos;
};

// Log lines raised while the preferences are locked are held here and written after the lock is
// released (declare it before the lock): a log handler may itself read a preference.
class DeferredLog {
public:
    DeferredLog() = default;
    DeferredLog(const DeferredLog&) = delete;
    DeferredLog& operator=(const DeferredLog&) = delete;
    // Locals are destroyed in reverse order, so this runs after the lock_guard declared later has
    // unlocked. Otherwise a handler that reads a preference would lock the same non-recursive
    // mutex twice.
    ~DeferredLog() {
        for (auto& [type, message] : lines_) Debug::Write(type, message);
    }
    void Add(LogType type, std::string message) { lines_.emplace_back(type, std::move(message)); }

private:
    std::vector<std::pair<LogType, std::string>> lines_;
};

// The mutex guards all the other fields. loaded means that a load of file was tried, even if it
// was missing or bad; dirty means a change since the last load or successful save.
struct State {
    std::mutex mutex;
    bool loaded = false;
    fs::path file;
    Values values;
    bool dirty = false;
    // The bytes of a file that failed to parse, copied aside before the first Save replaces it.
    std::optional<std::string> unreadable;
};

State& GetState() {
    static State state;
    return state;
}

// Makes the in-memory values those of file, reading it when it is not the one already loaded.
// Call with the state locked.
void Sync(State& state, const fs::path& file, DeferredLog& log) {
    if (state.loaded && state.file == file) return;
    if (state.loaded && state.dirty)
        log.Add(LogType::Warning,
                fmt::format("Preferences: the data folder changed; unsaved changes for '{}' are dropped",
                            state.file.string()));
    // Everything is reset before the read, so each early return below leaves an empty, unchanged
    // state. With loaded already set, a broken file is tried and logged once, not at each access.
    state.loaded = true;
    state.file = file;
    state.values.clear();
    state.dirty = false;
    state.unreadable.reset();

    if (!FileExists(file)) return;
    Result<std::string> bytes = ReadWholeFile(file);
    if (!bytes) {
        log.Add(LogType::Error, fmt::format("Preferences: {}; starting with empty preferences", bytes.error()));
        return;
    }
    Result<Values> values = PrefsReader(bytes.value()).Read();
    if (!values) {
        log.Add(LogType::Error,
                fmt::format("Preferences: '{}' is corrupt ({}); starting with empty preferences, the file is kept",
                            file.string(), values.error()));
        state.unreadable = std::move(bytes).value();
        return;
    }
    state.values = std::move(values).value();
}

// T must be one of the types in Value. The result is copied out under the lock, so it stays valid
// when another thread changes the map.
template <class T>
T Get(std::string_view key, T defaultValue) {
    fs::path file = Preferences::FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Sync(state, file, log);
    auto it = state.values.find(key);
    if (it == state.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    fs::path file = Preferences::FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Sync(state, file, log);
    // The map's std::less<> compares a string_view directly, so a std::string key is built only
    // for a new entry.
    auto it = state.values.find(key);
    if (it == state.values.end())
        state.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    state.dirty = true;
}

}  // namespace

fs::path Preferences::FilePath() { return Application::PersistentDataPath() / "prefs.json"; }

void Preferences::SetInt(std::string_view key, int value) { Set(key, Value(value)); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, Value(std::string(value))); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

// True for a key of any type, so it can be true while GetInt returns its default.
bool Preferences::HasKey(std::string_view key) {
    fs::path file = FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Sync(state, file, log);
    return state.values.find(key) != state.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    fs::path file = FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Sync(state, file, log);
    auto it = state.values.find(key);
    // An absent key leaves dirty as it was, so deleting it causes no write.
    if (it == state.values.end()) return;
    state.values.erase(it);
    state.dirty = true;
}

void Preferences::DeleteAll() {
    fs::path file = FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Sync(state, file, log);
    state.values.clear();
    // Raised even if the map was already empty: after a corrupt file, this lets Save put an empty
    // one in its place.
    state.dirty = true;
}

// The lock is held through the disk writes, so no change can slip in between serializing the map
// and clearing dirty.
Status Preferences::Save() {
    fs::path file = FilePath();
    DeferredLog log;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.loaded) return Ok();  // nothing was read, so nothing changed
    Sync(state, file, log);
    // If the folder changed, Sync has just dropped the old values and cleared dirty, so they do
    // not reach the new folder.
    if (!state.dirty) return Ok();

    if (state.unreadable) {
        fs::path aside = file;
        // += appends to the file name itself, giving prefs.json.corrupt beside the original; /=
        // would name a child of it.
        aside += ".corrupt";
        if (Status copied = WriteFileAtomically(aside, *state.unreadable); !copied)
            log.Add(LogType::Warning,
                    fmt::format("Preferences: could not keep a copy of the corrupt file: {}", copied.error()));
    }
    Status written = WriteFileAtomically(file, Serialize(state.values));
    // dirty and unreadable stay set, so a later Save repeats both the copy and the write.
    if (!written) {
        log.Add(LogType::Error, fmt::format("Preferences: could not save: {}", written.error()));
        return written;
    }
    state.dirty = false;
    // Keeping the bytes would repeat the copy at each later save with changes.
    state.unreadable.reset();
    return Ok();
}

// Clearing loaded makes the next Sync read the file and skip its warning about dropped changes. A
// Save called straight afterwards returns at once.
void Preferences::ReloadForTests() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.file.clear();
    state.values.clear();
    state.dirty = false;
    state.unreadable.reset();
}

}  // namespace engine
