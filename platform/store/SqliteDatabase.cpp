/*
 * Keeps one SQLite connection with a cache of compiled statements and reports failures as Status
 * or Result values. Single statements go through Run, which takes a statement from Prepare, fills
 * its placeholders in Bind, steps it and resets it so it can stay cached. Scripts bypass the cache
 * and are compiled piece by piece. Inserts build their SQL from checked names and bind the values.
 * A Transaction begins in its constructor and rolls back in its destructor if it is still open.
 * Open has to succeed before SQL can run.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

// Long scripts are cut in messages; the start of the failing statement is what helps.
std::string_view Excerpt(std::string_view sql) {
    // The limit counts bytes after the white space at both ends is gone, so an indented script
    // still shows its first words.
    constexpr std::size_t kLimit = 300;
    while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front()))) sql.remove_prefix(1);
    while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.remove_suffix(1);
    return sql.size() > kLimit ? sql.substr(0, kLimit) : sql;
}

// Empty text passes too, which spares Prepare a second compile for the usual single statement.
bool OnlySpaceAndSemicolons(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ';' || std::isspace(static_cast<unsigned char>(c)); });
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Does not escape a quote inside the name, so the name must have passed IsIdentifier first. The
// quotes let an SQL keyword such as order serve as a column name.
std::string QuoteIdentifier(std::string_view name) { return fmt::format("\"{}\"", name); }

}  // namespace

SqliteDatabase::~SqliteDatabase() { Close(); }

Status SqliteDatabase::Open(const std::filesystem::path& path, int busyTimeoutMilliseconds) {
    Close();
    const bool inMemory = path == ":memory:";
    const std::string shown = path.string();
    if (!inMemory && path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Error(fmt::format("cannot open database '{}': cannot create its folder: {}", shown, ec.message()));
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the detailed
        // message and still has to be closed; closing null does nothing.
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return Error(fmt::format("cannot open database '{}': {}", shown, reason));
    }
    db_ = db;
    path_ = path;
    // Set before the first statement, so the switch to WAL already waits for a locked file.
    // Negative timeouts become 0, which means no waiting.
    sqlite3_busy_timeout(db_, std::max(0, busyTimeoutMilliseconds));

    // The first statement reads the file header, so this is also where a file that is not a database
    // shows up (SQLite then writes nothing to it).
    auto journal = QueryFirst("PRAGMA journal_mode = WAL");
    std::string failure;
    if (!journal) {
        failure = journal.error();
    } else {
        const std::string mode = Lowercase(journal->has_value() ? (*journal)->GetText(0) : std::string());
        if (!inMemory && mode != "wal")
            failure = fmt::format("could not switch to WAL journaling (the journal mode is '{}')", mode);
    }
    if (failure.empty()) {
        // SQLite keeps this setting per connection, not in the file, so it has to be turned on at
        // each Open.
        if (auto keys = Execute("PRAGMA foreign_keys = ON"); !keys) failure = keys.error();
    }
    if (!failure.empty()) {
        Close();
        return Error(fmt::format("cannot open database '{}': {}", shown, failure));
    }
    return Ok();
}

// Does nothing when already closed, so Open and the destructor can call it freely. Statements are
// finalized before the connection closes, because sqlite3_close_v2 keeps a connection alive while
// statements remain.
void SqliteDatabase::Close() {
    if (!db_) return;
    FinalizeStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void SqliteDatabase::FinalizeStatements() {
    for (auto& [sql, cached] : statements_) sqlite3_finalize(cached.statement);
    statements_.clear();
}

std::string SqliteDatabase::Failure(std::string_view what, std::string_view sql) const {
    const std::string file = path_.empty() ? std::string("database") : path_.filename().string();
    return fmt::format("SQLite error in '{}': {} (SQL: {})", file, what, Excerpt(sql));
}

// Accepts ASCII letters, digits and underscores with no leading digit: "user_2" passes, "2nd" and
// "a-b" do not. As no quote can get through, QuoteIdentifier needs no escaping.
bool SqliteDatabase::IsIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '_');
    });
}

// Returns a statement the cache owns: callers must not finalize it, and it is valid until it is
// evicted or the database closes. The key is the exact SQL text, so a change in spacing compiles a
// new entry.
Result<sqlite3_stmt*> SqliteDatabase::Prepare(std::string_view sql) {
    if (!db_) return Error(fmt::format("SQLite error: the database is not open (SQL: {})", Excerpt(sql)));
    if (auto it = statements_.find(sql); it != statements_.end()) {
        it->second.lastUse = ++useCounter_;
        return it->second.statement;
    }
    // SQLite takes the length as an int, so longer text would not survive the cast below.
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) return Error(Failure("the SQL text is too long", sql));

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
        std::string reason = sqlite3_errmsg(db_);
        sqlite3_finalize(raw);
        return Error(Failure(reason, sql));
    }
    // Owns the statement through the checks below, so each early return finalizes it. It is
    // released to the cache only after all of them pass.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (!statement) return Error(Failure("the SQL text holds no statement", sql));

    // One statement per call, so a value can never smuggle in a second one and a caller cannot
    // silently lose everything after the first semicolon.
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!OnlySpaceAndSemicolons(rest)) {
        // What follows may be just a comment, which compiles to no statement. "SELECT 1; -- note"
        // is accepted, while "SELECT 1; SELECT 2" is refused, as is a tail that does not compile.
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(db_, rest.data(), static_cast<int>(rest.size()), &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) return Error(Failure("more than one statement (ExecuteScript runs several)", sql));
    }

    // A plain '?' has no name in SQLite, while ":id", "@id", "$id" and "?2" do. Refusing names
    // keeps parameters strictly positional, which Bind relies on.
    const int count = sqlite3_bind_parameter_count(statement.get());
    for (int i = 1; i <= count; ++i)
        if (const char* name = sqlite3_bind_parameter_name(statement.get(), i))
            return Error(Failure(fmt::format("placeholder '{}' is not allowed; use plain '?'", name), sql));

    // Evicts the least recently used entry, the one with the smallest lastUse. This comes after
    // the new statement has compiled and passed its checks, so bad SQL pushes nothing out.
    if (statements_.size() >= kStatementCacheSize) {
        auto oldest = std::min_element(statements_.begin(), statements_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        sqlite3_finalize(oldest->second.statement);
        statements_.erase(oldest);
    }
    sqlite3_stmt* kept = statement.release();
    statements_.emplace(std::string(sql), CachedStatement{kept, ++useCounter_});
    return kept;
}

// The counts must match exactly, since SQLite would treat an unbound placeholder as NULL without
// an error.
Status SqliteDatabase::Bind(sqlite3_stmt* statement, std::string_view sql, const SqlParams& params) {
    const int expected = sqlite3_bind_parameter_count(statement);
    if (static_cast<std::size_t>(expected) != params.size())
        return Error(Failure(fmt::format("the statement takes {} parameters, {} given", expected, params.size()), sql));
    for (int i = 1; i <= expected; ++i) {
        // SQLite numbers parameters from 1 and the vector from 0, so placeholder 1 takes
        // params[0].
        const SqlValue& value = params[static_cast<std::size_t>(i - 1)];
        int rc = SQLITE_OK;
        switch (value.type()) {
            case SqlType::Null: rc = sqlite3_bind_null(statement, i); break;
            case SqlType::Integer:
                rc = sqlite3_bind_int64(statement, i, std::get<std::int64_t>(value.storage()));
                break;
            case SqlType::Real: rc = sqlite3_bind_double(statement, i, std::get<double>(value.storage())); break;
            case SqlType::Text: {
                const std::string& text = std::get<std::string>(value.storage());
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend
                // on the caller's params staying alive.
                rc = sqlite3_bind_text64(statement, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case SqlType::Blob: {
                const auto& bytes = std::get<SqlBlob>(value.storage()).bytes;
                // A null data pointer would bind NULL, so an empty blob is bound as a zero-length one.
                rc = bytes.empty() ? sqlite3_bind_zeroblob(statement, i, 0)
                                   : sqlite3_bind_blob64(statement, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) {
            // The message is copied before further calls on the connection can change it. Bindings
            // are cleared here because Run returns early on this error and the statement stays
            // cached.
            std::string reason = fmt::format("cannot bind parameter {}: {}", i, sqlite3_errmsg(db_));
            sqlite3_clear_bindings(statement);
            return Error(Failure(reason, sql));
        }
    }
    return Ok();
}

namespace {

SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return SqlValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT: return SqlValue(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            // The text is fetched before its size: sqlite3_column_bytes then reports the length of
            // that UTF-8 form. Building the string from the size keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            return SqlValue(std::string(text ? text : "", text ? static_cast<std::size_t>(size) : 0));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            // SQLite returns null for a zero-length blob, so the range becomes empty and the
            // result is an empty blob, not NULL.
            return SqlValue(SqlBlob(std::vector<std::uint8_t>(data, data + (data ? size : 0))));
        }
        default: return SqlValue();
    }
}

}  // namespace

// With null rows the statement runs to its end and its result rows are dropped. A maxRows of 0
// means no limit. On an error rows may already hold some results, which Query and QueryFirst
// discard.
Status SqliteDatabase::Run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows,
                           std::size_t maxRows) {
    auto prepared = Prepare(sql);
    if (!prepared) return Error(prepared.error());
    sqlite3_stmt* statement = *prepared;
    if (auto bound = Bind(statement, sql, params); !bound) return bound;

    std::shared_ptr<std::vector<std::string>> columns;
    std::string failure;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            failure = Failure(sqlite3_errmsg(db_), sql);
            break;
        }
        if (!rows) continue;
        const int count = sqlite3_column_count(statement);
        // The column names are read once, at the first row, and shared by all rows of this result.
        if (!columns) {
            columns = std::make_shared<std::vector<std::string>>();
            for (int c = 0; c < count; ++c) {
                const char* name = sqlite3_column_name(statement, c);
                columns->emplace_back(name ? name : "");
            }
        }
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) values.push_back(ReadColumn(statement, c));
        rows->emplace_back(columns, std::move(values));
        if (maxRows != 0 && rows->size() >= maxRows) break;
    }
    // Needed on success, failure and an early stop at maxRows alike: a statement left in mid-step
    // can hold its read lock. Clearing the bindings also frees the copied text and blobs while it
    // sits in the cache.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!failure.empty()) return Error(std::move(failure));
    return Ok();
}

Status SqliteDatabase::Execute(std::string_view sql, const SqlParams& params) { return Run(sql, params, nullptr, 0); }

Result<std::vector<SqlRow>> SqliteDatabase::Query(std::string_view sql, const SqlParams& params) {
    std::vector<SqlRow> rows;
    if (auto ran = Run(sql, params, &rows, 0); !ran) return Error(ran.error());
    return rows;
}

// Tells three outcomes apart: an error, success with an empty optional when no row matched, and
// success with the first row.
Result<std::optional<SqlRow>> SqliteDatabase::QueryFirst(std::string_view sql, const SqlParams& params) {
    std::vector<SqlRow> rows;
    if (auto ran = Run(sql, params, &rows, 1); !ran) return Error(ran.error());
    if (rows.empty()) return std::optional<SqlRow>();
    return std::optional<SqlRow>(std::move(rows.front()));
}

// Runs each statement before compiling the next, so a script can create a table and then insert
// into it. It opens no transaction itself: if the third statement fails, the first two keep their
// effect unless a transaction is open around them.
Status SqliteDatabase::ExecuteScript(std::string_view sql) {
    if (!db_) return Error(fmt::format("SQLite error: the database is not open (SQL: {})", Excerpt(sql)));
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) return Error(Failure("the SQL text is too long", sql));
    const char* cursor = sql.data();
    const char* const end = sql.data() + sql.size();
    while (cursor < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const std::string_view rest(cursor, static_cast<std::size_t>(end - cursor));
        if (sqlite3_prepare_v2(db_, cursor, static_cast<int>(rest.size()), &raw, &tail) != SQLITE_OK) {
            std::string reason = sqlite3_errmsg(db_);
            sqlite3_finalize(raw);
            return Error(Failure(reason, rest));
        }
        if (!raw) break;  // only comments and white space were left
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        const std::string_view text(cursor, static_cast<std::size_t>(tail - cursor));
        if (sqlite3_bind_parameter_count(raw) > 0)
            return Error(Failure("a script takes no parameters; run this statement with Execute", text));
        int rc;
        // Result rows are stepped over and dropped.
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) return Error(Failure(sqlite3_errmsg(db_), text));
        // The tail points just past the statement that ran, so the next round compiles from there.
        cursor = tail;
    }
    return Ok();
}

// For table users with columns name and age this runs INSERT INTO "users" ("name", "age") VALUES
// (?, ?). Records with the same columns give the same text and so reuse one cached statement.
Result<std::int64_t> SqliteDatabase::InsertColumns(std::string_view table,
                                                   std::vector<SqliteColumnWriter::Column> columns,
                                                   const SqlInsertOptions& options) {
    if (!IsIdentifier(table))
        return Error(
            fmt::format("Insert: '{}' is not a valid table name (letters, digits and underscore only)", table));
    // Skipped columns go before the name check, so their names need not be valid.
    std::erase_if(columns, [&](const SqliteColumnWriter::Column& column) {
        return std::find(options.skipColumns.begin(), options.skipColumns.end(), column.first) !=
               options.skipColumns.end();
    });
    if (columns.empty()) return Error(fmt::format("Insert into '{}': the record has no columns to write", table));

    std::string names;
    std::string placeholders;
    SqlParams values;
    values.reserve(columns.size());
    for (auto& [name, value] : columns) {
        if (!IsIdentifier(name))
            return Error(
                fmt::format("Insert into '{}': '{}' is not a valid column name (letters, digits and underscore only)",
                            table, name));
        if (!names.empty()) {
            names += ", ";
            placeholders += ", ";
        }
        names += QuoteIdentifier(name);
        placeholders += '?';
        // Pushed in the same order as the names, so each value lands on its own column's
        // placeholder. The columns were passed by value, so moving out of them is fine.
        values.push_back(std::move(value));
    }
    const char* verb = "INSERT";
    switch (options.onConflict) {
        case SqlConflict::Abort: break;
        // REPLACE deletes the rows that conflict and inserts the new one; IGNORE leaves the
        // existing row and skips the new one.
        case SqlConflict::Replace: verb = "INSERT OR REPLACE"; break;
        case SqlConflict::Ignore: verb = "INSERT OR IGNORE"; break;
    }
    const std::string sql =
        fmt::format("{} INTO {} ({}) VALUES ({})", verb, QuoteIdentifier(table), names, placeholders);
    if (auto ran = Execute(sql, values); !ran) return Error(ran.error());
    // An ignored row changed nothing; the last rowid would belong to an earlier insert.
    if (Changes() == 0) return std::int64_t{0};
    return LastInsertRowId();
}

// IMMEDIATE takes the write lock at once, so a busy database shows up here and not at the first
// write halfway through. SQLite refuses a BEGIN inside an open transaction.
Status SqliteDatabase::Begin() { return Execute("BEGIN IMMEDIATE"); }
Status SqliteDatabase::Commit() { return Execute("COMMIT"); }
Status SqliteDatabase::Rollback() { return Execute("ROLLBACK"); }

// SQLite turns autocommit off between BEGIN and the end of the transaction, so this also notices a
// rollback SQLite did by itself.
bool SqliteDatabase::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::int64_t SqliteDatabase::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
std::int64_t SqliteDatabase::Changes() const { return db_ ? sqlite3_changes64(db_) : 0; }

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : database_(database) {
    begun_ = database_.Begin();
    // After a failed Begin the object stays inactive. If an outer transaction caused the failure,
    // the destructor therefore leaves that one alone.
    open_ = begun_.ok();
}

SqliteDatabase::Transaction::~Transaction() {
    // The second check avoids a ROLLBACK that would fail because SQLite has already ended the
    // transaction. The database must outlive this object.
    if (open_ && database_.InTransaction()) database_.Rollback();
}

// After a busy COMMIT the transaction stays open, so the caller can call Commit again, or let the
// destructor roll it back.
Status SqliteDatabase::Transaction::Commit() {
    if (!open_) return Error("Transaction::Commit: no transaction is open");
    Status committed = database_.Commit();
    // A failed COMMIT may leave the transaction open (busy) or SQLite may have rolled it back already.
    open_ = committed.ok() ? false : database_.InTransaction();
    return committed;
}

Status SqliteDatabase::Transaction::Rollback() {
    if (!open_) return Error("Transaction::Rollback: no transaction is open");
    // Cleared first, so the destructor does not try again even if the ROLLBACK fails. A
    // transaction SQLite has already undone counts as success.
    open_ = false;
    if (!database_.InTransaction()) return Ok();
    return database_.Rollback();
}

}  // namespace engine
