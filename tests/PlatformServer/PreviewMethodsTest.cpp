/*
 * Drives the login, app, appList and version methods and plain file downloads of a platform
 * server, and checks both the JSON replies and the bytes that arrive. Methods go through call()
 * and files through client->Get, while the tests change the server's state directly with
 * server.database() and setFault(). A fault is set for one file path or one method, so a test can
 * break that answer and still use the others. Where an answer is held back, the request runs on a
 * second thread, and the test thread must call releaseHeld() before it joins that request.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// The preview client's methods on a fresh server.
class PreviewMethodsTest : public ServerFixture {
protected:
    std::vector<std::string> fileNames(const json& reply) {
        std::vector<std::string> names;
        for (const auto& url : reply["url"]) {
            const std::string u = url.get<std::string>();
            // For a URL without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole
            // string is kept.
            names.push_back(u.substr(u.rfind('/') + 1));
        }
        return names;
    }
};

TEST_F(PreviewMethodsTest, SignInByNameOrEmailWithThePassword) {
    for (const char* name : {"chayu_maker", "maker@lumora.test"}) {
        json reply = call("info.ws", "login", {{"userName", name}, {"passWord", "secret123"}});
        EXPECT_EQ(reply["retFlag"], true) << name;
        EXPECT_EQ(reply["userId"], "7");
        EXPECT_EQ(reply["userName"], "chayu_maker");
    }
    // Wrong password, unknown name and a third bad password must all look alike to the client:
    // retFlag false and no userId.
    for (const json& request : {json{{"userName", "chayu_maker"}, {"passWord", "pass456"}},
                                json{{"userName", "nobody"}, {"passWord", "secret123"}},
                                json{{"userName", "chayu_maker"}, {"passWord", ""}}}) {
        json reply = call("info.ws", "login", request);
        EXPECT_EQ(reply["retFlag"], false) << request.dump();
        EXPECT_FALSE(reply.contains("userId"));
    }
}

TEST_F(PreviewMethodsTest, AppListsOnlyTheFilesNewerThanTheClientsTime) {
    json all = call("software.ws", "app", {{"appId", "100002"}, {"updateTime", ""}});
    EXPECT_EQ(fileNames(all), (std::vector<std::string>{"clientBase.json", "icon.png", "page_1.json",
                                                        "page_2.json", "page_3.json"}));
    EXPECT_EQ(all["updateTime"], "2026-11-20 09:30:00");
    // Sending back the time just received must list nothing, so the comparison is strictly newer,
    // not newer or equal.
    EXPECT_EQ(call("software.ws", "app", {{"appId", "100002"}, {"updateTime", "2026-11-20 09:30:00"}})["url"]
                  .size(),
              0u);

    // Gives page_1.json a time later than the client's. Only that file is then listed, and the
    // reply's updateTime moves on to the new time, ready for the client's next request.
    server.database().run(
        "INSERT INTO built_app_files VALUES (100002, 'page_1.json', '2026-12-01 08:00:00')");
    json update = call("software.ws", "app", {{"appId", 100002}, {"updateTime", "2026-11-20 09:30:00"}});
    EXPECT_EQ(fileNames(update), std::vector<std::string>{"page_1.json"});
    EXPECT_EQ(update["updateTime"], "2026-12-01 08:00:00");
    EXPECT_EQ(call("software.ws", "app", {{"appId", "999"}})["retFlag"], false);

    // The listed files are served.
    auto file = client->Get("/apps/100002/page_1.json");
    // Stops here if the request itself failed, because the next lines dereference the result.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_NE(file->body.find("sys_pageID"), std::string::npos);
}

TEST_F(PreviewMethodsTest, AFileGetCanBeMadeToFail) {
    call("software.ws", "app", {{"appId", "100002"}, {"updateTime", ""}});
    using Kind = platform_server::Fault::Kind;
    // Http500 still produces a response, so the result is set and carries status 500. Drop below
    // breaks the transfer, so the result itself is false.
    server.setFault("files", "/apps/100002/icon.png", {Kind::Http500, 0});
    auto failed = client->Get("/apps/100002/icon.png");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    server.setFault("files", "/apps/100002/icon.png", {Kind::Drop, 0});
    // Half the body arrives, then the connection closes.
    EXPECT_FALSE(client->Get("/apps/100002/icon.png"));
    // The fault belongs to icon.png alone, and the client can make a new request after the broken
    // one.
    EXPECT_EQ(client->Get("/apps/100002/page_1.json")->status, 200);
}

// Spins until cond holds, for at most five seconds of real time.
bool eventually(const std::function<bool()>& cond) {
    // The steady clock keeps the limit right even if the system time is changed. The condition is
    // tested before the deadline, so one that already holds succeeds at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(PreviewMethodsTest, AFileBodyIsCutAtAByteOrHeldThereAndAMethodCanBeHeld) {
    std::string data(20000, '\0');
    // A repeating alphabet makes most lost or shifted bytes show up in the comparisons: byte 5000
    // is 'i', since 5000 % 26 = 8.
    for (size_t i = 0; i < data.size(); ++i) data[i] = char('a' + i % 26);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is requested.
    std::ofstream(server.filesDir() / "long.bin", std::ios::binary) << data;
    using Kind = platform_server::Fault::Kind;
    // Atomic because the test thread polls it while a download thread adds to it. The plain string
    // body has no such protection and may be read only when no download is running.
    std::atomic<size_t> received = 0;
    std::string body;
    auto get = [&] {
        return client->Get("/long.bin", [&](const char* bytes, size_t n) {
            body.append(bytes, n);
            received += n;
            // Returning true tells the client to go on receiving.
            return true;
        });
    };

    // The third value is the byte at which the body is cut. The bytes before it still reach the
    // receiver, although the result is false.
    server.setFault("files", "/long.bin", {Kind::Drop, 0, 5000});
    EXPECT_FALSE(get());
    EXPECT_EQ(body, data.substr(0, 5000));
    body.clear();
    // Without a byte position the cut falls at half the length, here 20000 / 2 = 10000.
    server.setFault("files", "/long.bin", {Kind::Drop, 0, std::nullopt});
    EXPECT_FALSE(get());
    EXPECT_EQ(body, data.substr(0, 10000)) << "half the body";
    body.clear();
    // The two cut downloads have already counted 5000 + 10000 = 15000 bytes, which would satisfy
    // the wait for 7000 at once.
    received = 0;

    server.setFault("files", "/long.bin", {Kind::Hold, 0, 7000});
    // The async policy forces a separate thread. A deferred call would not start before
    // held.get(), and the wait below would run out.
    auto held = std::async(std::launch::async, get);
    // Released before any assertion can leave the test, so that the getter always returns.
    const bool reached = eventually([&] { return received >= 7000; });
    // Both observations must be made before the release, after which the rest of the body may
    // arrive at any moment.
    const size_t sent = received;
    const bool waiting = held.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    server.releaseHeld();
    ASSERT_TRUE(reached);
    EXPECT_EQ(sent, 7000u);
    EXPECT_TRUE(waiting);
    // Joining the getter makes it valid to read body, which must now hold the first 7000 bytes and
    // the remaining 13000.
    auto whole = held.get();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(body, data);

    // A held method answers once released; clearing the faults serves the file whole again.
    server.setFault("software.ws", "version", {Kind::Hold, 0, std::nullopt});
    // Emptied first, so that any request seen by the wait below is the version call.
    server.clearRequests();
    auto version = std::async(std::launch::async, [&] {
        return call("software.ws", "version", {{"deviceType", "0"}});
    });
    const bool arrived = eventually([&] { return !server.lastRequests().empty(); });
    const bool answered = version.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    server.releaseHeld();
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(answered);
    EXPECT_EQ(version.get()["retFlag"], true);
    server.clearFaults();
    auto plain = client->Get("/long.bin");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, data);
}

TEST_F(PreviewMethodsTest, AppListSearchesByNameOrIdAndPages) {
    auto ids = [](const json& reply) {
        std::vector<std::string> out;
        // The conversion to std::string throws if an id is a JSON number, so this also checks that
        // ids are sent as strings.
        for (const auto& app : reply["item"]) out.push_back(app["id"]);
        return out;
    };
    const json base = {{"userId", "7"}, {"currPage", 1}, {"pageSize", 1000}, {"userName", ""}};
    json all = call("software.ws", "appList", base);
    EXPECT_EQ(all["count"], 2);
    EXPECT_EQ(ids(all), (std::vector<std::string>{"100001", "100002"}));
    EXPECT_EQ(all["item"][1]["updateTime"], "2026-11-20 09:30:00");
    json byName = base, byId = base, second = base;
    byName["userName"] = "Notes";
    // "0001" is part of 100001 but not of 100002, so a match inside the id picks exactly one app.
    byId["userName"] = "0001";
    second["pageSize"] = 1;
    second["currPage"] = 2;
    EXPECT_EQ(ids(call("software.ws", "appList", byName)), std::vector<std::string>{"100002"});
    EXPECT_EQ(ids(call("software.ws", "appList", byId)), std::vector<std::string>{"100001"});
    json page = call("software.ws", "appList", second);
    EXPECT_EQ(ids(page), std::vector<std::string>{"100002"});
    // The count covers all matching apps, not just the single one on this page.
    EXPECT_EQ(page["count"], 2);
    EXPECT_EQ(call("software.ws", "appList", {{"userId", "42"}})["retFlag"], false);
    json farPage = base;
    // The largest signed 64-bit value: multiplied by the page size of 1000 it would overflow, so a
    // refusal is expected rather than an empty page.
    farPage["currPage"] = 9223372036854775807LL;
    EXPECT_EQ(call("software.ws", "appList", farPage)["retFlag"], false);
}

TEST_F(PreviewMethodsTest, AppListAsksTheDatabaseAsOftenForOneAppAsForThirty) {
    // User 8 gets thirty copies of the small app; one has a file the platform changed later.
    for (int i = 0; i < 30; ++i)
        server.database().run(
            "INSERT INTO built_apps (appId, userId, name, createTime, folder) VALUES (?, 8, ?, ?, ?)",
            {300000 + i, "Copy " + std::to_string(i), "2026-12-01 12:00:00",
             "PlatformServer/seed/apps/100002"});
    server.database().run(
        "INSERT INTO built_app_files (appId, name, updateTime) VALUES (300003, 'page_1.json', '2026-12-05 "
        "08:00:00')");
    auto listed = [&](int pageSize, uint64_t* statements) {
        // The counter runs on from earlier calls, so the cost of one request is the difference
        // around it.
        const uint64_t before = server.database().statementsRun();
        json reply =
            call("software.ws", "appList", {{"userId", "8"}, {"currPage", 1}, {"pageSize", pageSize}});
        *statements = server.database().statementsRun() - before;
        return reply;
    };
    uint64_t forOne = 0, forThirty = 0;
    EXPECT_EQ(listed(1, &forOne)["item"].size(), 1u);
    json all = listed(30, &forThirty);
    ASSERT_EQ(all["item"].size(), 30u);
    // Equal counts show that the list does not run extra statements for each app it returns.
    EXPECT_EQ(forThirty, forOne);
    // Item 3 is app 300003, whose changed file is later than its creation. Item 4 has no such row
    // and shows its creation time.
    EXPECT_EQ(all["item"][3]["updateTime"], "2026-12-05 08:00:00");
    EXPECT_EQ(all["item"][4]["updateTime"], "2026-12-01 12:00:00");
}

}  // namespace
