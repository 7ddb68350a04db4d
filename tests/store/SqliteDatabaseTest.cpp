/*
 * Exercises the SQLite wrapper against a real database file, made in a fresh temporary folder for
 * each fixture test and deleted afterwards. The fixture opens the file and creates one story
 * table; tests write through Execute, ExecuteScript or Insert and read back through QueryFirst or
 * QueryAs, so both directions of the type mapping are checked against SQLite itself. Calls report
 * failure in their result, which has to be tested with ok() before it is dereferenced. QueryFirst
 * has two layers: a failed result means the SQL went wrong, while an ok result holding an empty
 * optional means no row matched. The SqlValue conversions at the end need no database.
 */
#include "platform/store/SqliteDatabase.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/store/AtomicFile.h"

namespace sqlitetest {

enum class Genre { Fable, Poem, Song };

}  // namespace sqlitetest

// Sits outside sqlitetest because a template of namespace engine can't be specialized from inside
// an unrelated namespace. The array is positional: Poem has the value 1, so its name must stay at
// index 1, and a new enumerator needs its name at the matching place.
template <>
struct engine::EnumNames<sqlitetest::Genre> {
    static constexpr std::string_view names[] = {"Fable", "Poem", "Song"};
};

namespace sqlitetest {

using namespace engine;
namespace fs = std::filesystem;

// The defaults differ from what an empty column would give, such as -1 for rating and "untitled"
// for title, so a test can tell a field that was left alone from one that was overwritten with
// zero or empty text.
struct Story {
    std::int64_t id = 0;
    std::string title = "untitled";
    float rating = -1;
    bool featured = false;
    unsigned plays = 0;
    Genre genre = Genre::Fable;
    // Not scalar: a row has no place for these, so mapping and Insert leave them alone.
    std::vector<int> pages{7};
    Vector2 cover{1, 2};

    // The strings double as column names, so they must match the CREATE TABLE in SetUp. The last
    // two are visited as well although the table has no such columns, which makes Insert fail if
    // it ever stops skipping non-scalar fields.
    void Fields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("title", title);
        v.Field("rating", rating);
        v.Field("featured", featured);
        v.Field("plays", plays);
        v.Field("genre", genre);
        v.Field("pages", pages);
        v.Field("cover", cover);
    }
};

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorla-sqlite-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and dir_
        // can be taken from pattern only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto opened = db_.Open(DbPath());
        ASSERT_TRUE(opened.ok()) << opened.error();
        // Several tests lean on this schema: UNIQUE on title provokes the duplicate errors, the
        // nullable columns leave NULLs to map, and INTEGER PRIMARY KEY makes id the rowid, so the
        // first insert into the empty table gets 1.
        ASSERT_TRUE(db_.Execute("CREATE TABLE story (id INTEGER PRIMARY KEY, title TEXT NOT NULL UNIQUE, "
                                "rating REAL, featured INTEGER, plays INTEGER, genre TEXT)")
                        .ok());
    }
    void TearDown() override {
        // Closing comes first so that no connection holds files in the folder being deleted. A
        // test may already have closed db_, so Close has to accept a second call. The error_code
        // overload keeps a failed removal from throwing.
        db_.Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Neither "nested" nor "folder" exists after mkdtemp, so a successful Open in SetUp already
    // shows that missing parent folders are created.
    fs::path DbPath() const { return dir_ / "nested" / "folder" / "stories.db"; }

    // The table name is formatted into the SQL because a placeholder can stand for a value but not
    // for a name; pass fixed names here. A failed query gives -1, which no real count can equal.
    std::int64_t Count(std::string_view table = "story") {
        auto row = db_.QueryFirst(fmt::format("SELECT count(*) FROM {}", table));
        EXPECT_TRUE(row.ok()) << row.error();
        return row.ok() && row->has_value() ? (*row)->GetInt64(0, -1) : -1;
    }

    // Here the name is a value compared with a column, so it can be bound. A failed query also
    // reads as false.
    bool TableExists(std::string_view table) {
        auto row = db_.QueryFirst("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table);
        return row.ok() && row->has_value();
    }

    fs::path dir_;
    SqliteDatabase db_;
};

// ---- opening ----

TEST_F(SqliteDatabaseTest, OpenCreatesFoldersAndTurnsOnWalAndForeignKeys) {
    EXPECT_TRUE(FileExists(DbPath()));
    auto mode = db_.QueryFirst("PRAGMA journal_mode");
    ASSERT_TRUE(mode.ok()) << mode.error();
    EXPECT_EQ((*mode)->GetText(0), "wal");

    ASSERT_TRUE(db_.ExecuteScript("CREATE TABLE shelf (id INTEGER PRIMARY KEY);"
                                  "CREATE TABLE book (shelf INTEGER REFERENCES shelf(id));")
                    .ok());
    // SQLite checks REFERENCES per connection and, by default, not at all. No shelf 42 exists, so
    // this insert fails only if Open enabled the check.
    auto orphan = db_.Execute("INSERT INTO book (shelf) VALUES (?)", 42);
    ASSERT_FALSE(orphan.ok());
    EXPECT_NE(orphan.error().find("FOREIGN KEY"), std::string::npos) << orphan.error();
}

TEST_F(SqliteDatabaseTest, ACorruptFileIsAnErrorAndIsLeftUntouched) {
    db_.Close();
    const fs::path bad = dir_ / "broken.db";
    std::string garbage;
    // 200 copies of 32 characters give 6400 bytes, enough for a complete but wrong header. An
    // empty file would not do, since SQLite accepts that as a new database.
    for (int i = 0; i < 200; ++i) garbage += "this is not an SQLite database; ";
    ASSERT_TRUE(WriteFileAtomically(bad, garbage).ok());

    SqliteDatabase db;
    auto opened = db.Open(bad);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("not a database"), std::string::npos) << opened.error();
    EXPECT_NE(opened.error().find("broken.db"), std::string::npos) << opened.error();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ReadWholeFile(bad).value_or(""), garbage);

    // A closed database answers with errors, not crashes.
    EXPECT_FALSE(db.Execute("CREATE TABLE t (a)").ok());
    EXPECT_FALSE(db.Query("SELECT 1").ok());
    EXPECT_FALSE(db.Begin().ok());
    EXPECT_EQ(db.LastInsertRowId(), 0);
}

TEST_F(SqliteDatabaseTest, OpenRefusesAFolder) {
    SqliteDatabase db;
    auto opened = db.Open(dir_);
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(db.IsOpen());
}

// ---- parameters ----

TEST_F(SqliteDatabaseTest, PlaceholdersKeepQuotesAndSemicolonsAsData) {
    // Pasted into the statement, this text would close the literal, drop the table and comment out
    // the rest. Bound to a placeholder it is just an odd title, which must be stored and found
    // again unchanged.
    const std::string hostile = "x'); DROP TABLE story; --";
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", hostile).ok());
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "Robert\"); DELETE FROM story; /*").ok());

    EXPECT_TRUE(TableExists("story"));
    EXPECT_EQ(Count(), 2);
    auto row = db_.QueryFirst("SELECT title FROM story WHERE title = ?", hostile);
    ASSERT_TRUE(row.ok()) << row.error();
    ASSERT_TRUE(row->has_value());
    EXPECT_EQ((*row)->GetText("title"), hostile);
}

TEST_F(SqliteDatabaseTest, EveryValueKindRoundTrips) {
    // A column without a declared type has no preferred kind, so SQLite keeps each value as it was
    // bound. In a TEXT column, for example, the numbers would come back as text and the typeof
    // check would fail.
    ASSERT_TRUE(db_.Execute("CREATE TABLE value (v)").ok());
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    // The edge cases are the ones that tend to change kind or length on the way: empty text and an
    // empty blob must not turn into NULL, and the text with an embedded NUL is built with its
    // length, 3 + 1 + 6 = 10, because the plain constructor would stop after "nul".
    const std::vector<SqlValue> cases = {
        SqlValue(),
        SqlValue(std::numeric_limits<std::int64_t>::max()),
        SqlValue(std::numeric_limits<std::int64_t>::min()),
        SqlValue(-0.5),
        SqlValue(1e300),
        SqlValue(std::string()),
        SqlValue("سلام, \"quoted\" 'single' ; -- 😀"),
        SqlValue(std::string("nul\0inside", 10)),
        SqlValue(SqlBlob()),
        SqlValue(SqlBlob(bytes)),
    };
    for (const SqlValue& value : cases) {
        ASSERT_TRUE(db_.Execute("DELETE FROM value").ok());
        ASSERT_TRUE(db_.Execute("INSERT INTO value (v) VALUES (?)", value).ok());
        auto row = db_.QueryFirst("SELECT v, typeof(v) AS kind FROM value");
        ASSERT_TRUE(row.ok() && row->has_value()) << row.error();
        EXPECT_EQ((*row)->Value(0), value) << "kind " << SqlTypeName(value.type());
        // Compares SQLite's own name for the stored kind with the wrapper's, so SqlTypeName has to
        // use the same words as typeof: "integer", "real", "text", "blob" and "null".
        EXPECT_EQ((*row)->GetText("kind"), SqlTypeName(value.type()));
    }
}

TEST_F(SqliteDatabaseTest, TemplateArgumentsBindAsTheirSqlKinds) {
    std::optional<int> none;
    std::optional<std::string> some = "opt";
    const char* nothing = nullptr;
    // typeof on a bare placeholder shows the kind that was bound, with no column to convert it.
    // nullopt, an empty optional and a null char pointer must all arrive as NULL, while the filled
    // optional in the last place is unwrapped to its text.
    auto row = db_.QueryFirst("SELECT typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), typeof(?), ?",
                              7, 2.5f, true, std::string("s"), std::nullopt, none, nothing, some);
    ASSERT_TRUE(row.ok() && row->has_value()) << row.error();
    const SqlRow& r = **row;
    EXPECT_EQ(r.GetText(0), "integer");
    EXPECT_EQ(r.GetText(1), "real");
    EXPECT_EQ(r.GetText(2), "integer");
    EXPECT_EQ(r.GetText(3), "text");
    EXPECT_EQ(r.GetText(4), "null");
    EXPECT_EQ(r.GetText(5), "null");
    EXPECT_EQ(r.GetText(6), "null");
    EXPECT_EQ(r.GetText(7), "opt");
    // A float is stored as its own shortest decimal, not as the nearest double's digits.
    EXPECT_EQ(SqlValue(0.1f), SqlValue(0.1));
}

TEST_F(SqliteDatabaseTest, StatementsThatCouldMisbindAreRefused) {
    struct Case {
        const char* sql;
        SqlParams params;
        const char* message;
    };
    // The named and numbered placeholders are refused even though one value is given for one
    // parameter, so the check looks at the form of the placeholder and not just at the count.
    const std::vector<Case> cases = {
        {"INSERT INTO story (title) VALUES (?)", {}, "takes 1 parameters, 0 given"},
        {"INSERT INTO story (title) VALUES (?)", {"a", "b"}, "takes 1 parameters, 2 given"},
        {"INSERT INTO story (title) VALUES (:title)", {"a"}, "placeholder ':title'"},
        {"INSERT INTO story (title) VALUES (?1)", {"a"}, "placeholder '?1'"},
        {"INSERT INTO story (title) VALUES ('a'); DROP TABLE story", {}, "more than one statement"},
        {"   ", {}, "no statement"},
    };
    for (const Case& c : cases) {
        auto run = db_.Execute(c.sql, c.params);
        ASSERT_FALSE(run.ok()) << c.sql;
        EXPECT_NE(run.error().find(c.message), std::string::npos) << run.error();
    }
    EXPECT_TRUE(TableExists("story"));
    // Zero rows shows that refusal comes before anything runs: in the two-statement case the
    // leading INSERT is valid by itself and would have left a row.
    EXPECT_EQ(Count(), 0);
    // A trailing semicolon or comment is still one statement.
    EXPECT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?); -- done", "a").ok());
}

TEST_F(SqliteDatabaseTest, ErrorsNameSqliteMessageAndSqlButNotTheValues) {
    auto missing = db_.Execute("INSERT INTO nowhere (a) VALUES (?)", "secret-value-1");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("no such table: nowhere"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("INSERT INTO nowhere (a) VALUES (?)"), std::string::npos) << missing.error();
    // Unlike the two checks above, equality with npos means the text must be absent. The SQL is
    // quoted with its question mark, so bound values stay out of messages and logs.
    EXPECT_EQ(missing.error().find("secret-value-1"), std::string::npos) << missing.error();

    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "secret-value-2").ok());
    auto duplicate = db_.Execute("INSERT INTO story (title) VALUES (?)", "secret-value-2");
    ASSERT_FALSE(duplicate.ok());
    EXPECT_NE(duplicate.error().find("UNIQUE constraint failed: story.title"), std::string::npos) << duplicate.error();
    EXPECT_EQ(duplicate.error().find("secret-value-2"), std::string::npos) << duplicate.error();

    // The failed statement was reset: the same cached statement works again.
    EXPECT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "another").ok());
}

// ---- transactions ----

TEST_F(SqliteDatabaseTest, ATransactionThatIsNotCommittedLeavesNothing) {
    {
        SqliteDatabase::Transaction transaction(db_);
        ASSERT_TRUE(transaction.ok()) << transaction.status().error();
        ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "one").ok());
        ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "two").ok());
        EXPECT_EQ(Count(), 2);  // visible inside
        // A failure half-way: the caller returns early without committing.
        ASSERT_FALSE(db_.Execute("INSERT INTO story (title) VALUES (?)", "one").ok());
    }
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(Count(), 0);

    ASSERT_TRUE(db_.Begin().ok());
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "three").ok());
    ASSERT_TRUE(db_.Rollback().ok());
    EXPECT_EQ(Count(), 0);
}

TEST_F(SqliteDatabaseTest, ABatchCommitsAsOne) {
    // A second connection is needed because db_ sees its own uncommitted rows, so it can't show
    // whether the batch becomes visible at once.
    SqliteDatabase reader;
    ASSERT_TRUE(reader.Open(DbPath()).ok());
    {
        SqliteDatabase::Transaction transaction(db_);
        ASSERT_TRUE(transaction.ok());
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(db_.Execute("INSERT INTO story (title, plays) VALUES (?, ?)", fmt::format("t{}", i), i).ok());
        // Another connection still sees the state before the batch (WAL readers are not blocked).
        auto seen = reader.QueryFirst("SELECT count(*) FROM story");
        ASSERT_TRUE(seen.ok()) << seen.error();
        EXPECT_EQ((*seen)->GetInt64(0), 0);
        auto committed = transaction.Commit();
        ASSERT_TRUE(committed.ok()) << committed.error();
    }
    EXPECT_EQ(Count(), 500);
    // The plays values run from 0 to 499, which add up to 124750. A lost or repeated row would
    // change the sum, and the reader now sees the committed state.
    EXPECT_EQ(reader.QueryFirst("SELECT sum(plays) FROM story")->value().GetInt64(0), 499 * 500 / 2);
    // The statement was prepared once for the whole batch.
    EXPECT_LE(db_.CachedStatementCount(), 8u);
}

TEST_F(SqliteDatabaseTest, TransactionsDoNotNest) {
    SqliteDatabase::Transaction outer(db_);
    ASSERT_TRUE(outer.ok());
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "kept").ok());
    {
        SqliteDatabase::Transaction inner(db_);
        EXPECT_FALSE(inner.ok());
        // Commit on a guard that never began must fail; passing it on to the connection would
        // commit the outer transaction early.
        EXPECT_FALSE(inner.Commit().ok());
    }
    // The failed inner one did not roll back the outer one.
    EXPECT_TRUE(db_.InTransaction());
    ASSERT_TRUE(outer.Commit().ok());
    EXPECT_EQ(Count(), 1);
}

// ---- queries ----

TEST_F(SqliteDatabaseTest, QueryFirstTellsFoundFromNotFound) {
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title, rating) VALUES (?, ?)", "Moon", 4.5).ok());
    const std::int64_t id = db_.LastInsertRowId();
    EXPECT_EQ(db_.Changes(), 1);

    auto found = db_.QueryFirst("SELECT * FROM story WHERE id = ?", id);
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->GetText("title"), "Moon");
    EXPECT_DOUBLE_EQ((*found)->GetDouble("rating"), 4.5);
    EXPECT_TRUE((*found)->IsNull("plays"));
    // plays is NULL in this row and the next column doesn't exist, yet both getters give the
    // caller's fallback, here 9 and 3. A misspelled column name therefore raises no error.
    EXPECT_EQ((*found)->GetInt("plays", 9), 9);
    EXPECT_EQ((*found)->GetInt("no_such_column", 3), 3);

    auto missing = db_.QueryFirst("SELECT * FROM story WHERE id = ?", id + 1);
    ASSERT_TRUE(missing.ok()) << missing.error();
    EXPECT_FALSE(missing->has_value());

    auto broken = db_.QueryFirst("SELECT * FROM nowhere");
    EXPECT_FALSE(broken.ok());
}

TEST_F(SqliteDatabaseTest, RowsMapOntoRecordsByColumnName) {
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title, rating, featured, plays, genre) VALUES (?, ?, ?, ?, ?)", "Sun",
                            3.25, true, 12, "Song")
                    .ok());
    // The genre column is declared TEXT, so SQLite stores this 1 as the text "1". The mapper finds
    // no enumerator of that name and must read it as a number, which gives Poem.
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title, genre) VALUES (?, ?)", "Rain", 1).ok());

    // Columns in another order, in another case, plus one no field asks for.
    auto stories = db_.QueryAs<Story>(
        "SELECT genre, plays AS PLAYS, 'x' AS extra, featured, rating, title AS Title, id FROM story ORDER BY id");
    ASSERT_TRUE(stories.ok()) << stories.error();
    ASSERT_EQ(stories->size(), 2u);
    const Story& sun = (*stories)[0];
    EXPECT_EQ(sun.id, 1);
    EXPECT_EQ(sun.title, "Sun");
    EXPECT_FLOAT_EQ(sun.rating, 3.25f);
    EXPECT_TRUE(sun.featured);
    EXPECT_EQ(sun.plays, 12u);
    EXPECT_EQ(sun.genre, Genre::Song);
    EXPECT_EQ(sun.pages, std::vector<int>{7});
    EXPECT_EQ(sun.cover, Vector2(1, 2));
    // NULL columns keep the record's defaults; a numeric enum column is read as a number.
    const Story& rain = (*stories)[1];
    EXPECT_EQ(rain.title, "Rain");
    EXPECT_FLOAT_EQ(rain.rating, -1);
    EXPECT_EQ(rain.genre, Genre::Poem);

    auto one = db_.QueryAs<Story>("SELECT title FROM story WHERE id = ?", 2);
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_EQ(one->size(), 1u);
    // The row's id is 2, but the query doesn't select it, so the field keeps its default 0.
    // Partial SELECTs yield partly filled records without an error.
    EXPECT_EQ((*one)[0].id, 0);
}

TEST_F(SqliteDatabaseTest, InsertWritesFieldsAsColumnsAndReadsBack) {
    Story story;
    story.title = "Star";
    story.rating = 0.1f;
    story.featured = true;
    story.plays = 3;
    story.genre = Genre::Poem;
    // Leaving id out lets SQLite assign one. With it, the default 0 would be written as the key,
    // and the returned id would be 0 instead of 1.
    auto id = db_.Insert("story", story, {.skipColumns = {"id"}});
    ASSERT_TRUE(id.ok()) << id.error();
    EXPECT_EQ(*id, 1);

    auto back = db_.QueryAs<Story>("SELECT * FROM story WHERE id = ?", *id);
    ASSERT_TRUE(back.ok() && back->size() == 1) << back.error();
    EXPECT_EQ((*back)[0].title, "Star");
    // Exact equality is intended: 0.1f is stored as the double 0.1, and narrowing that gives the
    // same float again.
    EXPECT_EQ((*back)[0].rating, 0.1f);
    EXPECT_TRUE((*back)[0].featured);
    EXPECT_EQ((*back)[0].plays, 3u);
    EXPECT_EQ((*back)[0].genre, Genre::Poem);
    // Enums with names are stored by name.
    EXPECT_EQ(db_.QueryFirst("SELECT genre FROM story")->value().GetText(0), "Poem");

    // The same title again: aborts by default, replaces or is ignored on request.
    story.plays = 99;
    EXPECT_FALSE(db_.Insert("story", story, {.skipColumns = {"id"}}).ok());
    auto ignored = db_.Insert("story", story, {.onConflict = SqlConflict::Ignore, .skipColumns = {"id"}});
    ASSERT_TRUE(ignored.ok()) << ignored.error();
    // The ignored insert adds no row, so it reports 0 and not the id left over from the earlier
    // insert.
    EXPECT_EQ(*ignored, 0);
    EXPECT_EQ(db_.QueryFirst("SELECT plays FROM story")->value().GetInt(0), 3);
    // Replace deletes the conflicting row and inserts a new one, so the count stays 1 while plays
    // becomes 99. Code holding the old id can't rely on it afterwards.
    ASSERT_TRUE(db_.Insert("story", story, {.onConflict = SqlConflict::Replace, .skipColumns = {"id"}}).ok());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(db_.QueryFirst("SELECT plays FROM story")->value().GetInt(0), 99);
}

// Field names end up in the SQL text as column names, where binding is impossible. The first field
// is valid, so the check has to reach the second one to refuse the record.
struct BadColumn {
    std::string title = "x";
    int weird = 0;
    void Fields(FieldVisitor& v) {
        v.Field("title", title);
        v.Field("weird\"); DROP TABLE story; --", weird);
    }
};

TEST_F(SqliteDatabaseTest, InsertRefusesNamesThatAreNotIdentifiers) {
    // Each entry breaks the identifier rule in its own way: a second statement, a quote, an empty
    // name, a leading digit, a space and a non-ASCII letter.
    for (const char* table : {"story; DROP TABLE story", "story\"", "", "1story", "st ory", "störy"}) {
        auto inserted = db_.Insert(table, Story{});
        ASSERT_FALSE(inserted.ok()) << table;
        EXPECT_NE(inserted.error().find("not a valid table name"), std::string::npos) << inserted.error();
    }
    auto column = db_.Insert("story", BadColumn{});
    ASSERT_FALSE(column.ok());
    EXPECT_NE(column.error().find("not a valid column name"), std::string::npos) << column.error();
    EXPECT_TRUE(TableExists("story"));
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(SqliteDatabase::IsIdentifier("story_2"));
    EXPECT_TRUE(SqliteDatabase::IsIdentifier("_x"));
}

TEST_F(SqliteDatabaseTest, CachedStatementsFollowSchemaChangesAndStayBounded) {
    ASSERT_TRUE(db_.Execute("INSERT INTO story (title) VALUES (?)", "a").ok());
    // This puts the statement in the cache before the table changes, and the same text is run
    // again after ALTER TABLE. The row is also read after that change, so a fetched row must keep
    // its own columns independently of the statement.
    auto before = db_.QueryFirst("SELECT * FROM story");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(db_.Execute("ALTER TABLE story ADD COLUMN author TEXT DEFAULT 'anon'").ok());
    auto after = db_.QueryFirst("SELECT * FROM story");
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_EQ((*after)->GetText("author"), "anon");
    EXPECT_EQ((*after)->ColumnCount(), (*before)->ColumnCount() + 1);

    // Each number gives a new SQL text and so a new candidate for the cache; i = 41 runs "SELECT
    // 41 + ?" with 1 and must return 42. Old entries have to make way without disturbing results.
    for (int i = 0; i < 200; ++i) {
        auto row = db_.QueryFirst(fmt::format("SELECT {} + ?", i), 1);
        ASSERT_TRUE(row.ok()) << row.error();
        EXPECT_EQ((*row)->GetInt(0), i + 1);
    }
    EXPECT_LE(db_.CachedStatementCount(), SqliteDatabase::kStatementCacheSize);
}

TEST_F(SqliteDatabaseTest, ScriptsRunInOrderAndStopAtTheFirstError) {
    auto ran = db_.ExecuteScript(R"(
        -- schema
        CREATE TABLE a (x);
        INSERT INTO a VALUES (1);
        INSERT INTO nowhere VALUES (2);
        INSERT INTO a VALUES (3);
    )");
    ASSERT_FALSE(ran.ok());
    EXPECT_NE(ran.error().find("INSERT INTO nowhere VALUES (2)"), std::string::npos) << ran.error();
    // One row means the insert before the error stayed and the one after it never ran. A script is
    // not a transaction of its own; wrap it in one if it must apply as a whole.
    EXPECT_EQ(Count("a"), 1);
    // SQLite would treat an unbound placeholder as NULL and insert it, so a script containing one
    // has to be rejected explicitly.
    EXPECT_FALSE(db_.ExecuteScript("INSERT INTO a VALUES (?)").ok());
}

TEST(SqlValueTest, GettersConvertOrFallBack) {
    EXPECT_EQ(SqlValue(" 42 ").AsInt64(-1), 42);
    EXPECT_EQ(SqlValue("4.7").AsInt64(-1), 4);
    EXPECT_EQ(SqlValue("abc").AsInt64(-1), -1);
    EXPECT_EQ(SqlValue().AsInt64(-1), -1);
    EXPECT_EQ(SqlValue(SqlBlob(std::string_view("12"))).AsInt64(-1), -1);
    EXPECT_EQ(SqlValue(1e30).AsInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SqlValue(7).AsText(), "7");
    EXPECT_EQ(SqlValue(0.5).AsText(), "0.5");
    EXPECT_EQ(SqlValue().AsText("none"), "none");
    EXPECT_TRUE(SqlValue("TRUE").AsBool());
    EXPECT_FALSE(SqlValue("false").AsBool(true));
    EXPECT_TRUE(SqlValue(2).AsBool());
}

}  // namespace sqlitetest
