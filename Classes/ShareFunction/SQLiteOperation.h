#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/ShareFunction/SimplePageCollectionCellInfo.h"
#include "Classes/ShareFunction/SimplePageDownLoadCell.h"
#include "Classes/ShareFunction/SimplePagePlayCellInfo.h"
#include "Classes/ShareFunction/StatInfo.h"
#include "Platform/Foundation/Value.h"

struct sqlite3;

// A thin wrapper over the SQLite C interface. It holds no state: every operation takes a handle that
// the caller opened with openDataBase and closes itself with sqlite3_close; the wrapper never closes
// it. Values are always bound as text to the statement's numbered parameters (?, ?1, ...).
// Row records are filled by column position, so queries select every column in table order.
class SQLiteOperation {
public:
    // Opens (or creates) the file; nullptr when it cannot be opened. A statement on the handle that
    // meets a lock of another connection (a worker's read) waits for it, up to five seconds.
    sqlite3* openDataBase(const std::string& path);

    // Statements without values, run whole (the text may hold several statements).
    bool createTable(sqlite3* db, const std::string& sql);
    bool updateData(sqlite3* db, const std::string& sql);
    bool deleteData(sqlite3* db, const std::string& sql);

    // One statement with values; true when it ran to completion. Parameter i is bound to the
    // dictionary's value for the i-th key (SQL NULL when the key is missing or null).
    bool insertData(sqlite3* db, const std::string& sql, const ns::Dictionary& contentDic,
                    const std::vector<std::string>& contentKey);
    bool updateData(sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray);
    bool deleteData(sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray);

    // Queries: every result row as a record; nothing when the query cannot be prepared or a step
    // fails before the end of the result.
    std::optional<std::vector<SimplePageDownLoadCell>> getData(sqlite3* db, const std::string& sql,
                                                               const std::vector<std::string>& contentArray);
    std::optional<std::vector<SimplePagePlayCellInfo>> getPlayList(
        sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray);
    std::optional<std::vector<SimplePageCollectionCellInfo>> getFavoriteList(
        sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray);
    std::optional<std::vector<StatInfo>> getStatList(sqlite3* db, const std::string& sql,
                                                     const std::vector<std::string>& contentArray);
    // Number of result rows, or -1 when the query cannot be prepared or a step fails.
    int getDataCount(sqlite3* db, const std::string& sql, const std::vector<std::string>& contentArray);
};
