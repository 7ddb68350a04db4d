#pragma once
// DatabaseManager: the app's local bookkeeping in SQLite: in-app notifications already shown, content each
// child profile of an account has downloaded, the version of every content scene bundle and cached image on
// the device, the saved state of chunked downloads and the den reward progress (DenUnlockingMechanismData,
// read and written by the den reward rules through SharedDatabase).
//
// What a caller must know:
// - A component of the loading scene, beside the engine::SqliteConnectionComponent that opens the database
//   file (name and place are that component's scene setting). The first DatabaseManager to wake becomes the
//   shared instance and keeps its object across scene loads; a later copy destroys its own object.
// - At its first frame it takes the connection component of its object and creates the seven tables in one
//   transaction (CREATE TABLE IF NOT EXISTS: rows of an earlier run are kept). A failure there rolls the
//   whole set back and logs one error line. An operation called before that first frame connects the same
//   way, at once.
// - Every operation is static, runs one statement (or a short series) with positional parameters (values
//   never become SQL text) and commits on its own unless the caller opened a transaction. Each first looks
//   the shared instance up among the active objects when none is stored.
// - Statement errors of the operations are returned as values, never logged here: the caller decides.
//   Without a shared instance or connection every operation returns an error; BeginTransaction and
//   EndTransaction then do nothing and succeed. A database file that could not be opened has been logged once by the
//   connection component; the operations then return errors and the app carries on.
// - Lookups that find no row give their neutral value: -1 (image version), 0 (bundle version, download
//   status), false (notification seen), no text (chunk state), an empty list (downloaded content).
// - Transactions are never nested: BeginTransaction while one is open returns the error.
//   DeleteBundleData runs in a transaction of its own, or inside the caller's when one is open.
// - Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/store/Result.h"

class DatabaseManager : public engine::ScriptBehaviour {
public:
    // --- row records, one per table; each field is read from the column of its name ---

    struct NotificationsSeenData {
        std::string id;
        int isSeen = 0;  // 1 = seen
        void Fields(engine::FieldVisitor& visitor);
    };

    struct ImageLoadData {
        std::string id;
        int imgVersion = 0;
        void Fields(engine::FieldVisitor& visitor);
    };

    struct BundleLoadData {
        std::string bundle_id;  // the content scene's key
        int bundleVersion = 0;
        void Fields(engine::FieldVisitor& visitor);
    };

    // Every column read as text (playerIndex too).
    struct ManageDownloadsData {
        std::string playerFabID;  // the account e-mail
        std::string playerIndex;  // the child profile's index, from 0
        std::string itemID;       // a bundle id, or an episode's item id for an audio book
        void Fields(engine::FieldVisitor& visitor);
    };

    struct ManageDownloadsDataStatus {
        std::string playerFabID;
        std::string playerIndex;
        std::string itemID;
        float downloadStatus = 0;
        void Fields(engine::FieldVisitor& visitor);
    };

    struct ManageDownloadsChunksData {
        std::string playerFabID;  // the chunked download's id
        std::string itemID;       // the JSON text of its partly saved download
        // NOTE: the table has no such column; it is never filled.
        std::string playerIndex;
        void Fields(engine::FieldVisitor& visitor);
    };

    DatabaseManager();

    // The live shared instance, or nullptr.
    static DatabaseManager* sharedInstance() { return sharedInstance_.Get(); }
    // The connection taken by the shared instance, or nullptr before its first frame.
    static engine::SqliteConnectionComponent* connection() { return connection_.Get(); }

    // --- set-up and transactions ---

    // The shared instance's open-or-not database, connecting it now when its first frame has not come yet;
    // nullptr without a shared instance or connection component. For tables other code owns.
    static engine::SqliteDatabase* SharedDatabase();

    // Creates the seven tables (if missing) inside one transaction; on a failure the transaction is rolled
    // back and the error returned.
    static engine::Status CheckToCreateTables();
    // Begin / commit a transaction; both succeed without doing anything while there is no connection.
    static engine::Status BeginTransaction();
    static engine::Status EndTransaction();

    // --- notifications ---

    // Adds a row (id, 1); marking twice adds two rows.
    static engine::Status SetNotificationSeen(std::string_view id);
    // True when the first row of the id has isSeen 1; false when there is no row.
    static engine::Result<bool> IsNotificationSeen(std::string_view id);

    // --- image versions ---

    // Stores the image's version, replacing the one stored before.
    static engine::Status SetImageLoadData(std::string_view id, int version);
    // The stored version, -1 when there is none.
    static engine::Result<int> GetImageLoadData(std::string_view id);

    // --- content scene bundle versions, by scene key ---

    // Insert-or-ignore: an existing row keeps its version (delete the row first to change it).
    static engine::Status SetBundleLoadData(std::string_view sceneKey, int version);
    // The stored version, 0 when there is none.
    static engine::Result<int> GetBundleLoadData(std::string_view sceneKey);
    static engine::Status DeleteBundleData(std::string_view sceneKey);
    // Deletes the key's row and stores `version`, both in one transaction (or inside the caller's): the
    // old version stays readable until the new one is in, so an interrupted replace never leaves the key
    // without a version or half-written.
    static engine::Status ReplaceBundleLoadData(std::string_view sceneKey, int version);

    // --- content downloaded per account and child profile ---

    // Adds a row without any uniqueness check: callers look in GetDownloadedCatalogBundle first.
    static engine::Status SetManageDownloadData(std::string_view email, int playerIndex, std::string_view itemId);
    // The item ids of the profile in row order, each once (later duplicates skipped); empty when there are
    // none. An error stands for "no result list".
    static engine::Result<std::vector<std::string>> GetDownloadedCatalogBundle(std::string_view email, int playerIndex);
    // For each bundle in order: logs "ITEM ID: " + its itemId, then deletes the profile's row of the bundle
    // id, or for an audio book the rows of each of its episodes (its items' ids). playerIndex is the
    // profile index as decimal text. Null entries are skipped. Stops at the first statement error.
    // Callers bracket it with BeginTransaction / EndTransaction.
    static engine::Status DeleteDownloadedCatalogBundle(std::string_view email, std::string_view playerIndex,
                                                        const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles);
    // The stored download fraction, 0 when there is none (no flow of the app writes the table).
    static engine::Result<float> GetDownloadStatusData(std::string_view email, int playerIndex,
                                                       std::string_view itemId);

    // --- saved state of chunked downloads ---

    // Insert-or-replace of the download's package JSON.
    static engine::Status SetManageDownloadChunksData(std::string_view downloadId, std::string_view packageJson);
    // The package JSON, or nothing when none is saved.
    static engine::Result<std::optional<std::string>> GetDownloadChunksData(std::string_view downloadId);
    // Logs "Chunk data of item => " + id + " Deleted", then deletes the row.
    static engine::Status DeleteManageDownloadChunksData(std::string_view downloadId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The shared instance, looked up among the active objects when none is stored.
    static DatabaseManager* EnsureSharedInstance();
    // The open-or-not database of the connection, connecting the shared instance now when its first
    // frame has not come yet; nullptr without a shared instance or connection component.
    static engine::SqliteDatabase* Database();
    // Takes this object's connection component as the connection and creates the tables; once per instance.
    void Connect();

    bool connectAttempted_ = false;

    static inline engine::Ref<DatabaseManager> sharedInstance_;
    static inline engine::Ref<engine::SqliteConnectionComponent> connection_;
};
