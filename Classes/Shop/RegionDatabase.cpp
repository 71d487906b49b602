/*
 * Answers region lookups from an SQLite file, each query going through rows(), which turns a
 * closed database or a failed query into an empty list. StatInfo's field names do not describe
 * regions: infoId, startTime, endTime and totalTime are simply columns one to four, so startTime
 * is a province's or city's code but an area's postal code.
 */
#include "Classes/Shop/RegionDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "Platform/Foundation/Bundle.h"

std::string RegionDatabase::bundledPath() {
    return ns::Bundle::mainBundle().pathForResource("db_city", "db").value_or("");
}

RegionDatabase::RegionDatabase(const std::string& path) {
    // Opening creates a missing file: the package's database is only opened when it is there.
    std::error_code error;
    // The overload taking an error code reports a bad path as false instead of throwing, so the
    // constructor just leaves dataBase_ null.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) dataBase_ = db_.openDataBase(path);
}

RegionDatabase::~RegionDatabase() {
    if (dataBase_) sqlite3_close(dataBase_);
}

std::vector<StatInfo> RegionDatabase::rows(const std::string& sql, const std::vector<std::string>& values) {
    if (!dataBase_) return {};
    return db_.getStatList(dataBase_, sql, values).value_or(std::vector<StatInfo>{});
}

std::vector<StatInfo> RegionDatabase::provinces() {
    return rows("SELECT * FROM proviences;", {});
}

std::vector<StatInfo> RegionDatabase::citiesOfProvince(const std::string& provinceCode) {
    // The spelling follows the tables: "provience_id" here, but "province_id" in proviences.
    // Changing either makes the query fail, which looks like an empty list.
    return rows("SELECT * FROM citys WHERE provience_id = ?;", {provinceCode});
}

std::vector<StatInfo> RegionDatabase::areasOfCity(const std::string& cityCode) {
    return rows("SELECT * FROM areas WHERE city_id = ?;", {cityCode});
}

std::vector<StatInfo> RegionDatabase::areasWithId(const std::string& areaId) {
    return rows("SELECT * FROM areas WHERE id = ?;", {areaId});
}

std::vector<StatInfo> RegionDatabase::citiesWithCode(const std::string& cityCode) {
    return rows("SELECT * FROM citys WHERE city_id = ?;", {cityCode});
}

std::vector<StatInfo> RegionDatabase::provincesWithCode(const std::string& provinceCode) {
    return rows("SELECT * FROM proviences WHERE province_id = ?;", {provinceCode});
}

std::string RegionDatabase::postalCode(const std::string& areaId) {
    auto areas = areasWithId(areaId);
    return areas.empty() ? std::string() : areas.front().startTime;
}
