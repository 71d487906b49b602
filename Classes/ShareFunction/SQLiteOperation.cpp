/*
 * Runs SQL on a connection that the caller holds and passes to each call. Calls without values
 * hand the whole text to SQLite, while those with values prepare one statement, bind the values by
 * position, step it and finalize it on every way out. The list readers map columns to record
 * fields by number, so the queries and these readers must agree on column order. Failure is
 * reported apart from an empty result: no list, or -1 for a count.
 */
#include "Classes/ShareFunction/SQLiteOperation.h"

#include <sqlite3.h>

#include <functional>

namespace {

// How long a statement waits for another connection's lock before it fails.
constexpr int kLockWaitMilliseconds = 5000;

// A prepared statement that is finalized in every case.
class Statement {
public:
    // A null connection or failed preparation leaves stmt_ null, which ok() reports. Only the
    // first statement in the text is compiled, so a script of several must go through runWhole.
    Statement(sqlite3* db, const std::string& sql) {
        if (db &&
            sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    void bindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's string may
        // be gone before the step; insertData relies on this when it binds a temporary.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bindNull(int index) { sqlite3_bind_null(stmt_, index); }
    void bindAll(const std::vector<std::string>& values) {
        // SQLite numbers its parameters from 1, so values[0] goes to the first placeholder. A
        // placeholder without a value stays NULL.
        for (size_t i = 0; i < values.size(); ++i) bindText(static_cast<int>(i + 1), values[i]);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs the statements of the text in turn and stops at the first error; earlier ones stay in
// effect unless the text itself holds them in a transaction.
bool runWhole(sqlite3* db, const std::string& sql) {
    return db && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool runOnce(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
    Statement st(db, sql);
    if (!st.ok()) return false;
    st.bindAll(values);
    // Done means the statement ran, not that it touched a row: an update that matches nothing
    // still gives true. A statement that returns a row gives false.
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

std::string text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    // A database NULL becomes an empty string, so records cannot tell the two apart.
    if (!t) return {};
    // The length is asked after sqlite3_column_text, which may convert the value; it then counts
    // the bytes of the converted text and keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(t),
                       static_cast<size_t>(sqlite3_column_bytes(st, column)));
}

// Steps through every row; nothing when the query cannot be prepared or a step fails.
template <typename Record>
std::optional<std::vector<Record>> query(sqlite3* db, const std::string& sql,
                                         const std::vector<std::string>& values,
                                         const std::function<Record(sqlite3_stmt*)>& read) {
    Statement st(db, sql);
    if (!st.ok()) return std::nullopt;
    st.bindAll(values);
    std::vector<Record> rows;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) rows.push_back(read(st.get()));
    // An error midway discards the rows already read, so the caller gets either the full list or
    // nothing. A query without matches gives an empty list.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

// Opens the file, creating it if needed; the caller owns the returned connection and must close
// it.
sqlite3* SQLiteOperation::openDataBase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must be closed to
        // free it.
        sqlite3_close(db);
        return nullptr;
    }
    // Workers read the same file while the main thread writes (the background check reads the
    // periods of use as a favourite is stored): a statement meeting another connection's lock
    // waits for it instead of failing at once.
    sqlite3_busy_timeout(db, kLockWaitMilliseconds);
    return db;
}

bool SQLiteOperation::createTable(sqlite3* db, const std::string& sql) {
    return runWhole(db, sql);
}

bool SQLiteOperation::updateData(sqlite3* db, const std::string& sql) {
    return runWhole(db, sql);
}

bool SQLiteOperation::deleteData(sqlite3* db, const std::string& sql) {
    return runWhole(db, sql);
}

// The order of contentKey, not that of the dictionary, decides which placeholder gets which value.
// With keys "a" and "b" and a dictionary holding only "b", the first placeholder becomes NULL and
// the second gets b's value.
bool SQLiteOperation::insertData(sqlite3* db, const std::string& sql, const ns::Dictionary& contentDic,
                                 const std::vector<std::string>& contentKey) {
    Statement st(db, sql);
    if (!st.ok()) return false;
    for (size_t i = 0; i < contentKey.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const ns::Value* v = contentDic.find(contentKey[i]);
        if (!v || v->isMissing() || v->isNull()) {
            st.bindNull(index);
        } else {
            // Numbers and other values are bound as their text; the declared type of the column
            // decides whether SQLite turns them back into numbers.
            st.bindText(index, v->isString() ? std::string(v->string()) : v->description());
        }
    }
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

bool SQLiteOperation::updateData(sqlite3* db, const std::string& sql,
                                 const std::vector<std::string>& contentArray) {
    return runOnce(db, sql, contentArray);
}

bool SQLiteOperation::deleteData(sqlite3* db, const std::string& sql,
                                 const std::vector<std::string>& contentArray) {
    return runOnce(db, sql, contentArray);
}

std::optional<std::vector<SimplePageDownLoadCell>> SQLiteOperation::getData(
    sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray) {
    // Column 0 is skipped and columns 1 to 17 are read by position, so a column inserted in the
    // middle would shift every later field.
    return query<SimplePageDownLoadCell>(db, sql, contentArray, [](sqlite3_stmt* st) {
        SimplePageDownLoadCell c;
        c.templateId = text(st, 1);
        c.pageId = text(st, 2);
        c.contentID = text(st, 3);
        c.head = text(st, 4);
        c.subhead = text(st, 5);
        c.contentStr = text(st, 6);
        c.time = text(st, 7);
        c.pic = text(st, 8);
        c.downUrl = text(st, 9);
        c.path = text(st, 10);
        c.status = text(st, 11);
        // Stored as text, so it is parsed to a double and then narrowed to float.
        c.value = static_cast<float>(ns::textDoubleValue(text(st, 12)));
        c.listTemplateId = text(st, 13);
        c.listPageId = text(st, 14);
        c.readTemplateId = text(st, 15);
        c.readPageId = text(st, 16);
        c.firstId = text(st, 17);
        return c;
    });
}

std::optional<std::vector<SimplePagePlayCellInfo>> SQLiteOperation::getPlayList(
    sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray) {
    return query<SimplePagePlayCellInfo>(db, sql, contentArray, [](sqlite3_stmt* st) {
        SimplePagePlayCellInfo c;
        // Unlike the download and favourite lists, this one also reads column 0, as an integer.
        c.index = sqlite3_column_int(st, 0);
        c.templateId = text(st, 1);
        c.pageId = text(st, 2);
        c.contentID = text(st, 3);
        c.titleStr = text(st, 4);
        c.subtitle = text(st, 5);
        c.sortName = text(st, 6);
        c.magazineNo = text(st, 7);
        c.pic = text(st, 8);
        c.audioUrl = text(st, 9);
        c.time = text(st, 10);
        c.typePicURL = text(st, 11);
        return c;
    });
}

std::optional<std::vector<SimplePageCollectionCellInfo>> SQLiteOperation::getFavoriteList(
    sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray) {
    // Reads columns 1 to 8 and leaves out column 0.
    return query<SimplePageCollectionCellInfo>(db, sql, contentArray, [](sqlite3_stmt* st) {
        SimplePageCollectionCellInfo c;
        c.templateId = text(st, 1);
        c.pageId = text(st, 2);
        c.contentID = text(st, 3);
        c.type = text(st, 4);
        c.titleStr = text(st, 5);
        c.subtitle = text(st, 6);
        c.pic = text(st, 7);
        c.shareUrl = text(st, 8);
        return c;
    });
}

std::optional<std::vector<StatInfo>> SQLiteOperation::getStatList(
    sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray) {
    return query<StatInfo>(db, sql, contentArray, [](sqlite3_stmt* st) {
        // Counts from column 0, and fills StatInfo in the order its members are declared;
        // reordering them would silently swap values.
        return StatInfo{text(st, 0), text(st, 1), text(st, 2), text(st, 3)};
    });
}

// Counts the rows that the query returns by stepping through them. The query should therefore
// select the matching rows themselves: a COUNT(*) query returns one row and would give 1 whatever
// its value.
int SQLiteOperation::getDataCount(sqlite3* db, const std::string& sql,
                                  const std::vector<std::string>& contentArray) {
    Statement st(db, sql);
    if (!st.ok()) return -1;
    st.bindAll(contentArray);
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) ++rows;
    // A failed step gives -1 rather than the partial count, so callers must not take a negative
    // result for an empty table.
    return rc == SQLITE_DONE ? rows : -1;
}
