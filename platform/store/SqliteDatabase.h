#pragma once
// SqliteDatabase: one connection to an SQLite database file.
//
//     SqliteDatabase db;
//     if (auto opened = db.Open(folder / "stories.db"); !opened) return opened;
//     db.Execute("INSERT INTO story (title, rating) VALUES (?, ?)", title, 4.5);
//     auto rows = db.Query("SELECT id, title FROM story WHERE rating >= ?", 4);
//
// What a caller must know:
// - Open creates the file and its folders, switches the database to WAL journaling, sets a busy
//   time-out (another connection holding the write lock is waited for, up to that long) and turns
//   foreign keys on. A file that is not a database is an error; the file is left untouched.
// - Values only ever reach SQLite as bound parameters: SQL text takes positional "?" placeholders and
//   nothing else ("?1", ":name" are refused), and the parameter count must match. Execute, Query and
//   QueryFirst run exactly one statement; ExecuteScript runs several (schema set-up), without
//   parameters. Insert builds its SQL from field names, which must be identifiers (letters, digits,
//   underscore); they are quoted as well.
// - Every call returns its error as a value: SQLite's message and the SQL text, never the parameter
//   values (they may be personal data). Nothing throws and nothing logs; platform_store links no
//   other platform library.
// - Statements are prepared once per SQL text and kept (up to a bound, least recently used dropped);
//   Close finalises them. Query reads every row before it returns, so no statement stays open between
//   calls and a caller may run another statement while iterating the rows it got.
// - Transactions: Begin/Commit/Rollback, or a Transaction object that rolls back unless committed.
//   Begin takes the write lock at once (BEGIN IMMEDIATE), so two writers wait for each other through
//   the busy time-out instead of one failing at its first write. Transactions do not nest.
// - One connection belongs to one thread (the main thread in the app). Not copyable or movable:
//   Transaction objects keep a reference to it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/FieldVisitor.h"
#include "platform/store/Result.h"
#include "platform/store/SqliteColumnWriter.h"
#include "platform/store/SqliteRow.h"
#include "platform/store/SqliteRowReader.h"
#include "platform/store/SqliteValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What Insert does when the row collides with a unique key.
enum class SqlConflict { Abort, Replace, Ignore };

struct SqlInsertOptions {
    SqlConflict onConflict = SqlConflict::Abort;
    // Fields left out of the row, e.g. an INTEGER PRIMARY KEY that SQLite should assign.
    std::vector<std::string> skipColumns;
};

class SqliteDatabase {
public:
    static constexpr int kDefaultBusyTimeoutMilliseconds = 5000;
    static constexpr std::size_t kStatementCacheSize = 64;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (closing any open database first). ":memory:" opens a private in-memory database, which
    // has no WAL mode.
    Status Open(const std::filesystem::path& path, int busyTimeoutMilliseconds = kDefaultBusyTimeoutMilliseconds);
    // Finalises cached statements and closes; an open transaction is rolled back. Safe when closed.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Runs one statement, stepping through any rows it yields.
    Status Execute(std::string_view sql, const SqlParams& params = {});
    template <SqlBindable... Args>
    requires(sizeof...(Args) > 0) Status Execute(std::string_view sql, Args&&... args) {
        return Execute(sql, SqlParams{SqlValue(std::forward<Args>(args))...});
    }

    // Runs every statement in the text in order (no parameters); stops at the first error.
    Status ExecuteScript(std::string_view sql);

    Result<std::vector<SqlRow>> Query(std::string_view sql, const SqlParams& params = {});
    template <SqlBindable... Args>
    requires(sizeof...(Args) > 0) Result<std::vector<SqlRow>> Query(std::string_view sql, Args&&... args) {
        return Query(sql, SqlParams{SqlValue(std::forward<Args>(args))...});
    }

    // The first row, or an empty optional when there is none.
    Result<std::optional<SqlRow>> QueryFirst(std::string_view sql, const SqlParams& params = {});
    template <SqlBindable... Args>
    requires(sizeof...(Args) > 0) Result<std::optional<SqlRow>> QueryFirst(std::string_view sql, Args&&... args) {
        return QueryFirst(sql, SqlParams{SqlValue(std::forward<Args>(args))...});
    }

    // Rows mapped onto records by column name (see SqliteRowReader).
    template <FieldRecord T>
    Result<std::vector<T>> QueryAs(std::string_view sql, const SqlParams& params = {}) {
        auto rows = Query(sql, params);
        if (!rows) return Error(rows.error());
        std::vector<T> records;
        records.reserve(rows->size());
        for (const SqlRow& row : *rows) records.push_back(MapRow<T>(row));
        return records;
    }
    template <FieldRecord T, SqlBindable... Args>
    requires(sizeof...(Args) > 0) Result<std::vector<T>> QueryAs(std::string_view sql, Args&&... args) {
        return QueryAs<T>(sql, SqlParams{SqlValue(std::forward<Args>(args))...});
    }

    // Writes the record's scalar fields as one row of `table`, each field into the column of its name;
    // returns the new row's rowid. Table and field names must be identifiers.
    template <FieldRecord T>
    Result<std::int64_t> Insert(std::string_view table, const T& record, const SqlInsertOptions& options = {}) {
        SqliteColumnWriter writer;
        // NOTE: Fields() is not const, but a writing visitor only reads the fields.
        const_cast<T&>(record).Fields(writer);
        return InsertColumns(table, writer.TakeColumns(), options);
    }
    Result<std::int64_t> InsertColumns(std::string_view table, std::vector<SqliteColumnWriter::Column> columns,
                                       const SqlInsertOptions& options = {});

    Status Begin();
    Status Commit();
    Status Rollback();
    bool InTransaction() const;

    // Rolls back on destruction unless Commit succeeded. Check ok() after construction: Begin can fail
    // (a transaction already open, the database busy past the time-out).
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool ok() const { return begun_.ok(); }
        const Status& status() const { return begun_; }
        Status Commit();
        Status Rollback();

    private:
        SqliteDatabase& database_;
        Status begun_;
        bool open_ = false;
    };

    // Of the most recent successful INSERT on this connection.
    std::int64_t LastInsertRowId() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    std::int64_t Changes() const;

    std::size_t CachedStatementCount() const { return statements_.size(); }

    // Letters, digits and underscore only, not empty and not starting with a digit.
    static bool IsIdentifier(std::string_view name);

private:
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        std::uint64_t lastUse = 0;
    };

    // The cached prepared statement for this text, preparing it on first use.
    Result<sqlite3_stmt*> Prepare(std::string_view sql);
    Status Bind(sqlite3_stmt* statement, std::string_view sql, const SqlParams& params);
    // Binds, steps and resets. maxRows 0 reads every row; rows may be null to discard them.
    Status Run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows, std::size_t maxRows);
    std::string Failure(std::string_view what, std::string_view sql) const;
    void FinalizeStatements();

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, CachedStatement, std::less<>> statements_;
    std::uint64_t useCounter_ = 0;
};

}  // namespace engine
