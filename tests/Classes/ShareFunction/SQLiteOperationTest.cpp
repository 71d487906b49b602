/*
 * Runs SQLiteOperation against a real database file in a temporary directory, with the tables
 * created afresh for each fixture test. Writes go in through insertData, updateData and
 * deleteData, and the list readers and getDataCount read them back. The readers keep failure apart
 * from an empty result: an empty optional or -1 means the query failed, an empty list or 0 means
 * no row matched. The caller owns the handle throughout, so the tests close what they open. One
 * test uses further connections and a thread to check waiting on a lock.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Classes/ShareFunction/SQLiteOperation.h"
#include "tests/support/TestSupport.h"

namespace {

// FID is an INTEGER PRIMARY KEY, which SQLite makes an alias of the row id: an insert that leaves
// it out gets a number assigned.
const char* kTables =
    "CREATE TABLE TBL_MUSIC (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, CONTENTID TEXT, HEAD "
    "TEXT,"
    " SUBHEAD TEXT, CONTENTSTR TEXT, TIME TEXT, PIC TEXT, DOWNURL TEXT, PATH TEXT, STATUS TEXT, VALUE TEXT,"
    " LISTTEMPLATEID TEXT, LISTPAGEID TEXT, READTEMPLATEID TEXT, READPAGEID TEXT, FIRSTID TEXT);"
    "CREATE TABLE TBL_MUSICLIST (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, CONTENTID TEXT, "
    "TITLE TEXT,"
    " SUBTITLE TEXT, SORTNAME TEXT, MAGAZINENO TEXT, PIC TEXT, AUDIOURL TEXT, TIME TEXT, TYPEPICURL TEXT);"
    "CREATE TABLE TBL_FAVORITE (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, CONTENTID TEXT, TYPE "
    "TEXT,"
    " TITLE TEXT, SUBTITLE TEXT, PIC TEXT, SHAREURL TEXT);"
    "CREATE TABLE TBL_STAT (FID INTEGER PRIMARY KEY, STARTTIME TEXT, ENDTIME TEXT, TOTALTIME TEXT);";

// The eight placeholders are filled from the row in the order of kFavoriteKeys, so the column list
// here and the keys below must change together. Their names differ (TITLE takes titleStr), and
// only the position ties them.
const char* kInsertFavorite =
    "INSERT INTO TBL_FAVORITE (TEMPLATEID, PAGEID, CONTENTID, TYPE, TITLE, SUBTITLE, PIC, SHAREURL)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const std::vector<std::string> kFavoriteKeys = {"templateId", "pageId",   "contentID", "type",
                                                "titleStr",   "subtitle", "pic",       "shareUrl"};

class SQLiteOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dir_ is declared before db_ and destroyed only after TearDown has run, so the directory
        // object outlives the open handle.
        db_ = op_.openDataBase((dir_.path() / "data.sqlite3").string());
        ASSERT_NE(db_, nullptr);
        ASSERT_TRUE(op_.createTable(db_, kTables));
    }
    void TearDown() override {
        // The wrapper never closes the caller's handle, so this close is the only one and succeeds.
        if (db_) {
            // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is left over.
            // SQLITE_OK thus also proves that the wrapper finalized its statements in the test,
            // including after errors.
            EXPECT_EQ(sqlite3_close(db_), SQLITE_OK);
        }
    }

    void addFavorite(const std::string& pageId, const std::string& type, const std::string& title) {
        ns::Dictionary row{{"templateId", "t1"}, {"pageId", pageId},       {"contentID", "c1"},
                           {"type", type},       {"titleStr", title},      {"subtitle", "sub"},
                           {"pic", "a.png"},     {"shareUrl", "http://x/"}};
        ASSERT_TRUE(op_.insertData(db_, kInsertFavorite, row, kFavoriteKeys));
    }

    testing_support::TempDir dir_;
    SQLiteOperation op_;
    sqlite3* db_ = nullptr;
};

TEST_F(SQLiteOperationTest, BoundTextsWithQuotesAndChineseRoundTripAndMatchExactly) {
    // Pasted into the SQL, this text would end the literal at its first quote. As a bound
    // parameter it is plain data and must come back unchanged.
    const std::string tricky = "it's \"x\"'; DROP TABLE TBL_FAVORITE; --";
    addFavorite(tricky, "1", "收藏的页面");
    // The two extra rows catch a loose match: "it" is what remains of the text before the quote,
    // and the next row has the right page but another type. Only the first row may be found.
    addFavorite("it", "1", "other");
    addFavorite(tricky, "2", "wrong type");

    auto rows =
        op_.getFavoriteList(db_, "SELECT * FROM TBL_FAVORITE WHERE PAGEID = ?1 AND TYPE = ?2", {tricky, "1"});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    const auto& r = rows->front();
    EXPECT_EQ(r.templateId, "t1");
    EXPECT_EQ(r.pageId, tricky);
    EXPECT_EQ(r.contentID, "c1");
    EXPECT_EQ(r.type, "1");
    EXPECT_EQ(r.titleStr, "收藏的页面");
    EXPECT_EQ(r.subtitle, "sub");
    EXPECT_EQ(r.pic, "a.png");
    EXPECT_EQ(r.shareUrl, "http://x/");
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_FAVORITE", {}), 3);
}

TEST_F(SQLiteOperationTest, MissingTableIsToldApartFromEmptyResult) {
    // The same reader gives an empty optional for a table that does not exist and an empty list
    // for one without matching rows; a caller has to test has_value() before it concludes that
    // there is no data.
    auto none = op_.getStatList(db_, "SELECT * FROM TBL_NOPE WHERE FID = ?", {"1"});
    EXPECT_FALSE(none.has_value());
    auto empty = op_.getStatList(db_, "SELECT * FROM TBL_STAT WHERE FID = ?", {"1"});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_NOPE", {}), -1);
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_STAT", {}), 0);
    EXPECT_FALSE(op_.getData(db_, "SELECT * FROM TBL_NOPE", {}).has_value());
    EXPECT_FALSE(op_.getPlayList(db_, "SELECT * FROM TBL_NOPE", {}).has_value());
    EXPECT_FALSE(op_.getFavoriteList(db_, "SELECT * FROM TBL_NOPE", {}).has_value());
}

TEST_F(SQLiteOperationTest, StepErrorInTheMiddleOfAQueryIsAFailureNotAShortResult) {
    // Both statements in the one string are run, as the size of 2 further down confirms.
    ASSERT_TRUE(op_.updateData(db_,
                               "INSERT INTO TBL_STAT VALUES (1, 'a', 'b', '1.0');"
                               "INSERT INTO TBL_STAT VALUES (2, 'c', 'd', '2.0');"));
    // The second row makes abs() overflow, which SQLite reports as a step error.
    const std::string sql =
        "SELECT FID, STARTTIME, ENDTIME, CASE WHEN FID = 2 THEN abs(FID - 2 - 9223372036854775807 - 1)"
        " ELSE TOTALTIME END"
        " FROM TBL_STAT";  // rowid order: the first row comes out before the error
    // For FID 2 the argument is 2 - 2 - 9223372036854775807 - 1 = -9223372036854775808, the
    // smallest 64-bit integer, whose absolute value does not fit. Row 1 has been read by then and
    // must be dropped: returning it alone would look like a complete result of one row.
    EXPECT_FALSE(op_.getStatList(db_, sql, {}).has_value());
    EXPECT_EQ(op_.getDataCount(db_, sql, {}), -1);

    auto all = op_.getStatList(db_, "SELECT * FROM TBL_STAT ORDER BY FID", {});
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[1].infoId, "2");
    EXPECT_EQ((*all)[1].startTime, "c");
    EXPECT_EQ((*all)[1].endTime, "d");
    EXPECT_EQ((*all)[1].totalTime, "2.0");
}

TEST_F(SQLiteOperationTest, FailedStatementsLeaveTheCallersHandleOpen) {
    // The failures cover a syntax error and missing tables, through the overloads with and without
    // parameters.
    EXPECT_FALSE(op_.createTable(db_, "CREATE TABLE oops ("));
    EXPECT_FALSE(op_.deleteData(db_, "DELETE FROM TBL_NOPE"));
    EXPECT_FALSE(op_.updateData(db_, "UPDATE TBL_NOPE SET X = 1"));
    EXPECT_FALSE(op_.deleteData(db_, "DELETE FROM TBL_NOPE WHERE FID = ?", {"1"}));
    EXPECT_FALSE(op_.updateData(db_, "UPDATE TBL_NOPE SET X = ?", {"1"}));
    // The handle still works after every failure; TearDown closes it exactly once.
    addFavorite("p", "1", "still open");
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_FAVORITE", {}), 1);
}

TEST_F(SQLiteOperationTest, MissingKeysBindNullAndNullColumnsReadAsEmpty) {
    // Two ways to have no value: contentID is not in the dictionary at all, and nothing is there
    // but holds null. Both must be stored as SQL NULL, not as empty text, which the IS NULL count
    // checks.
    ns::Dictionary partial{{"templateId", "t"}, {"pageId", "p"}, {"nothing", ns::Value::null()}};
    ASSERT_TRUE(op_.insertData(
        db_, "INSERT INTO TBL_MUSIC (TEMPLATEID, PAGEID, CONTENTID, VALUE) VALUES (?, ?, ?, ?)", partial,
        {"templateId", "pageId", "contentID", "nothing"}));
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_MUSIC WHERE CONTENTID IS NULL AND VALUE IS NULL", {}),
              1);
    // The explicit FID 9 fixes the order of the query below: the partial row got 1 in the empty
    // table, so descending order puts the full row first.
    ASSERT_TRUE(
        op_.updateData(db_,
                       "INSERT INTO TBL_MUSIC VALUES (9, 't2', 'p2', 'c2', 'h', 'sh', 'cs', 'tm', 'pic',"
                       " 'http://d/m.mp3', '/x/m.mp3', '1', '0.5', 'lt', 'lp', 'rt', 'rp', 'f')"));

    auto rows = op_.getData(db_, "SELECT * FROM TBL_MUSIC ORDER BY FID DESC", {});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    const auto& full = (*rows)[0];
    EXPECT_EQ(full.templateId, "t2");
    EXPECT_EQ(full.head, "h");
    EXPECT_EQ(full.subhead, "sh");
    EXPECT_EQ(full.contentStr, "cs");
    EXPECT_EQ(full.time, "tm");
    EXPECT_EQ(full.downUrl, "http://d/m.mp3");
    EXPECT_EQ(full.path, "/x/m.mp3");
    EXPECT_EQ(full.status, "1");
    // The column holds the text '0.5', which is read as a number; a NULL there reads as 0 in the
    // sparse row.
    EXPECT_FLOAT_EQ(full.value, 0.5f);
    EXPECT_EQ(full.listTemplateId, "lt");
    EXPECT_EQ(full.listPageId, "lp");
    EXPECT_EQ(full.readTemplateId, "rt");
    EXPECT_EQ(full.readPageId, "rp");
    EXPECT_EQ(full.firstId, "f");
    const auto& sparse = (*rows)[1];
    EXPECT_EQ(sparse.templateId, "t");
    EXPECT_EQ(sparse.contentID, "");
    EXPECT_EQ(sparse.value, 0.0f);
}

TEST_F(SQLiteOperationTest, PlayListRowsReadTheRowIdAsIndex) {
    ASSERT_TRUE(
        op_.updateData(db_,
                       "INSERT INTO TBL_MUSICLIST VALUES (7, 't', 'p', 'c', '歌', 'sub', 'sort', 'm1',"
                       " 'pic', 'http://a/1.mp3', '03:10', 'tp')"));
    auto rows = op_.getPlayList(db_, "SELECT * FROM TBL_MUSICLIST WHERE AUDIOURL = ?", {"http://a/1.mp3"});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    const auto& r = rows->front();
    // The index is the FID column, not the position in the result, which would be 0.
    EXPECT_EQ(r.index, 7);
    EXPECT_EQ(r.titleStr, "歌");
    EXPECT_EQ(r.sortName, "sort");
    EXPECT_EQ(r.magazineNo, "m1");
    EXPECT_EQ(r.audioUrl, "http://a/1.mp3");
    EXPECT_EQ(r.time, "03:10");
    EXPECT_EQ(r.typePicURL, "tp");

    // The parameter is the text "7", but FID has integer affinity, so SQLite converts it before
    // comparing and the row is found.
    EXPECT_TRUE(op_.deleteData(db_, "DELETE FROM TBL_MUSICLIST WHERE FID = ?", {"7"}));
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_MUSICLIST", {}), 0);
}

// A worker reads the file (the background check reads TBL_STAT) while the main thread stores a
// favourite: the write waits for the read to end instead of being lost.
TEST_F(SQLiteOperationTest, AWriteWaitsForAReadOfAnotherConnection) {
    const std::string path = (dir_.path() / "data.sqlite3").string();
    sqlite3* reader = op_.openDataBase(path);
    ASSERT_NE(reader, nullptr);
    // BEGIN alone takes no lock. The SELECT takes the shared lock, and the open transaction keeps
    // it until COMMIT, so the insert below cannot finish before then.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT * FROM TBL_STAT;", nullptr, nullptr, nullptr), SQLITE_OK);

    // The read ends once the writer waits for it: a waiting writer keeps new reads out, which a
    // connection that does not wait sees at once.
    std::atomic<bool> writeReturned = false;
    // The probe is opened with plain sqlite3_open and has no busy timeout, so SQLITE_BUSY reaches
    // the loop at once. The reader's lock is released only after that sign, which proves that the
    // writer really had to wait; no sleep of a guessed length is needed.
    std::thread worker([&] {
        sqlite3* probe = nullptr;
        sqlite3_open(path.c_str(), &probe);
        // The flag is the second way out: if insertData gave up without waiting, the probe might
        // never see SQLITE_BUSY, and join would hang instead of the test failing.
        while (!writeReturned &&
               sqlite3_exec(probe, "SELECT * FROM TBL_STAT;", nullptr, nullptr, nullptr) != SQLITE_BUSY)
            std::this_thread::yield();
        sqlite3_close(probe);
        sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    });
    // The six other keys of kFavoriteKeys are absent and bind NULL.
    ns::Dictionary row{{"pageId", "1002"}, {"type", "1"}};
    const bool stored = op_.insertData(db_, kInsertFavorite, row, kFavoriteKeys);
    // Must be set before join, because the worker may still be looping on it.
    writeReturned = true;
    worker.join();
    // The worker commits on this connection, so it may be closed only after the join.
    sqlite3_close(reader);
    EXPECT_TRUE(stored);
    EXPECT_EQ(op_.getDataCount(db_, "SELECT * FROM TBL_FAVORITE", {}), 1);
}

TEST(SQLiteOperationOpen, UnopenableFileGivesNothing) {
    testing_support::TempDir dir;
    SQLiteOperation op;
    // SQLite creates a missing file but not missing directories, so this open fails.
    EXPECT_EQ(op.openDataBase((dir.path() / "no" / "such" / "dir" / "x.sqlite3").string()), nullptr);
}

}  // namespace
