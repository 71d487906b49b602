#pragma once

#include <string>
#include <vector>

#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/ShareFunction/StatInfo.h"

struct sqlite3;

// The read-only region database of the application package ("db_city" of type "db"): provinces,
// their cities and the cities' areas (districts). Rows come as StatInfo records of their first
// four columns:
//   proviences: row id (1, 2, 3 ... in select order), province code, name
//   citys:      -, city code, name, province code
//   areas:      area id, postal code (empty when unknown), name, city code
// Values are bound as statement parameters. A missing or unreadable file gives no rows.
class RegionDatabase {
public:
    // The database shipped in the application package.
    static std::string bundledPath();

    explicit RegionDatabase(const std::string& path = bundledPath());
    ~RegionDatabase();
    RegionDatabase(const RegionDatabase&) = delete;
    RegionDatabase& operator=(const RegionDatabase&) = delete;

    bool isOpen() const { return dataBase_ != nullptr; }

    std::vector<StatInfo> provinces();
    std::vector<StatInfo> citiesOfProvince(const std::string& provinceCode);
    std::vector<StatInfo> areasOfCity(const std::string& cityCode);
    std::vector<StatInfo> areasWithId(const std::string& areaId);
    std::vector<StatInfo> citiesWithCode(const std::string& cityCode);
    std::vector<StatInfo> provincesWithCode(const std::string& provinceCode);
    // The postal code of an area, when the database has one.
    std::string postalCode(const std::string& areaId);

private:
    std::vector<StatInfo> rows(const std::string& sql, const std::vector<std::string>& values);

    SQLiteOperation db_;
    sqlite3* dataBase_ = nullptr;
};
