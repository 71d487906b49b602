#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace platform_server {

// The server's data: one SQLite file, used by one statement at a time. The statements of query()
// and run() are prepared once per text and kept until close().
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const std::filesystem::path& path);
    void close();

    // Runs a script of statements; false (with lastError()) on the first failure.
    bool execute(const std::string& sql);
    // Runs every "*.sql" file of the folder in name order, all in one transaction: on a failure
    // nothing of the seed stays.
    bool seed(const std::filesystem::path& folder);

    // One statement with "?" parameters (numbers, texts, booleans, null): the rows as objects named
    // after their columns. Throws std::runtime_error when the statement fails.
    nlohmann::json query(const std::string& sql, const std::vector<nlohmann::json>& params = {});
    // One statement that changes data: the number of changed rows. Throws like query().
    int run(const std::string& sql, const std::vector<nlohmann::json>& params = {});

    std::string lastError() const;
    // How many statements query() and run() have run since the database was opened.
    uint64_t statementsRun() const;
    // How many rows all changes so far have inserted, updated or deleted: while it stays, the data does.
    int64_t changes() const;

private:
    nlohmann::json step(const std::string& sql, const std::vector<nlohmann::json>& params, int* changes);
    sqlite3_stmt* prepared(const std::string& sql);

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    uint64_t statementsRun_ = 0;
    std::string lastError_;
};

}  // namespace platform_server
