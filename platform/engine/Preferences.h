#pragma once
// Small saved preferences: int, float and string values by key, kept in "prefs.json" in
// Application::PersistentDataPath().
//
// - The file is read on first access. Changes stay in memory until Save(); the main loop calls
//   Save() when the app quits. Save writes atomically, so a crash leaves the old or the new file.
// - Each key holds one type. A Get of another type returns the default (GetInt on a string key
//   gives defaultValue), and a Set replaces the value and its type.
// - Keys and string values are arbitrary bytes (quotes, newlines, NULs, any UTF-8).
// - A file that cannot be read or parsed gets one error line and reads as empty. It is left on
//   disk as it is; only a Save with changes replaces it, after copying it to "prefs.json.corrupt".
// - If the data folder changes (tests, --data-dir set late), the next access reads the file in the
//   new folder; unsaved changes for the old folder are dropped with a warning.
// - Thread-safe. The app uses it from the main thread.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/Result.h"

namespace engine {

class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the values to disk when anything changed since the last load or save. A failure logs
    // one error line, keeps the changes in memory (a later Save retries) and is returned.
    static Status Save();
    static Status Flush() { return Save(); }

    // The file the values live in: <PersistentDataPath>/prefs.json.
    static std::filesystem::path FilePath();

    // Forgets everything in memory, saved or not, so the next access reads the file again: a
    // restart, as far as the preferences can tell.
    static void ReloadForTests();
};

}  // namespace engine
