/*
 * Wraps one SQLite connection and a cache of prepared statements behind a recursive mutex. Work
 * takes one of two paths: execute() runs whole scripts, returns false on failure and leaves the
 * message in lastError_, while query() and run() go through step(), which binds parameters,
 * gathers rows and throws without touching lastError_. Both need an earlier successful open().
 * close() drops the cache together with the connection it belongs to.
 */
#include "PlatformServer/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform_server {

Database::~Database() {
    close();
}

bool Database::open(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    // The mutex is recursive, so close() and execute() can lock it again here. Statements of an
    // earlier file must go with their connection, before db_ is overwritten.
    close();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It holds the error text, so
        // the text is copied before close() releases the handle.
        lastError_ = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The server is the file's only user while it runs: the lock taken first is held, so that a
    // statement does not lock and unlock the file and look for a journal each time.
    execute("PRAGMA locking_mode = EXCLUSIVE");
    statementsRun_ = 0;
    return true;
}

void Database::close() {
    std::lock_guard lock(mutex_);
    // sqlite3_close refuses a connection that still has statements, so they are finalized first. A
    // second close() finds an empty map and a null handle and does nothing.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Database::execute(const std::string& sql) {
    std::lock_guard lock(mutex_);
    char* message = nullptr;
    if (!db_ || sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is allocated by SQLite and must be copied before it is freed. It stays null
        // when there is no connection, and sqlite3_free accepts null.
        lastError_ = message ? message : "no database";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Database::seed(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".sql") files.push_back(entry.path());
    if (ec) {
        lastError_ = "cannot read the seed folder " + folder.string();
        return false;
    }
    // A directory lists its files in no set order. The sort compares names as text, so "10.sql"
    // runs before "2.sql".
    std::sort(files.begin(), files.end());
    // Held from BEGIN to COMMIT, so that no statement of another thread slips into the
    // transaction.
    std::lock_guard lock(mutex_);
    if (!execute("BEGIN")) return false;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        if (!execute(text.str())) {
            // The rollback goes through execute() too and may overwrite lastError_, so the first
            // error is kept and put back afterwards.
            const std::string error = file.filename().string() + ": " + lastError_;
            execute("ROLLBACK");
            lastError_ = error;
            return false;
        }
    }
    return execute("COMMIT");
}

nlohmann::json Database::query(const std::string& sql, const std::vector<nlohmann::json>& params) {
    return step(sql, params, nullptr);
}

int Database::run(const std::string& sql, const std::vector<nlohmann::json>& params) {
    int changes = 0;
    step(sql, params, &changes);
    return changes;
}

std::string Database::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

int64_t Database::changes() const {
    std::lock_guard lock(mutex_);
    // SQLite counts from the opening of the connection, so the number starts again at 0 after a
    // new open().
    return db_ ? sqlite3_total_changes64(db_) : 0;
}

uint64_t Database::statementsRun() const {
    std::lock_guard lock(mutex_);
    return statementsRun_;
}

// The caller holds the mutex. The key is the exact text: values belong in parameters, since each
// different text adds a statement that stays until close().
sqlite3_stmt* Database::prepared(const std::string& sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    // Text that is empty or only a comment compiles without an error but yields no statement.
    if (!stmt) throw std::runtime_error("no statement in \"" + sql + "\"");
    statements_.emplace(sql, stmt);
    return stmt;
}

nlohmann::json Database::step(const std::string& sql, const std::vector<nlohmann::json>& params,
                              int* changes) {
    std::lock_guard lock(mutex_);
    if (!db_) throw std::runtime_error("no database");
    sqlite3_stmt* stmt = prepared(sql);
    ++statementsRun_;
    // Left ready for its next use, however this one ends.
    struct Reset {
        sqlite3_stmt* stmt;
        // Runs on return and on a throw alike. Without the reset a cached statement could keep its
        // read open; a reset alone keeps the bound values, which would leak into a later call that
        // passes fewer parameters.
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& p = params[i];
        int index = static_cast<int>(i + 1);
        if (p.is_null())
            sqlite3_bind_null(stmt, index);
        else if (p.is_boolean())
            sqlite3_bind_int(stmt, index, p.get<bool>() ? 1 : 0);
        else if (p.is_number_integer())
            sqlite3_bind_int64(stmt, index, p.get<sqlite3_int64>());
        else if (p.is_number())
            sqlite3_bind_double(stmt, index, p.get<double>());
        else {
            // Arrays and objects are stored as their JSON text. SQLITE_TRANSIENT makes SQLite copy
            // the bytes, because this string ends with the block, before the statement is stepped.
            std::string text = p.is_string() ? p.get<std::string>() : p.dump();
            sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    nlohmann::json rows = nlohmann::json::array();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        nlohmann::json row = nlohmann::json::object();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const char* name = sqlite3_column_name(stmt, c);
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row[name] = sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    row[name] = sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_NULL:
                    row[name] = nullptr;
                    break;
                default:
                    // Texts and blobs both land here. The explicit length keeps zero bytes inside
                    // the value.
                    row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                            sqlite3_column_bytes(stmt, c));
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    // Read while the mutex is still held, before another statement can change the connection's
    // count.
    if (changes) *changes = sqlite3_changes(db_);
    return rows;
}

}  // namespace platform_server
