/*
 * Keeps the app's local records in SQLite, one group of static operations per table. Each
 * operation asks Database() for the connection, which finds the shared instance and, if needed,
 * connects it and creates the tables before the first statement runs. Single-row lookups go
 * through QueryFirstAs, which maps a row onto a record struct by the column names listed in its
 * Fields method; the lookup then turns a missing row into its neutral value. The shared instance
 * and connection are static, while the flag that limits connecting to one attempt belongs to each
 * instance.
 */
#include "backend/DatabaseManager.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include <fmt/format.h>

#include "catalog/BundleType.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/SqliteRowReader.h"

namespace {

// In this order, inside one transaction. CREATE TABLE IF NOT EXISTS leaves the tables and rows of an
// earlier run as they are, so an updated app keeps its bookkeeping.
constexpr std::array<std::string_view, 7> kCreateTables = {
    "CREATE TABLE IF NOT EXISTS NotificationsSeenData (id varchar(255), isSeen integer)",
    "CREATE TABLE IF NOT EXISTS ImageLoadData (id varchar(255) primary key unique, imgVersion integer)",
    "CREATE TABLE IF NOT EXISTS ManageDownloadsData (playerFabID varchar(255), playerIndex integer, itemID "
    "varchar(255))",
    "CREATE TABLE IF NOT EXISTS ManageDownloadsDataStatus (playerFabID varchar(255), playerIndex integer, itemID "
    "varchar(255) primary key unique, downloadStatus float)",
    "CREATE TABLE IF NOT EXISTS BundleLoadData (bundle_id varchar(255) primary key unique, bundleVersion integer)",
    "CREATE TABLE IF NOT EXISTS ManageDownloadsChunksData (playerFabID varchar(255) primary key unique, itemID "
    "varchar(255))",
    // Den reward progress: one row per rule value in progress, per account e-mail and profile index.
    "CREATE TABLE IF NOT EXISTS DenUnlockingMechanismData (dataId integer primary key autoincrement, targetType "
    "string, targetCount integer, targetValue string, rewardType string, rewardId integer, profileIndex integer, "
    "profileEmail string)",
};

// Removes every row that matches, so repeated rows for one item go together.
constexpr std::string_view kDeleteDownload =
    "DELETE FROM ManageDownloadsData WHERE playerFabID = ? AND playerIndex = ? AND itemID = ?";

engine::ErrorMessage NoConnection() {
    return engine::Error(
        "DatabaseManager: there is no database connection (no DatabaseManager with a "
        "SqliteConnectionComponent is loaded)");
}

// The first row of the query mapped onto T, or none.
template <class T>
engine::Result<std::optional<T>> QueryFirstAs(engine::SqliteDatabase& database, std::string_view sql,
                                              const engine::SqlParams& params) {
    // The result has two layers that callers must test in order: a failed statement is an error,
    // while a query that ran but found nothing is a success holding an empty optional. Hence the
    // double dereference once both tests have passed.
    auto row = database.QueryFirst(sql, params);
    if (!row) return engine::Error(row.error());
    if (!*row) return std::optional<T>();
    return std::optional<T>(engine::MapRow<T>(**row));
}

}  // namespace

// --- row records ---

void DatabaseManager::NotificationsSeenData::Fields(engine::FieldVisitor& visitor) {
    // These names must equal the table's column names, since the row is mapped by name. Renaming a
    // column in kCreateTables alone would break the mapping, and a table already on the device
    // would keep its old column anyway.
    visitor.Field("id", id);
    visitor.Field("isSeen", isSeen);
}

void DatabaseManager::ImageLoadData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("imgVersion", imgVersion);
}

void DatabaseManager::BundleLoadData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("bundle_id", bundle_id);
    visitor.Field("bundleVersion", bundleVersion);
}

void DatabaseManager::ManageDownloadsData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("playerFabID", playerFabID);
    visitor.Field("playerIndex", playerIndex);
    visitor.Field("itemID", itemID);
}

void DatabaseManager::ManageDownloadsDataStatus::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("playerFabID", playerFabID);
    visitor.Field("playerIndex", playerIndex);
    visitor.Field("itemID", itemID);
    visitor.Field("downloadStatus", downloadStatus);
}

void DatabaseManager::ManageDownloadsChunksData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("playerFabID", playerFabID);
    visitor.Field("itemID", itemID);
    visitor.Field("playerIndex", playerIndex);
}

// --- life cycle ---

DatabaseManager::DatabaseManager() { OptOutOfFrameCalls(); }

void DatabaseManager::Awake() { engine::KeepFirstInstance(sharedInstance_, this, engine::DuplicateRemoval::Object); }

void DatabaseManager::Start() {
    // Only the shared instance may connect: Connect overwrites the static connection_, so a
    // duplicate reaching this point would replace the shared connection with its own component or
    // with null.
    if (sharedInstance_.Get() == this) Connect();
}

void DatabaseManager::OnDestroy() {
    // A duplicate being destroyed must leave the statics alone, or it would cut off the instance
    // that is still in use.
    if (sharedInstance_.Get() != this) return;
    sharedInstance_.Reset();
    // The connection component goes with this object; nothing may keep using it.
    connection_.Reset();
}

void DatabaseManager::Connect() {
    // Early operations may have connected already; a missing component is reported once, not per call.
    if (connectAttempted_) return;
    // Set before the outcome is known, so a failed attempt counts as well and this instance does
    // not try again.
    connectAttempted_ = true;
    auto* own = GetComponent<engine::SqliteConnectionComponent>();
    // Must be stored before CheckToCreateTables runs, because that method reaches the database
    // through connection_. With the reference still empty, Database() would call Connect again,
    // which returns at once on the flag, and table creation would end with the no-connection
    // error.
    connection_ = engine::Ref<engine::SqliteConnectionComponent>(own);
    if (!own) {
        engine::Debug::LogError(fmt::format(
            "DatabaseManager on '{}': no SqliteConnectionComponent on the same object; the local database is off",
            gameObject()->name()));
        return;
    }
    // A file that could not be opened has been logged by the connection component already.
    if (!own->IsOpen()) return;
    // A failure here is only logged and connection_ stays set, so later operations still run their
    // statements and return their own errors.
    if (engine::Status created = CheckToCreateTables(); !created)
        engine::Debug::LogError(fmt::format("DatabaseManager: could not create the tables: {}", created.error()));
}

DatabaseManager* DatabaseManager::EnsureSharedInstance() {
    if (DatabaseManager* shared = sharedInstance_.Get()) return shared;
    const std::vector<DatabaseManager*> found = engine::Runtime::Get().FindObjectsOfType<DatabaseManager>();
    // Nothing is stored when the search fails, so the next operation searches again and can pick
    // up an instance loaded in the meantime.
    if (found.empty()) return nullptr;
    sharedInstance_ = engine::Ref<DatabaseManager>(found.front());
    return found.front();
}

engine::SqliteDatabase* DatabaseManager::SharedDatabase() { return Database(); }

engine::SqliteDatabase* DatabaseManager::Database() {
    DatabaseManager* shared = EnsureSharedInstance();
    if (!shared) return nullptr;
    // Calling this on each operation is cheap after a failed attempt: Connect returns at once,
    // connection_ stays empty and the caller gets nullptr.
    if (!connection_.Get()) shared->Connect();
    engine::SqliteConnectionComponent* connected = connection_.Get();
    return connected ? &connected->Database() : nullptr;
}

// --- set-up and transactions ---

engine::Status DatabaseManager::CheckToCreateTables() {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // SQLite does not nest transactions, so if the caller already has one open this returns the
    // error before any table is touched, and the caller's transaction is left as it was.
    if (engine::Status begun = BeginTransaction(); !begun) return begun;
    for (std::string_view statement : kCreateTables) {
        if (engine::Status made = database->Execute(statement); !made) {
            // All or none: a half-made schema would be kept by every later start.
            if (database->InTransaction()) database->Rollback();
            return made;
        }
    }
    return EndTransaction();
}

engine::Status DatabaseManager::BeginTransaction() {
    // If this is the first operation of the run, Database() connects and creates the tables in a
    // transaction of their own, which ends before the caller's begins. Fetching the database first
    // therefore keeps the two apart.
    engine::SqliteDatabase* database = Database();
    if (!database) return engine::Ok();
    return database->Begin();
}

engine::Status DatabaseManager::EndTransaction() {
    engine::SqliteDatabase* database = Database();
    // Success without a connection lets callers bracket their work unconditionally; the operations
    // in between report the missing connection themselves.
    if (!database) return engine::Ok();
    return database->Commit();
}

// --- notifications ---

engine::Status DatabaseManager::SetNotificationSeen(std::string_view id) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    return database->Execute("INSERT INTO NotificationsSeenData (id, isSeen) VALUES (?, ?)", id, 1);
}

engine::Result<bool> DatabaseManager::IsNotificationSeen(std::string_view id) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // The id column is not unique, so several rows may match. SetNotificationSeen writes only the
    // value 1, so one row is enough whichever comes first.
    auto row = QueryFirstAs<NotificationsSeenData>(*database,
                                                   "SELECT * FROM NotificationsSeenData WHERE id = ? LIMIT 1", {id});
    if (!row) return engine::Error(row.error());
    return row->has_value() && (*row)->isSeen == 1;
}

// --- image versions ---

engine::Status DatabaseManager::SetImageLoadData(std::string_view id, int version) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // REPLACE relies on id being the primary key: storing version 3 and then 5 for one image
    // leaves a single row with 5.
    return database->Execute("INSERT OR REPLACE INTO ImageLoadData (id, imgVersion) VALUES (?, ?)", id, version);
}

engine::Result<int> DatabaseManager::GetImageLoadData(std::string_view id) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    auto row = QueryFirstAs<ImageLoadData>(*database, "SELECT * FROM ImageLoadData WHERE id = ? LIMIT 1", {id});
    if (!row) return engine::Error(row.error());
    // Returning -1 keeps an image with no row distinct from one stored with version 0.
    return row->has_value() ? (*row)->imgVersion : -1;
}

// --- content scene bundle versions ---

engine::Status DatabaseManager::SetBundleLoadData(std::string_view sceneKey, int version) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // An ignored insert still succeeds: with version 3 stored, a call with 4 returns success and 3
    // remains. Use ReplaceBundleLoadData to change a version.
    return database->Execute("INSERT OR IGNORE INTO BundleLoadData (bundle_id, bundleVersion) VALUES (?, ?)", sceneKey,
                             version);
}

engine::Result<int> DatabaseManager::GetBundleLoadData(std::string_view sceneKey) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    auto row = QueryFirstAs<BundleLoadData>(*database, "SELECT * FROM BundleLoadData WHERE bundle_id = ? ", {sceneKey});
    if (!row) return engine::Error(row.error());
    // A missing row and a stored version 0 look the same to the caller, unlike in
    // GetImageLoadData.
    return row->has_value() ? (*row)->bundleVersion : 0;
}

engine::Status DatabaseManager::DeleteBundleData(std::string_view sceneKey) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    constexpr std::string_view kDelete = "DELETE FROM BundleLoadData WHERE bundle_id = ? ";
    // Inside a caller's transaction a second BEGIN would fail; the delete then belongs to that one.
    if (database->InTransaction()) return database->Execute(kDelete, sceneKey);
    engine::SqliteDatabase::Transaction transaction(*database);
    // Checks that the transaction really began; without this the delete could run outside it.
    if (!transaction.ok()) return transaction.status();
    if (engine::Status deleted = database->Execute(kDelete, sceneKey); !deleted) return deleted;
    return transaction.Commit();
}

engine::Status DatabaseManager::ReplaceBundleLoadData(std::string_view sceneKey, int version) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    constexpr std::string_view kDelete = "DELETE FROM BundleLoadData WHERE bundle_id = ? ";
    constexpr std::string_view kInsert =
        "INSERT OR IGNORE INTO BundleLoadData (bundle_id, bundleVersion) VALUES (?, ?)";
    if (database->InTransaction()) {
        // No rollback happens on this path, since the transaction belongs to the caller. If the
        // insert fails after the delete, the caller has to roll back; committing instead would
        // leave the key without a row.
        if (engine::Status deleted = database->Execute(kDelete, sceneKey); !deleted) return deleted;
        return database->Execute(kInsert, sceneKey, version);
    }
    // Rolled back unless committed: a failed insert leaves the old row in place.
    engine::SqliteDatabase::Transaction transaction(*database);
    if (!transaction.ok()) return transaction.status();
    // The delete has to come first because the insert ignores an existing key. With version 3
    // stored, inserting 4 first would change nothing, and the delete would then remove the only
    // row.
    if (engine::Status deleted = database->Execute(kDelete, sceneKey); !deleted) return deleted;
    if (engine::Status stored = database->Execute(kInsert, sceneKey, version); !stored) return stored;
    return transaction.Commit();
}

// --- content downloaded per account and child profile ---

engine::Status DatabaseManager::SetManageDownloadData(std::string_view email, int playerIndex,
                                                      std::string_view itemId) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    return database->Execute("INSERT INTO ManageDownloadsData (playerFabID, playerIndex, itemID) VALUES (?, ?, ?)",
                             email, playerIndex, itemId);
}

engine::Result<std::vector<std::string>> DatabaseManager::GetDownloadedCatalogBundle(std::string_view email,
                                                                                     int playerIndex) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    auto rows = database->QueryAs<ManageDownloadsData>(
        "SELECT * FROM ManageDownloadsData WHERE playerFabID = ? AND playerIndex = ?", email, playerIndex);
    if (!rows) return engine::Error(rows.error());
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    // The set takes a copy of the id before the row's string is moved into the list, so the order
    // inside the condition matters. Rows A, B, A give A, B.
    for (ManageDownloadsData& row : *rows)
        if (seen.insert(row.itemID).second) ids.push_back(std::move(row.itemID));
    return ids;
}

engine::Status DatabaseManager::DeleteDownloadedCatalogBundle(
    std::string_view email, std::string_view playerIndex,
    const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    for (const std::shared_ptr<QX::CatalogBundle>& bundle : bundles) {
        if (!bundle) continue;
        engine::Debug::Log("ITEM ID: " + bundle->itemId);
        if (bundle->ClassType() != BundleType::Audio) {
            // playerIndex arrives as text while the column is declared integer; SQLite applies the
            // column's numeric affinity to the comparison, so "2" matches a stored 2.
            if (engine::Status deleted = database->Execute(kDeleteDownload, email, playerIndex, bundle->itemId);
                !deleted)
                return deleted;
            continue;
        }
        // An audio book is recorded per episode.
        for (const std::shared_ptr<QX::CatalogItem>& episode : bundle->items) {
            if (!episode) continue;
            // In SQLite a DELETE that matches no row is not an error, so episodes this profile
            // never downloaded do not stop the loop.
            if (engine::Status deleted = database->Execute(kDeleteDownload, email, playerIndex, episode->itemId);
                !deleted)
                return deleted;
        }
    }
    return engine::Ok();
}

engine::Result<float> DatabaseManager::GetDownloadStatusData(std::string_view email, int playerIndex,
                                                             std::string_view itemId) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // itemID alone is the table's primary key, so at most one row can match and no LIMIT is
    // needed.
    auto row = QueryFirstAs<ManageDownloadsDataStatus>(
        *database, "SELECT * FROM ManageDownloadsDataStatus WHERE playerFabID = ? AND playerIndex = ? AND itemID = ? ",
        {email, playerIndex, itemId});
    if (!row) return engine::Error(row.error());
    return row->has_value() ? (*row)->downloadStatus : 0.0f;
}

// --- saved state of chunked downloads ---

engine::Status DatabaseManager::SetManageDownloadChunksData(std::string_view downloadId, std::string_view packageJson) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // The download id is the primary key, so each save overwrites the previous state and one row
    // per download remains.
    return database->Execute("INSERT OR REPLACE INTO ManageDownloadsChunksData (playerFabID, itemID) VALUES (?, ?)",
                             downloadId, packageJson);
}

engine::Result<std::optional<std::string>> DatabaseManager::GetDownloadChunksData(std::string_view downloadId) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    auto row = QueryFirstAs<ManageDownloadsChunksData>(
        *database, "SELECT * FROM ManageDownloadsChunksData WHERE playerFabID = ?", {downloadId});
    if (!row) return engine::Error(row.error());
    // No row gives an empty optional, whereas a row holding empty text gives a present, empty
    // string; callers can tell the two apart.
    if (!row->has_value()) return std::optional<std::string>();
    return std::optional<std::string>(std::move((*row)->itemID));
}

engine::Status DatabaseManager::DeleteManageDownloadChunksData(std::string_view downloadId) {
    engine::SqliteDatabase* database = Database();
    if (!database) return NoConnection();
    // Written before the statement runs, so a failed delete shows only in the returned status.
    engine::Debug::Log(fmt::format("Chunk data of item => {} Deleted", downloadId));
    return database->Execute("DELETE FROM ManageDownloadsChunksData WHERE playerFabID =?", downloadId);
}
