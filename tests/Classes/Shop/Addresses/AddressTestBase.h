#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "tests/support/ServiceScreenTest.h"

// The address screens of the sample built app 100001 against the local platform server. Member 31
// has three addresses in the seed: 27 (default, 浙江省杭州市西湖区), 28 (上海市浦东新区) and 29 (广东省
// 深圳市南山区, a long street); member 32 has address 30.
class AddressTestBase : public testing_support::ServiceScreenTest {
protected:
    void signIn(const std::string& memberId = "31") {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{
            {"id", memberId}, {"nickName", "茶友"}, {"phone", "13800138000"}, {"phoneState", 2}}));
    }

    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
        return screen;
    }

    // The member's addresses as the platform keeps them.
    std::vector<nlohmann::json> storedContacts(long long memberId) {
        std::vector<nlohmann::json> rows;
        auto reply = query(
            "SELECT id, name, phone, areaId, address1, address2, postalcode, isDefault FROM contacts "
            "WHERE memberId = " +
            std::to_string(memberId) + " ORDER BY id");
        for (const auto& row : reply) rows.push_back(row);
        return rows;
    }
    nlohmann::json query(const std::string& sql) { return server.database().query(sql); }
};

// A small region database written for a test, with the three tables in the shipped layout.
class RegionFixture {
public:
    explicit RegionFixture(const std::filesystem::path& file) : path_(file) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE proviences (id INTEGER PRIMARY KEY, province_id TEXT, name TEXT);"
            "CREATE TABLE citys (id INTEGER PRIMARY KEY, city_id TEXT, name TEXT, provience_id TEXT);"
            "CREATE TABLE areas (id TEXT PRIMARY KEY, zip TEXT, name TEXT, city_id TEXT);",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void run(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        char* error = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(error, nullptr) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
