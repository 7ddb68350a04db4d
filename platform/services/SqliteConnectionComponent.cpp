/*
 * Ties one database connection to the life of a component. Awake hands a scene-given name to Open,
 * which resolves it under the data folder before touching the database, and OnDestroy closes the
 * connection.
 */
#include "platform/services/SqliteConnectionComponent.h"

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"

namespace engine {

SqliteConnectionComponent::SqliteConnectionComponent() { OptOutOfFrameCalls(); }

void SqliteConnectionComponent::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("databaseFileName", databaseFileName);
}

Result<std::filesystem::path> SqliteConnectionComponent::ResolvePath(std::string_view fileName) {
    const std::filesystem::path name(fileName);
    if (name.empty()) return Error("no database file name is set");
    if (name.has_root_path())
        return Error(fmt::format("'{}' is an absolute path; the name must be relative to the data folder", fileName));
    // Parts are compared whole, so "a/../b.db" is refused although it would stay inside, while
    // "notes..db" passes.
    for (const auto& part : name)
        if (part == "..") return Error(fmt::format("'{}' leaves the data folder ('..' is not allowed)", fileName));
    return Application::PersistentDataPath() / name;
}

Status SqliteConnectionComponent::Open() {
    // Closing comes before the name is checked, so a refused name also ends the earlier
    // connection.
    Close();
    auto path = ResolvePath(databaseFileName);
    if (!path) {
        Debug::LogError(
            fmt::format("SqliteConnectionComponent on '{}': refusing the database file: {}", name(), path.error()));
        return Error(path.error());
    }
    Status opened = database_.Open(*path);
    if (!opened) {
        Debug::LogError(fmt::format("SqliteConnectionComponent on '{}': {}", name(), opened.error()));
        return opened;
    }
    // Set only on success: after a failed reopen this still names the earlier file, so IsOpen() is
    // what tells the state.
    databasePath_ = *path;
    return Ok();
}

void SqliteConnectionComponent::Close() { database_.Close(); }

void SqliteConnectionComponent::Awake() {
    // Added from code (AddComponent wakes it before any field is set): the caller sets the name and
    // calls Open itself.
    if (databaseFileName.empty()) return;
    // The status can be dropped because Open has already logged any failure.
    Open();
}

void SqliteConnectionComponent::OnDestroy() { Close(); }

}  // namespace engine
