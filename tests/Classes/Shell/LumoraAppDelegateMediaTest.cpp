/*
 * Checks how the application delegate chooses between a downloaded file and a stream when it plays
 * a track, and how it caches arrays as property lists in the Documents directory. The fixture
 * points the sandbox at a temporary home and fills TBL_MUSIC in the client directory's
 * data.sqlite3. playAudioWithString leaves its player in audioPlay, where the tests read a play
 * type of 0 for the local file and 1 for a stream. The delegate and the reachability override are
 * shared by the whole process, so SetUp and TearDown put them back.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/StaticItemView/AudioStreamer.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/Reachability.h"
#include "tests/support/TestSupport.h"

namespace {

class LumoraAppDelegateMediaTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        LumoraAppDelegate::resetShared();
        net::Reachability::setOverride(net::ReachabilityFlags{true, false, false, true});
        ASSERT_TRUE(ns::Sandbox::setHome(home_.path()));
        state().clientResourcesDir = (home_.path() / "Documents" / "10001").string();
        std::filesystem::create_directories(state().clientResourcesDir);
        localTrack_ = (testing_support::sourceDir() / "PlatformServer/media/tone.mp3").string();
    }
    void TearDown() override {
        // The player is stopped while the delegate still holds it, before resetShared gives the
        // next test a fresh delegate.
        if (app().audioPlay) app().audioPlay->stop();
        net::Reachability::setOverride(std::nullopt);
        ManualClockTest::TearDown();
        LumoraAppDelegate::resetShared();
    }
    static LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    static AppState& state() { return AppState::shared(); }
    // Inserts the rows in the order given. FID is left out of the insert, so SQLite numbers the
    // rows upward and a later pair gets the higher FID. All rows share localTrack_ as their PATH,
    // which leaves DOWNURL and STATUS as the only differences between them.
    void addMusicRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((state().clientResourcesDir + "/data.sqlite3").c_str(), &db), SQLITE_OK);
        sqlite3_exec(
            db,
            "CREATE TABLE IF NOT EXISTS TBL_MUSIC (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
            "CONTENTID TEXT, HEAD TEXT, SUBHEAD TEXT, CONTENTSTR TEXT, TIME TEXT, PIC TEXT, DOWNURL TEXT, "
            "PATH TEXT, STATUS TEXT, VALUE TEXT, LISTTEMPLATEID TEXT, LISTPAGEID TEXT, READTEMPLATEID "
            "TEXT, READPAGEID TEXT, FIRSTID TEXT);",
            nullptr, nullptr, nullptr);
        for (const auto& [url, status] : rows) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO TBL_MUSIC (DOWNURL, PATH, STATUS) VALUES (?, ?, ?)", -1, &st,
                               nullptr);
            sqlite3_bind_text(st, 1, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, localTrack_.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, status.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }

    testing_support::TempDir home_;
    std::string localTrack_;
};

}  // namespace

// Nothing listens on port 9 of the loopback: a track that streams fails there at once.
TEST_F(LumoraAppDelegateMediaTest, TrackPlaysFromTheDownloadedFileOnlyWhenItsLastRowIsComplete) {
    const std::string done = "http://127.0.0.1:9/it's done.mp3";
    const std::string partial = "http://127.0.0.1:9/partial.mp3";
    const std::string twice = "http://127.0.0.1:9/twice.mp3";
    // The first address has a single quote in it, so the delegate's lookup must find a row whose
    // text would end a quoted SQL string early.
    addMusicRows({{done, "1"}, {partial, "0"}, {twice, "1"}, {twice, "0"}});
    struct Case {
        std::string text;
        int type;
        int32_t playType;
    };
    const Case cases[] = {
        {done, 0, 0},     // complete download, quote and all: the local file
        {partial, 0, 1},  // incomplete: streamed
        {twice, 0, 1},    // the last row decides
        {"http://127.0.0.1:9/unknown.mp3", 0, 1},
        {localTrack_, -2, 0},  // a local file never asks the database
    };
    // Holding the old player keeps its address from being reused, so a differing pointer proves
    // that a new player was made, and its stopped state can still be read.
    std::shared_ptr<AudioStreamer> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        app().playAudioWithString(c.text, c.type);
        auto player = app().audioPlay;
        ASSERT_TRUE(player);
        EXPECT_NE(player, previous);
        EXPECT_EQ(player->playType(), c.playType);
        // The player keeps the text it was asked for, even when the sound comes from localTrack_.
        EXPECT_EQ(player->playUrl(), c.text);
        // Only local tracks are checked for playing, since a stream to port 9 may already have
        // failed.
        if (c.playType == 0) {
            EXPECT_TRUE(player->isPlaying());
        }
        if (previous) {
            EXPECT_FALSE(previous->isPlaying());
        }
        previous = player;
    }
}

TEST_F(LumoraAppDelegateMediaTest, WithoutADatabaseTheTrackStreams) {
    // The whole client directory goes, so there is no data.sqlite3 to look in and the track has to
    // fall back to streaming.
    std::filesystem::remove_all(state().clientResourcesDir);
    app().playAudioWithString("http://127.0.0.1:9/a.mp3", 0);
    EXPECT_EQ(app().audioPlay->playType(), 1);
}

TEST_F(LumoraAppDelegateMediaTest, CacheFilesRoundTripInDocuments) {
    // A file that was not written yet gives an empty result, not an empty array.
    EXPECT_FALSE(LumoraAppDelegate::readCacheFromFile("dynamicProductHistoryFile.plist"));
    ns::Array history{ns::Value(ns::Dictionary{{"id", ns::Value("7")}, {"name", ns::Value("茶")}}),
                      ns::Value("second")};
    LumoraAppDelegate::writeCacheToFile(history, "dynamicProductHistoryFile.plist");
    auto read = LumoraAppDelegate::readCacheFromFile("dynamicProductHistoryFile.plist");
    ASSERT_TRUE(read);
    // Wrapping both sides in ns::Value compares the whole tree, with the nested dictionary, the
    // non-ASCII text and the order of the entries.
    EXPECT_EQ(ns::Value(*read), ns::Value(history));
    // A property list that is not an array reads as nothing.
    ns::PropertyList::writeToFile(ns::Value(ns::Dictionary{{"a", ns::Value("b")}}),
                                  ns::Sandbox::documents() / "dict.plist");
    EXPECT_FALSE(LumoraAppDelegate::readCacheFromFile("dict.plist"));
}
