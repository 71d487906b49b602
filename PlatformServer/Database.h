#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace platform_server {

// The server's data: one SQLite file, used by one statement at a time.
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
    // Runs every "*.sql" file of the folder in name order.
    bool seed(const std::filesystem::path& folder);

    // One statement with "?" parameters (numbers, texts, booleans, null): the rows as objects named
    // after their columns. Throws std::runtime_error when the statement fails.
    nlohmann::json query(const std::string& sql, const std::vector<nlohmann::json>& params = {});
    // One statement that changes data: the number of changed rows. Throws like query().
    int run(const std::string& sql, const std::vector<nlohmann::json>& params = {});

    std::string lastError() const;

private:
    nlohmann::json step(const std::string& sql, const std::vector<nlohmann::json>& params, int* changes);

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

}  // namespace platform_server
