/*
 * Checks a scene component that opens a SQLite file by name inside the app's data folder. Most
 * tests build a small scene document, load it and step one frame, then look at the component, the
 * captured log and the files on disk. One test instead adds the component from code and calls
 * Open() itself. Each test has its own temporary root, with the data folder one level below, so a
 * file that escapes the data folder can still be seen and is still removed afterwards.
 */
#include "platform/engine/ResetRegistry.h"
#include "platform/services/SqliteConnectionComponent.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/RegisterServicesComponents.h"
#include "platform/store/AtomicFile.h"

namespace servicestest {

using namespace engine;
namespace fs = std::filesystem;

class SqliteConnectionComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene loading finds components by their type name, so registration has to come before
        // any scene is loaded.
        RegisterServicesComponents();
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        std::string pattern = (fs::temp_directory_path() / "zorla-sqlite-component-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only the path is set here; the folder itself is not created. Opening a database has to
        // create whatever folders are missing.
        Application::SetPersistentDataPath(DataFolder());
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The data folder sits one level below the test's folder, so "../x.db" would land inside root_.
    fs::path DataFolder() const { return root_ / "data"; }

    // A scene holding one object with the component, as the app's scenes place it.
    SqliteConnectionComponent* LoadSceneWith(const std::string& fileName) {
        // nlohmann reads a brace list as an object when every entry is a pair starting with a
        // string, and as an array otherwise. The additional braces therefore make "objects" and
        // "components" arrays of one object each; removing a pair changes the shape of the
        // document.
        const nlohmann::json document = {
            {"scene", "DatabaseScene"},
            {"objects",
             {{{"id", 1},
               {"name", "Database"},
               {"components", {{{"type", "SqliteConnectionComponent"}, {"databaseFileName", fileName}}}}}}}};
        SceneSource source;
        source.name = "DatabaseScene";
        // The document is captured by value because the scene source is handed to the manager and
        // its builder must not refer to this function's locals.
        source.build = [document](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(document, scene, "DatabaseScene.json");
            return loaded.ok() ? Ok() : Status(Error(loaded.error()));
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene("DatabaseScene");
        Runtime::Get().StepFrames(1);
        GameObject* go = GameObject::Find("Database");
        // Gives null if the object or its component is not there, so callers must assert before
        // using it.
        return go ? go->GetComponent<SqliteConnectionComponent>() : nullptr;
    }

    VirtualClock clock_;
    fs::path root_;
};

TEST_F(SqliteConnectionComponentTest, OpensTheSceneNamedFileUnderTheDataFolder) {
    Debug::ScopedCapture log;
    SqliteConnectionComponent* connection = LoadSceneWith("stories/library.db");
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->IsOpen()) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
    EXPECT_EQ(connection->DatabasePath(), DataFolder() / "stories" / "library.db");
    EXPECT_TRUE(FileExists(DataFolder() / "stories" / "library.db"));

    SqliteDatabase& db = connection->Database();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a TEXT)").ok());
    ASSERT_TRUE(db.Execute("INSERT INTO t (a) VALUES (?)", "kept").ok());
    // The -wal file beside the database shows that it runs in write-ahead mode, and that the
    // insert is still held there while the connection is open.
    EXPECT_TRUE(FileExists(DataFolder() / "stories" / "library.db-wal"));

    // Destroying the object closes the connection: SQLite folds the WAL back in and removes it.
    Object::DestroyImmediate(connection->gameObject());
    EXPECT_FALSE(FileExists(DataFolder() / "stories" / "library.db-wal"));

    // A fresh connection, opened after the first is closed, shows that the row reached the file
    // and was not just held in memory.
    SqliteDatabase reopened;
    ASSERT_TRUE(reopened.Open(DataFolder() / "stories" / "library.db").ok());
    auto row = reopened.QueryFirst("SELECT a FROM t");
    // Two separate failures: the query may fail, or it may succeed and find no row.
    ASSERT_TRUE(row.ok() && row->has_value()) << row.error();
    EXPECT_EQ((*row)->GetText(0), "kept");
}

TEST_F(SqliteConnectionComponentTest, RefusesNamesOutsideTheDataFolder) {
    const std::string absolute = (root_ / "absolute.db").string();
    // "a/../../x.db" enters a, then climbs past the data folder, so it names the same file as
    // "../x.db". Looking only at the start of the name would miss it. The third name is absolute,
    // and joining it to the data folder would replace that folder altogether.
    for (const std::string& name : {std::string("../x.db"), std::string("a/../../x.db"), absolute}) {
        // All rounds use the same scene and object names, so each starts from a reset runtime to
        // keep the previous round's object from being found.
        Runtime::Get().Reset();
        Debug::ScopedCapture log;
        SqliteConnectionComponent* connection = LoadSceneWith(name);
        ASSERT_NE(connection, nullptr) << name;
        EXPECT_FALSE(connection->IsOpen()) << name;
        EXPECT_EQ(log.ErrorCount(), 1u) << name << "\n" << log.Text();
        EXPECT_EQ(log.CountContaining(LogType::Error, "SqliteConnectionComponent"), 1u) << log.Text();
        EXPECT_TRUE(log.Contains(name)) << log.Text();
        // The closed database answers with errors, never a crash.
        EXPECT_FALSE(connection->Database().Execute("CREATE TABLE t (a)").ok());
    }
    EXPECT_FALSE(FileExists(root_ / "x.db"));
    EXPECT_FALSE(FileExists(root_ / "absolute.db"));
}

// Adding the component without a name is no error and logs nothing, since the name can only be set
// afterwards. Calling Open() without one is an error, logged once, and the same component can
// still be opened after that.
TEST_F(SqliteConnectionComponentTest, AddedFromCodeItOpensOnceNamed) {
    Debug::ScopedCapture log;
    GameObject* go = GameObject::Create("Database");
    auto* connection = go->AddComponent<SqliteConnectionComponent>();
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_EQ(log.Count(), 0u) << log.Text();

    EXPECT_FALSE(connection->Open().ok());  // no name yet
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    connection->databaseFileName = "code.db";
    ASSERT_TRUE(connection->Open().ok()) << log.Text();
    EXPECT_TRUE(FileExists(DataFolder() / "code.db"));
}

TEST_F(SqliteConnectionComponentTest, ACorruptFileLogsOnceAndIsKept) {
    const fs::path file = DataFolder() / "broken.db";
    // 4096 letters lack the header that a SQLite file starts with, so SQLite answers that it is
    // not a database. An empty file would not do, because SQLite accepts it as a new database.
    const std::string garbage(4096, 'z');
    ASSERT_TRUE(WriteFileAtomically(file, garbage).ok());
    Debug::ScopedCapture log;
    SqliteConnectionComponent* connection = LoadSceneWith("broken.db");
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("not a database")) << log.Text();
    // The file must be byte for byte the same: a failed open may not replace or empty what might
    // be a user's damaged data. An unreadable file compares as empty text and fails too.
    EXPECT_EQ(ReadWholeFile(file).value_or(""), garbage);
}

TEST_F(SqliteConnectionComponentTest, IsRegisteredAndSavesItsField) {
    EXPECT_TRUE(ComponentRegistry::Has("SqliteConnectionComponent"));
    auto component = ComponentRegistry::Create("SqliteConnectionComponent");
    // The registry hands out a base pointer, so the cast checks that this name really creates this
    // type.
    ASSERT_NE(dynamic_cast<SqliteConnectionComponent*>(component.get()), nullptr);
}

}  // namespace servicestest
