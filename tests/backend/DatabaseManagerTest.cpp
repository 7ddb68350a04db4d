// The local database: the seven tables made once and kept across starts, every operation's main path and
// its edge cases, values with quotes and SQL text kept literally, the shared instance across scene loads,
// and a database file that cannot be opened or set up (one log line, the app goes on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/DatabaseManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogItem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/store/SqliteDatabase.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// The name includes a subfolder that a fresh data folder does not have, so a first start has to
// make the folder as well as the file.
constexpr const char* kDatabaseName = "local/bookkeeping.db";

// A set, so comparing it with TableNames() ignores creation order but catches a missing or an
// additional table.
const std::set<std::string> kTables = {"NotificationsSeenData",     "ImageLoadData",  "ManageDownloadsData",
                                       "ManageDownloadsDataStatus", "BundleLoadData", "ManageDownloadsChunksData",
                                       "DenUnlockingMechanismData"};

// Fills itemsIds and items in step, one entry each per episode, so code that reads either list
// sees the same ids in the same order.
std::shared_ptr<QX::CatalogBundle> Bundle(std::string id, std::string className,
                                          std::vector<std::string> episodeIds = {}) {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = std::move(id);
    bundle->className = std::move(className);
    for (std::string& episodeId : episodeIds) {
        auto item = std::make_shared<QX::CatalogItem>();
        // The id is copied into the item first, because the next statement moves the string away.
        item->itemId = episodeId;
        bundle->itemsIds.push_back(std::move(episodeId));
        bundle->items.push_back(std::move(item));
    }
    return bundle;
}

// The listed ids; a failed listing fails the test and reads as no ids.
std::vector<std::string> Ids(const Result<std::vector<std::string>>& listed) {
    EXPECT_TRUE(listed.ok()) << listed.error();
    return listed.value_or(std::vector<std::string>{});
}

// The loading scene's database object (connection component and manager) over a database file in a fresh
// data folder. Start() loads the scene and runs its first frame, as the app does.
class DatabaseManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        // The database name is relative to this folder, so the path must be set before a scene
        // with a connection component is loaded.
        Application::SetPersistentDataPath(temp_.path());
        StartClock();
    }

    std::filesystem::path DatabasePath() const { return temp_.path() / kDatabaseName; }

    // Registers a shipped scene holding one database object.
    static void RegisterDatabaseScene(const std::string& name, int buildIndex) {
        // The scene is described here but built later, when LoadScene runs the build function.
        // That is why the lambda captures the name by value: the caller's string may be gone by
        // then.
        SceneSource source;
        source.name = name;
        source.buildIndex = buildIndex;
        source.build = [name](Scene scene) -> Status {
            // The object is named after its scene, for example "HomeDatabase", so a test can look
            // up one scene's copy.
            GameObject* object = GameObject::CreateInScene(name + "Database", scene);
            // The file name is set before the manager is added, so the manager joins a connection
            // that already knows its file.
            object->AddComponent<SqliteConnectionComponent>()->databaseFileName = kDatabaseName;
            object->AddComponent<DatabaseManager>();
            return {};
        };
        SceneManager::RegisterScene(source);
    }

    // Registering belongs to the start, so a test can call Quit() and then Start() again to play a
    // second run of the app on the same file.
    static void Start() {
        RegisterDatabaseScene("Loading", 0);
        SceneManager::LoadScene("Loading");
        Frames(1);
    }

    // The app ends: every object (and so the connection) goes; the file stays.
    static void Quit() { Runtime::Get().Reset(); }

    // Dereferences the manager's connection, so it may be used only while a database object is
    // alive: not before Start() and not after Quit().
    static SqliteDatabase& Db() { return DatabaseManager::connection()->Database(); }

    static std::set<std::string> TableNames() {
        std::set<std::string> names;
        // sqlite_master also lists indexes, triggers and views, so the type filter matters. The
        // name filter drops the tables that SQLite keeps for itself.
        auto rows = Db().Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        EXPECT_TRUE(rows.ok()) << rows.error();
        if (rows)
            for (const SqlRow& row : *rows) names.insert(row.GetText("name"));
        return names;
    }

    // SQLite cannot bind a table name as a parameter, so it is joined into the text; the callers
    // pass fixed names. An error or a missing row gives -1, which no expected count can equal.
    static std::int64_t Count(const std::string& table) {
        auto row = Db().QueryFirst("SELECT COUNT(*) AS n FROM " + table);
        EXPECT_TRUE(row.ok()) << row.error();
        return row && *row ? (*row)->GetInt64("n") : -1;
    }

    testsupport::TempFolder temp_{"database-manager"};
};

TEST_F(DatabaseManagerTest, FirstStartMakesTheTablesAndALaterStartKeepsTheirRows) {
    // Makes sure the tables found later come from this start and not from a file that was already
    // there.
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
    // The capture stays open across both starts, so the last check also covers errors from setting
    // up tables that already exist.
    Debug::ScopedCapture log;
    Start();
    ASSERT_NE(DatabaseManager::sharedInstance(), nullptr);
    ASSERT_NE(DatabaseManager::connection(), nullptr);
    EXPECT_EQ(TableNames(), kTables);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
    EXPECT_FALSE(Db().InTransaction()) << "the set-up transaction is committed";

    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("news-1"));
    ASSERT_TRUE(DatabaseManager::SetBundleLoadData("scene_forest", 3));
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData("mum@example.com", 0, "book-1"));
    // Only the file survives this. Whatever the second start reads must have been committed to
    // disk by the first.
    Quit();
    EXPECT_EQ(DatabaseManager::sharedInstance(), nullptr) << "a destroyed shared instance reads as absent";
    EXPECT_EQ(DatabaseManager::connection(), nullptr);

    Start();
    EXPECT_EQ(TableNames(), kTables);
    // Throughout these tests the fallback of value_or is a value the check rejects, such as false
    // here or -9 for versions. A failed read therefore cannot pass for the right answer.
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("news-1").value_or(false));
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 3);
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("mum@example.com", 0)),
              std::vector<std::string>{"book-1"});
    // One row means the second start neither emptied the table nor wrote the data again.
    EXPECT_EQ(Count("NotificationsSeenData"), 1);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

TEST_F(DatabaseManagerTest, TableSetUpIsAllOrNothing) {
    // An index already holding the last table's name makes its CREATE fail after five tables were made.
    {
        // The block closes this connection before the app opens the same file, so the two do not
        // compete for it.
        SqliteDatabase earlier;
        ASSERT_TRUE(earlier.Open(DatabasePath()));
        ASSERT_TRUE(earlier.Execute("CREATE TABLE Other (x integer)"));
        // SQLite keeps tables and indexes in one namespace, so a table cannot be created under a
        // name that an index already has.
        ASSERT_TRUE(earlier.Execute("CREATE INDEX ManageDownloadsChunksData ON Other (x)"));
    }
    Debug::ScopedCapture log;
    Start();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_EQ(log.CountContaining(LogType::Error, "DatabaseManager: could not create the tables"), 1u) << log.Text();
    // SQLite can roll back CREATE TABLE like any other change, so one failed table undoes the
    // earlier ones. Only the table made by the test itself remains.
    EXPECT_EQ(TableNames(), std::set<std::string>{"Other"}) << "none of the five earlier tables is left behind";
    EXPECT_FALSE(Db().InTransaction());
    // The app goes on; the operations answer with errors, not crashes.
    EXPECT_FALSE(DatabaseManager::SetNotificationSeen("news-1"));
    EXPECT_FALSE(DatabaseManager::GetImageLoadData("cover").ok());
    Frames(3);
}

TEST_F(DatabaseManagerTest, AFileThatIsNotADatabaseGivesOneLogLineAndIsLeftAlone) {
    // An output stream does not create missing folders, so the subfolder has to exist before the
    // file is written.
    std::filesystem::create_directories(DatabasePath().parent_path());
    // An SQLite file begins with a fixed header text; a run of one letter does not, so SQLite
    // refuses to treat it as a database.
    const std::string garbage(4096, 'z');
    { std::ofstream(DatabasePath(), std::ios::binary) << garbage; }

    Debug::ScopedCapture log;
    Start();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    // The manager itself still comes up, so callers get an error from each operation and not a
    // missing instance.
    ASSERT_NE(DatabaseManager::sharedInstance(), nullptr);

    EXPECT_FALSE(DatabaseManager::SetNotificationSeen("news-1"));
    auto seen = DatabaseManager::IsNotificationSeen("news-1");
    // The error is kept apart from false: false would mean that the notification is known to be
    // unseen.
    EXPECT_FALSE(seen.ok());
    EXPECT_FALSE(DatabaseManager::GetDownloadedCatalogBundle("mum@example.com", 0).ok())
        << "no result list at all, which callers tell apart from an empty one";
    EXPECT_FALSE(DatabaseManager::GetDownloadChunksData("dl-1").ok());
    Frames(3);
    EXPECT_EQ(log.ErrorCount(), 1u) << "errors are values for the caller, the manager logs no more:\n" << log.Text();

    // Compares every byte, so a manager that recreated, emptied or rewrote the unreadable file
    // would be noticed.
    std::ifstream in(DatabasePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(DatabaseManagerTest, WithoutADatabaseObjectOperationsFailAndTransactionBracketsDoNothing) {
    // With no connection the brackets report success and do nothing, while the operations between
    // them report the failure. A caller that brackets its work therefore learns of it from the
    // operation.
    EXPECT_TRUE(DatabaseManager::BeginTransaction());
    EXPECT_TRUE(DatabaseManager::EndTransaction());
    EXPECT_FALSE(DatabaseManager::SetImageLoadData("cover", 1));
    EXPECT_FALSE(DatabaseManager::GetBundleLoadData("scene_forest").ok());
    EXPECT_FALSE(DatabaseManager::DeleteManageDownloadChunksData("dl-1"));
}

TEST_F(DatabaseManagerTest, AnOperationBeforeTheFirstFrameConnectsAndMakesTheTablesOnce) {
    GameObject* object = GameObject::Create("Database");
    // Inactive while the parts are added, so neither component wakes until both exist and the file
    // name is set.
    object->SetActive(false);
    object->AddComponent<SqliteConnectionComponent>()->databaseFileName = kDatabaseName;
    object->AddComponent<DatabaseManager>();
    object->SetActive(true);  // awake, but its first frame has not come

    Debug::ScopedCapture log;
    // No frame has run yet, so this call has to open the connection and create the tables on its
    // own.
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("news-1"));
    EXPECT_EQ(TableNames(), kTables);
    // The manager's first frame comes only now and finds the work already done. Creating the
    // tables again would show as a logged error or a lost row.
    Frames(2);
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("news-1").value_or(false));
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

TEST_F(DatabaseManagerTest, TheFirstInstanceStaysSharedAcrossSceneLoadsAndALaterCopyGoes) {
    Start();
    DatabaseManager* first = DatabaseManager::sharedInstance();
    ASSERT_NE(first, nullptr);
    // A scene load destroys the objects of the scene it replaces; the move to the persistent scene
    // is what keeps the shared instance alive.
    EXPECT_TRUE(first->gameObject()->scene().IsPersistent());
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("cover", 7));

    // The second scene brings its own database object under the name "HomeDatabase", so two
    // managers exist for a moment after loading.
    RegisterDatabaseScene("Home", 1);
    SceneManager::LoadScene("Home");
    Frames(2);
    EXPECT_EQ(DatabaseManager::sharedInstance(), first);
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<DatabaseManager>().size(), 1u) << "the copy destroyed its object";
    // The copy must remove its whole object, connection component included, and not just itself.
    EXPECT_EQ(GameObject::Find("HomeDatabase"), nullptr);
    // The value was written before the scene change, so reading it shows that the first instance's
    // connection still works after the copy has gone.
    EXPECT_EQ(DatabaseManager::GetImageLoadData("cover").value_or(-9), 7);

    // Removing the shared instance must also clear what the static accessors return; otherwise
    // callers would get a dead pointer.
    Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(DatabaseManager::sharedInstance(), nullptr);
    EXPECT_EQ(DatabaseManager::connection(), nullptr);
    EXPECT_FALSE(DatabaseManager::GetImageLoadData("cover").ok());
}

TEST_F(DatabaseManagerTest, NotificationsCountAsSeenOnceMarked) {
    Start();
    // An id without a row is a plain false and not an error, which the true fallback tells apart.
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("never").value_or(true));
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("news-1"));
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("news-1"));
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("news-1").value_or(false));
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("news-2").value_or(true));
    // The id column has no unique key, so marking is a simple insert and a repeat does no harm to
    // the answer.
    EXPECT_EQ(Count("NotificationsSeenData"), 2) << "marking twice adds two rows";

    // Only the first row of an id counts.
    ASSERT_TRUE(Db().Execute("INSERT INTO NotificationsSeenData (id, isSeen) VALUES (?, ?)", "news-3", 0));
    // This adds a second row for "news-3" with the seen mark, but the row with 0 was stored first
    // and decides the answer, so the id still reads as unseen.
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("news-3"));
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("news-3").value_or(true));
}

TEST_F(DatabaseManagerTest, MarkingManyInOneTransactionCommitsThemTogether) {
    Start();
    ASSERT_TRUE(DatabaseManager::BeginTransaction());
    // SQLite refuses a BEGIN inside an open transaction. The refusal leaves the first transaction
    // open, and the inserts below still belong to it.
    EXPECT_FALSE(DatabaseManager::BeginTransaction()) << "brackets do not nest";
    for (const char* id : {"a", "b", "c"}) ASSERT_TRUE(DatabaseManager::SetNotificationSeen(id));
    // Rolled back directly on the connection. If each mark had committed by itself, three rows
    // would remain and not 0.
    ASSERT_TRUE(Db().Rollback());
    EXPECT_EQ(Count("NotificationsSeenData"), 0);

    ASSERT_TRUE(DatabaseManager::BeginTransaction());
    for (const char* id : {"a", "b", "c"}) ASSERT_TRUE(DatabaseManager::SetNotificationSeen(id));
    ASSERT_TRUE(DatabaseManager::EndTransaction());
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Count("NotificationsSeenData"), 3);
}

TEST_F(DatabaseManagerTest, ImageVersionsAreReplacedInPlace) {
    Start();
    // An image without a row reads as -1, unlike a bundle, where the answer is 0. Callers must not
    // mix up the two defaults.
    EXPECT_EQ(DatabaseManager::GetImageLoadData("cover").value_or(-9), -1);
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("cover", 1));
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("cover", 2));
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("icon", 5));
    EXPECT_EQ(DatabaseManager::GetImageLoadData("cover").value_or(-9), 2);
    EXPECT_EQ(DatabaseManager::GetImageLoadData("icon").value_or(-9), 5);
    // Two rows after three writes: the second write for "cover" replaced the first one's row, and
    // "icon" added its own.
    EXPECT_EQ(Count("ImageLoadData"), 2);
}

TEST_F(DatabaseManagerTest, BundleVersionsKeepTheFirstUntilDeleted) {
    Start();
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 0);
    ASSERT_TRUE(DatabaseManager::SetBundleLoadData("scene_forest", 3));
    // This call succeeds but changes nothing: a row for the key exists, so version 3 stays and 4
    // is dropped. A new version needs a delete first, or ReplaceBundleLoadData.
    ASSERT_TRUE(DatabaseManager::SetBundleLoadData("scene_forest", 4));
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 3);

    ASSERT_TRUE(DatabaseManager::DeleteBundleData("scene_forest"));
    // Called on its own, the delete runs in a transaction that it opens and must also close. Left
    // open, it would make the next BeginTransaction fail.
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 0);
    ASSERT_TRUE(DatabaseManager::SetBundleLoadData("scene_forest", 4));
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 4);

    // Inside a caller's transaction the delete joins it instead of failing on a second BEGIN.
    ASSERT_TRUE(DatabaseManager::BeginTransaction());
    ASSERT_TRUE(DatabaseManager::DeleteBundleData("scene_forest"));
    // The caller's transaction must still be open here. Had the delete committed it,
    // EndTransaction below would have nothing to end.
    EXPECT_TRUE(Db().InTransaction());
    ASSERT_TRUE(DatabaseManager::EndTransaction());
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 0);
}

TEST_F(DatabaseManagerTest, ReplacingABundleVersionIsOneTransactionThatKeepsTheOldRowOnFailure) {
    Start();
    ASSERT_TRUE(DatabaseManager::SetBundleLoadData("scene_forest", 3));
    // Does the delete and the insert as one step, so the version really becomes 4 here, where a
    // plain set would have kept 3.
    ASSERT_TRUE(DatabaseManager::ReplaceBundleLoadData("scene_forest", 4));
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 4);
    EXPECT_FALSE(Db().InTransaction());
    ASSERT_TRUE(DatabaseManager::ReplaceBundleLoadData("scene_new", 2)) << "a key without a row gets one";
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_new").value_or(-9), 2);

    // An insert that fails after the delete: the delete is rolled back with it.
    ASSERT_TRUE(
        Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON BundleLoadData WHEN NEW.bundleVersion = 99 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger refuses version 99 alone, so the delete succeeds and the insert fails. ABORT
    // undoes just the failing statement and leaves the transaction open, so the manager has to
    // roll back itself to bring the deleted row with version 4 back.
    EXPECT_FALSE(DatabaseManager::ReplaceBundleLoadData("scene_forest", 99));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(DatabaseManager::GetBundleLoadData("scene_forest").value_or(-9), 4) << "the old version is still there";
}

TEST_F(DatabaseManagerTest, TablesKeepTheColumnsAndKeysStoredDatabasesRelyOn) {
    Start();
    struct Column {
        std::string name;
        std::string type;
        bool primaryKey;
        // The defaulted comparison covers name, type and key together, which lets EXPECT_EQ
        // compare whole column lists.
        bool operator==(const Column&) const = default;
    };
    // The columns are listed in declared order and compared in that order, so swapping two of them
    // fails just as renaming one does.
    const std::map<std::string, std::vector<Column>> expected = {
        {"NotificationsSeenData", {{"id", "varchar(255)", false}, {"isSeen", "integer", false}}},
        {"ImageLoadData", {{"id", "varchar(255)", true}, {"imgVersion", "integer", false}}},
        {"ManageDownloadsData",
         {{"playerFabID", "varchar(255)", false},
          {"playerIndex", "integer", false},
          {"itemID", "varchar(255)", false}}},
        {"ManageDownloadsDataStatus",
         {{"playerFabID", "varchar(255)", false},
          {"playerIndex", "integer", false},
          {"itemID", "varchar(255)", true},
          {"downloadStatus", "float", false}}},
        {"BundleLoadData", {{"bundle_id", "varchar(255)", true}, {"bundleVersion", "integer", false}}},
        {"ManageDownloadsChunksData", {{"playerFabID", "varchar(255)", true}, {"itemID", "varchar(255)", false}}},
    };
    for (const auto& [table, columns] : expected) {
        SCOPED_TRACE(table);
        auto rows = Db().Query("SELECT name, type, pk FROM pragma_table_info(?)", table);
        ASSERT_TRUE(rows.ok()) << rows.error();
        std::vector<Column> actual;
        for (const SqlRow& row : *rows) {
            // SQLite reports some declared types in upper case.
            std::string type = row.GetText("type");
            // The unsigned char parameter matters: tolower is undefined for the negative values
            // that a plain char can hold.
            std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
            // pk is 0 for a column outside the primary key and its position within the key
            // otherwise, so any other value than 0 counts as a key column.
            actual.push_back({row.GetText("name"), type, row.GetInt64("pk") != 0});
        }
        EXPECT_EQ(actual, columns);
    }
}

TEST_F(DatabaseManagerTest, DownloadedContentIsListedPerAccountAndProfileEachIdOnce) {
    Start();
    // An account without downloads gives an empty list and not an error; Ids() would fail the test
    // on an error.
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("mum@example.com", 0)), std::vector<std::string>{});
    // "book-2" is recorded twice. The listing below keeps its first place and drops the repeat:
    // book-2, book-1, book-3.
    for (const char* id : {"book-2", "book-1", "book-2", "book-3"})
        ASSERT_TRUE(DatabaseManager::SetManageDownloadData("mum@example.com", 0, id));
    // The same account with another profile, then another account with the same profile: each
    // listing must match on both values.
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData("mum@example.com", 1, "video-9"));
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData("dad@example.com", 0, "book-7"));

    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("mum@example.com", 0)),
              (std::vector<std::string>{"book-2", "book-1", "book-3"}));
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("mum@example.com", 1)),
              std::vector<std::string>{"video-9"});
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("dad@example.com", 0)),
              std::vector<std::string>{"book-7"});
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("dad@example.com", 1)), std::vector<std::string>{});
}

TEST_F(DatabaseManagerTest, DeletingTitlesRemovesTheChildsRowsOnlyAndAudioBooksByEpisode) {
    Start();
    const std::string mum = "mum@example.com";
    for (int child : {0, 1})
        for (const char* id : {"picture-1", "ep-1", "ep-2", "ep-3", "game-1"})
            ASSERT_TRUE(DatabaseManager::SetManageDownloadData(mum, child, id));
    // Same profile index and same title as a row deleted below, but another account, so it has to
    // stay.
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData("dad@example.com", 1, "picture-1"));

    // One title stored under its own id, an empty entry that must be skipped, and an audio book
    // stored by episode.
    const std::vector<std::shared_ptr<QX::CatalogBundle>> ticked = {
        Bundle("picture-1", "Picture"), nullptr, Bundle("audio-1", "Audio", {"ep-1", "ep-2", "ep-3"})};
    Debug::ScopedCapture log;
    ASSERT_TRUE(DatabaseManager::BeginTransaction());
    // The profile index is passed as text here, while the other operations take a number; "1" must
    // match the rows stored with 1.
    ASSERT_TRUE(DatabaseManager::DeleteDownloadedCatalogBundle(mum, "1", ticked));
    ASSERT_TRUE(DatabaseManager::EndTransaction());

    // picture-1 went by its own id and ep-1 to ep-3 through the audio book, which leaves one of
    // the child's five rows.
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle(mum, 1)), std::vector<std::string>{"game-1"});
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle(mum, 0)),
              (std::vector<std::string>{"picture-1", "ep-1", "ep-2", "ep-3", "game-1"}))
        << "another child of the account keeps its titles";
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle("dad@example.com", 1)),
              std::vector<std::string>{"picture-1"});
    // One line per title, not per episode, and none for the null entry: two lines for three list
    // entries.
    ASSERT_EQ(log.Count(LogType::Log), 2u) << log.Text();
    EXPECT_EQ(log.Lines()[0].message, "ITEM ID: picture-1");
    EXPECT_EQ(log.Lines()[1].message, "ITEM ID: audio-1");

    // An audio book's own id is not a recorded row: only its episodes are deleted.
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData(mum, 0, "audio-1"));
    // The bundle names a single episode, so ep-2 goes while ep-1, ep-3 and the row "audio-1" stay.
    ASSERT_TRUE(DatabaseManager::DeleteDownloadedCatalogBundle(mum, "0", {Bundle("audio-1", "Audio", {"ep-2"})}));
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle(mum, 0)),
              (std::vector<std::string>{"picture-1", "ep-1", "ep-3", "game-1", "audio-1"}));

    // A title of no known content type counts as an audio book, so its episodes go as well.
    ASSERT_TRUE(DatabaseManager::DeleteDownloadedCatalogBundle(mum, "0", {Bundle("picture-1", "Podcast", {"ep-3"})}));
    EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle(mum, 0)),
              (std::vector<std::string>{"picture-1", "ep-1", "game-1", "audio-1"}));
}

TEST_F(DatabaseManagerTest, DownloadStatusReadsZeroUnlessARowExists) {
    Start();
    EXPECT_EQ(DatabaseManager::GetDownloadStatusData("mum@example.com", 0, "video-1").value_or(-1.0f), 0.0f);
    // The row is written with plain SQL, so the test covers reading alone. 0.25 has an exact
    // binary form, so the comparison needs no tolerance.
    ASSERT_TRUE(Db().Execute(
        "INSERT INTO ManageDownloadsDataStatus (playerFabID, playerIndex, itemID, downloadStatus) VALUES (?, ?, ?, ?)",
        "mum@example.com", 0, "video-1", 0.25f));
    EXPECT_EQ(DatabaseManager::GetDownloadStatusData("mum@example.com", 0, "video-1").value_or(-1.0f), 0.25f);
    // The status belongs to one profile: profile 1 has no row for the same title and reads as
    // zero.
    EXPECT_EQ(DatabaseManager::GetDownloadStatusData("mum@example.com", 1, "video-1").value_or(-1.0f), 0.0f);
}

TEST_F(DatabaseManagerTest, ChunkStateIsSavedReplacedAndDeleted) {
    Start();
    // The result has two layers: an error, or an optional that is empty when there is no row. With
    // "x" as the fallback an error fails the check, so this proves a successful read that found
    // nothing.
    EXPECT_EQ(DatabaseManager::GetDownloadChunksData("dl-1").value_or("x"), std::nullopt);
    ASSERT_TRUE(DatabaseManager::SetManageDownloadChunksData("dl-1", R"({"parts":[1]})"));
    ASSERT_TRUE(DatabaseManager::SetManageDownloadChunksData("dl-1", R"({"parts":[1,2]})"));
    EXPECT_EQ(DatabaseManager::GetDownloadChunksData("dl-1").value_or(std::nullopt),
              std::optional<std::string>(R"({"parts":[1,2]})"));
    // The key allows one row per id, so the second save replaced the first and did not add to it.
    EXPECT_EQ(Count("ManageDownloadsChunksData"), 1);

    Debug::ScopedCapture log;
    ASSERT_TRUE(DatabaseManager::DeleteManageDownloadChunksData("dl-1"));
    EXPECT_EQ(log.CountContaining(LogType::Log, "Chunk data of item => dl-1 Deleted"), 1u) << log.Text();
    EXPECT_EQ(DatabaseManager::GetDownloadChunksData("dl-1").value_or("x"), std::nullopt);
}

// Values reach SQLite only as bound parameters: quotes, comment markers, placeholders and whole
// statements come back as they went in, and nothing else in the database changes.
TEST_F(DatabaseManagerTest, QuotesAndSqlTextAreStoredLiterally) {
    Start();
    // The samples try to end the string early, start a second statement, widen a condition, look
    // like placeholders, and use text outside ASCII.
    const std::vector<std::string> values = {
        "it's", R"(say "hi")", "x'); DROP TABLE ImageLoadData; --", "' OR '1'='1", "? ?1 :name %s", "ذهب الولد 🐻",
    };
    Debug::ScopedCapture quiet;  // the deletes log every id
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(DatabaseManager::SetNotificationSeen(value));
        EXPECT_TRUE(DatabaseManager::IsNotificationSeen(value).value_or(false));
        ASSERT_TRUE(DatabaseManager::SetImageLoadData(value, 11));
        EXPECT_EQ(DatabaseManager::GetImageLoadData(value).value_or(-9), 11);
        ASSERT_TRUE(DatabaseManager::SetBundleLoadData(value, 12));
        EXPECT_EQ(DatabaseManager::GetBundleLoadData(value).value_or(-9), 12);
        ASSERT_TRUE(DatabaseManager::SetManageDownloadData(value, 0, value));
        // The value serves as both account and title, so it must come through unchanged as a
        // condition and as stored data.
        EXPECT_EQ(Ids(DatabaseManager::GetDownloadedCatalogBundle(value, 0)), std::vector<std::string>{value});
        ASSERT_TRUE(DatabaseManager::SetManageDownloadChunksData(value, value));
        EXPECT_EQ(DatabaseManager::GetDownloadChunksData(value).value_or(std::nullopt),
                  std::optional<std::string>(value));
    }
    // If the DROP TABLE text had run as a statement, ImageLoadData would be missing from this set.
    EXPECT_EQ(TableNames(), kTables);
    // If the OR text had become part of a query or a stored condition, an id that was never marked
    // could read as seen.
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("anything").value_or(true));
    // One row per sample: no two of them were merged and none was lost.
    EXPECT_EQ(Count("ImageLoadData"), static_cast<std::int64_t>(values.size()));

    for (const std::string& value : values) {
        ASSERT_TRUE(DatabaseManager::DeleteBundleData(value));
        // A "Picture" title is deleted by its own id, so the value itself has to match the stored
        // row.
        ASSERT_TRUE(DatabaseManager::DeleteDownloadedCatalogBundle(value, "0", {Bundle(value, "Picture")}));
        ASSERT_TRUE(DatabaseManager::DeleteManageDownloadChunksData(value));
    }
    // Zero rows show that each delete found its own row by the literal value. A sample altered on
    // the way in or out would leave its row behind.
    EXPECT_EQ(Count("BundleLoadData"), 0);
    EXPECT_EQ(Count("ManageDownloadsData"), 0);
    EXPECT_EQ(Count("ManageDownloadsChunksData"), 0);
}

}  // namespace
