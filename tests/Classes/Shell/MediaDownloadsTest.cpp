// The media download queue of the application delegate against the local platform server.
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Net/HttpRequestQueue.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

// Runs each test on a launched application whose client directory holds a data.sqlite3 with one
// table per media type. A test puts a file on the server with serve, queues it with
// downBtnOfBookWasClicked, waits in settle, and then looks at the files, the row's STATUS and the
// messages on screen.
class MediaDownloadsTest : public ServerShellTest {
protected:
    void SetUp() override {
        ServerShellTest::SetUp();
        launch();
        AppState::shared().clientResourcesDir = (home() / "Documents" / "10001").string();
        fs::create_directories(clientDir());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((fs::path(clientDir()) / "data.sqlite3").c_str(), &db), SQLITE_OK);
        for (const char* table : {"TBL_BOOK", "TBL_MOVIE", "TBL_MUSIC"})
            sqlite3_exec(
                db,
                (std::string("CREATE TABLE ") + table + " (FID INTEGER PRIMARY KEY, PATH TEXT, STATUS TEXT)")
                    .c_str(),
                nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    static std::string clientDir() { return AppState::shared().clientResourcesDir; }
    fs::path file(const std::string& name) const { return fs::path(clientDir()) / name; }
    // A row of the type's table for the path, not yet complete.
    void addRow(const std::string& table, const fs::path& path) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((fs::path(clientDir()) / "data.sqlite3").c_str(), &db), SQLITE_OK);
        sqlite3_exec(
            db, ("INSERT INTO " + table + " (PATH, STATUS) VALUES ('" + path.string() + "', '0')").c_str(),
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Gives the STATUS of the first row with this PATH, or an empty string when there is none. The
    // text is copied into value before sqlite3_finalize, which ends the life of the column's
    // buffer.
    std::string status(const std::string& table, const fs::path& path) {
        sqlite3* db = nullptr;
        sqlite3_open((fs::path(clientDir()) / "data.sqlite3").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT STATUS FROM " + table + " WHERE PATH = ?").c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        std::string value =
            sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file when serve returns.
    void serve(const std::string& name, const std::string& bytes) {
        std::ofstream(server.filesDir() / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty content
    // also proves that the file exists.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits until no worker is running, then drains the loop so that what is still queued there
    // runs before the caller checks results.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
        loop().drain();
    }
    bool shows(const std::string& text) { return ui::EventInjector().findText(text) != nullptr; }
};

TEST_F(MediaDownloadsTest, StartUpCreatesAndStartsTheQueue) {
    ASSERT_TRUE(app().netWorkQueue);
    EXPECT_TRUE(app().netWorkQueue->isRunning());
    EXPECT_TRUE(app().netWorkQueue->showAccurateProgress());
    EXPECT_TRUE(app().netWorkQueue->operations().empty());
}

TEST_F(MediaDownloadsTest, EachTypeMarksItsRowAndSaysSoTheMagazineUnpacks) {
    const std::string tone(3000, 't');
    serve("tone.mp3", tone);
    serve("film.mp4", "film");
    {
        // The archive is built straight in the server's directory and closed before the download
        // asks for it.
        zipFile z = zipOpen64((server.filesDir() / "issue.zip").c_str(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(z);
        zip_fileinfo info{};
        // Compression method 0 stores the entry as it is, and the 10 passed to the write below is
        // the length of "first page".
        ASSERT_EQ(zipOpenNewFileInZip(z, "page1.txt", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
        zipWriteInFileInZip(z, "first page", 10);
        zipCloseFileInZip(z);
        zipClose(z, nullptr);
    }
    struct Case {
        // The type string selects the table: "2" is music, "1" a movie and "0" a book. An empty
        // toast means that no message is checked for that case.
        std::string table, type, served, toast;
    } cases[] = {
        {"TBL_MUSIC", "2", "tone.mp3", ""},
        {"TBL_MOVIE", "1", "film.mp4", "视频下载完成！"},
        {"TBL_BOOK", "0", "issue.zip", "杂志下载完成！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const fs::path destination = file("media/" + c.served);
        fs::create_directories(destination.parent_path());
        addRow(c.table, destination);
        app().downBtnOfBookWasClicked(server.baseUrl() + c.served, destination.string(), c.type, "1");
        // Looked at before settle, while the download is still in the queue; once it has finished
        // the queue must be empty again.
        ASSERT_EQ(app().netWorkQueue->operations().size(), 1u);
        EXPECT_EQ(app().netWorkQueue->operations()[0]["type"].description(), c.type);
        settle();
        EXPECT_EQ(status(c.table, destination), "1");
        EXPECT_TRUE(app().netWorkQueue->operations().empty());
        if (!c.toast.empty()) {
            EXPECT_TRUE(shows(c.toast));
        }
        advance(2);
    }
    EXPECT_EQ(read(file("media/tone.mp3")), tone);
    EXPECT_EQ(read(file("media/film.mp4")), "film");
    // The archive unpacks into a directory named after it: media/issue.zip gives
    // media/issue/page1.txt.
    EXPECT_EQ(read(file("media/issue/page1.txt")), "first page");
    EXPECT_FALSE(fs::exists(file("media/issue.zip"))) << "the unpacked archive goes";
    // The directory for partial files sits directly under the client directory, not beside the
    // destination in media.
    EXPECT_TRUE(fs::is_directory(file("tempfiles")));
}

TEST_F(MediaDownloadsTest, AnInterruptedDownloadResumesAndAPausedOneTellsNothing) {
    std::string whole;
    // The letters repeat every 26 bytes, and 1500 is 57 * 26 + 18, so byte 1500 is 's'. A download
    // that started over and was appended to the partial file would put an 'a' there and make the
    // file too long.
    for (int i = 0; i < 4000; ++i) whole += static_cast<char>('a' + i % 26);
    serve("long.mp3", whole);
    fs::create_directories(file("tempfiles"));
    // The partial file is found by its name, tempfiles/ plus the file name plus ".temp". It holds
    // bytes 0 to 1499, so the request must ask for the range from 1500 on.
    std::ofstream(file("tempfiles/long.mp3.temp"), std::ios::binary) << whole.substr(0, 1500);
    // Forgets earlier requests, so a Range header found below belongs to this download.
    server.clearRequests();
    app().downBtnOfBookWasClicked(server.baseUrl() + "long.mp3", file("long.mp3").string(), "2", "1");
    settle();
    EXPECT_EQ(read(file("long.mp3")), whole);
    bool ranged = false;
    for (const auto& r : server.lastRequests())
        for (const auto& [name, value] : r.headers)
            if (name == "Range" && value == "bytes=1500-") ranged = true;
    EXPECT_TRUE(ranged);

    // Paused before it ends: no file, no message.
    app().netWorkQueue->reset();
    // Both downloads use the file served above but have their own destinations, since pausing goes
    // by destination. Type "1" is the one whose finish shows the message looked for at the end.
    app().downBtnOfBookWasClicked(server.baseUrl() + "long.mp3", file("again.mp3").string(), "1", "1");
    app().downBtnOfBookWasClicked(server.baseUrl() + "long.mp3", file("other.mp3").string(), "1", "1");
    // Pausing one destination takes only that download out of the queue, and other.mp3 stays until
    // all are paused.
    app().pauseBtnOfBookWasClicked(file("again.mp3").string());
    ASSERT_EQ(app().netWorkQueue->operations().size(), 1u);
    app().pauseBtnOfAllClicked();
    // Sets the queue going again on purpose: a download that was still in it would now finish and
    // leave its file and its message.
    app().netWorkQueue->go();
    settle();
    EXPECT_FALSE(fs::exists(file("again.mp3")));
    EXPECT_FALSE(fs::exists(file("other.mp3")));
    EXPECT_FALSE(shows("视频下载完成！"));
}

TEST_F(MediaDownloadsTest, AFailedDownloadSaysSoAndPathsOutsideTheAppAreRefused) {
    // The server was given no such file, so the download fails and must leave nothing at the
    // destination.
    app().downBtnOfBookWasClicked(server.baseUrl() + "missing.mp3", file("missing.mp3").string(), "1", "1");
    settle();
    EXPECT_TRUE(shows("下载失败！"));
    EXPECT_FALSE(fs::exists(file("missing.mp3")));

    // Four refused kinds of path: one that climbs out through "..", a relative one, the client
    // directory itself, and an absolute one elsewhere. The queue is read right after the call,
    // without settle, so the refusal has to come before anything is queued.
    for (const std::string& path : {file("../outside.mp3").string(), std::string("relative.mp3"), clientDir(),
                                    std::string("/tmp/elsewhere.mp3")}) {
        app().downBtnOfBookWasClicked(server.baseUrl() + "missing.mp3", path, "1", "1");
        EXPECT_TRUE(app().netWorkQueue->operations().empty()) << path;
    }
}

}  // namespace
}  // namespace shell_test
