#pragma once
// SqliteConnectionComponent: a component placed in a scene that opens the SQLite database file the
// scene names, for the app's database manager to use.
//
//     { "type": "SqliteConnectionComponent", "databaseFileName": "stories/library.db" }
//
// - databaseFileName is relative to Application::PersistentDataPath(). An absolute path or one with a
//   ".." part is refused with one error line and nothing is opened, so a scene can never reach outside
//   the data folder.
// - Opens on Awake (folders are created; see SqliteDatabase::Open for WAL mode and the rest) and closes
//   on OnDestroy. With no name set at Awake (a component added from code, which AddComponent wakes
//   before any field can be set) nothing is opened or logged: set databaseFileName, then call Open(). A file that cannot be opened (not a database, unreadable) logs one error line and
//   stays untouched; the component then reports IsOpen() == false and Database() is a closed database
//   whose calls return errors.
// - Errors of later calls are values returned by Database(); the component logs only what it does
//   itself (opening).
// - No per-frame work. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Result.h"
#include "platform/store/SqliteDatabase.h"

namespace engine {

class SqliteConnectionComponent : public ScriptBehaviour {
public:
    // Relative to the persistent data folder; set by the scene.
    std::string databaseFileName;

    SqliteConnectionComponent();

    void Fields(FieldVisitor& visitor) override;

    SqliteDatabase& Database() { return database_; }
    bool IsOpen() const { return database_.IsOpen(); }
    // The file opened last; empty before the first successful open.
    const std::filesystem::path& DatabasePath() const { return databasePath_; }

    // Opens databaseFileName now, closing what was open; logs and returns the error on failure (an empty
    // name is an error here).
    Status Open();
    void Close();

    // The database file for a scene-given name: <persistent data>/<fileName>, or an error for an empty,
    // absolute or ".." name.
    static Result<std::filesystem::path> ResolvePath(std::string_view fileName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SqliteDatabase database_;
    std::filesystem::path databasePath_;
};

}  // namespace engine
