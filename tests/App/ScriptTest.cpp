/*
 * Checks the script language in two stages: parse turns text into commands or fails with a message
 * naming the line, and ScriptRunner then hands the commands one by one to a host. RecordingHost
 * takes the place of the app and keeps the calls it gets as short texts, so that order and
 * stopping point can be compared. PictureHost answers taps with picture requests instead. The test
 * that uses it works through the main bundle and the list of missing pictures, both shared state
 * that has to be set up before the run and reset after it.
 */
#include <gtest/gtest.h>

#include "App/Script.h"
#include "App/ScriptRunner.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/MissingPictures.h"
#include "tests/support/TestSupport.h"

namespace {

using app::Script;
using app::ScriptCommand;
using app::SwipeDirection;
using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
    Script script;
    auto commands = script.parse(
        "# a session\n"
        "tap \"登录\"\n"
        "\n"
        "  tap 160 284.5  \r\n"
        "type \"say \\\"hi\\\" \\\\ 你好\"\n"
        "swipe left\n"
        "wait 0.5\n"
        "snapshot out/one.png\n"
        "snapshot \"with space.png\"\n"
        "tap \"\"\n"
        "expect \"订单 1\"\n"
        "swipe 160 300 -120.5 0\n"
        "key backspace\n"
        "key return");
    ASSERT_TRUE(commands) << script.error();
    ASSERT_EQ(commands->size(), 12u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].kind, Kind::TapText);
    EXPECT_EQ(c[0].text, "登录");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::TapPoint);
    EXPECT_EQ(c[1].x, 160);
    // Exact comparison of doubles works here because 284.5, like 0.5 and -120.5 below, has an
    // exact binary form.
    EXPECT_EQ(c[1].y, 284.5);
    EXPECT_EQ(c[1].line, 4);
    // The source text is kept without the surrounding blanks and the carriage return, so scripts
    // with Windows line ends give the same messages.
    EXPECT_EQ(c[1].source, "tap 160 284.5");
    EXPECT_EQ(c[2].kind, Kind::Type);
    EXPECT_EQ(c[2].text, "say \"hi\" \\ 你好");
    EXPECT_EQ(c[3].kind, Kind::Swipe);
    EXPECT_EQ(c[3].direction, SwipeDirection::Left);
    EXPECT_EQ(c[4].kind, Kind::Wait);
    EXPECT_EQ(c[4].seconds, 0.5);
    EXPECT_EQ(c[5].kind, Kind::Snapshot);
    EXPECT_EQ(c[5].text, "out/one.png");
    EXPECT_EQ(c[6].text, "with space.png");
    EXPECT_EQ(c[7].kind, Kind::TapText);
    // An empty quoted text is legal for tap, whereas expect refuses it in the table of bad lines
    // below.
    EXPECT_EQ(c[7].text, "");
    EXPECT_EQ(c[8].kind, Kind::Expect);
    EXPECT_EQ(c[8].text, "订单 1");
    EXPECT_EQ(c[9].kind, Kind::Stroke);
    EXPECT_EQ((std::vector<double>{c[9].x, c[9].y, c[9].dx, c[9].dy}),
              (std::vector<double>{160, 300, -120.5, 0}));
    EXPECT_EQ(c[10].kind, Kind::Key);
    EXPECT_EQ(c[10].key, app::ScriptKey::Backspace);
    EXPECT_EQ(c[11].key, app::ScriptKey::Return);

    // An empty script is a success with no commands, which callers must be able to tell from the
    // false result of a failed parse.
    auto empty = script.parse("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(ScriptTest, BadLinesAreNamedByNumberAndText) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Several entries are near misses that a loose reader would let through: a number with a tail
    // (2s), a nan that common number parsers accept, a quoted word where a bare one is needed, and
    // three numbers where four are due.
    const Case cases[] = {
        {"jump 3", "unknown command jump"},
        {"tap", "tap takes a quoted text or two numbers X Y"},
        {"tap OK", "tap takes a quoted text or two numbers X Y"},
        {"tap 10 ten", "tap takes a quoted text or two numbers X Y"},
        {"tap \"a\" \"b\"", "tap takes a quoted text or two numbers X Y"},
        {"tap \"open", "a quoted text is not closed"},
        {"type hello", "type takes one quoted text"},
        {"swipe sideways", "swipe takes right, left, up or down, or four numbers X Y DX DY"},
        {"swipe 10 20 30", "swipe takes right, left, up or down, or four numbers X Y DX DY"},
        {"swipe 10 20 0 up", "swipe takes right, left, up or down, or four numbers X Y DX DY"},
        {"key", "key takes return or backspace"},
        {"key enter", "key takes return or backspace"},
        {"key \"return\"", "key takes return or backspace"},
        {"wait -1", "wait takes a number of seconds, 0 or more"},
        {"wait 2s", "wait takes a number of seconds, 0 or more"},
        {"wait nan", "wait takes a number of seconds, 0 or more"},
        {"snapshot", "snapshot takes one file name"},
        {"expect", "expect takes one quoted text"},
        {"expect \"\"", "expect takes one quoted text"},
        {"expect OK", "expect takes one quoted text"},
        {"\"tap\" 1 2", "a line starts with a command, not a quoted text"},
        {"pay", "pay takes the payment's result status, e.g. 9000"},
        {"pay 90.5", "pay takes the payment's result status, e.g. 9000"},
        {"pay \"9000\"", "pay takes the payment's result status, e.g. 9000"},
    };
    for (const auto& c : cases) {
        Script script;
        EXPECT_FALSE(script.parse("# first\nwait 1\n" + c.line + "\nwait 2\n"));
        EXPECT_EQ(script.error(), "line 3 (" + c.line + "): " + c.error);
    }
}

// Records what the script asked for; fails the taps of texts it does not know.
class RecordingHost : public app::ScriptHost {
public:
    // Calls pile up over several runs until a test clears them.
    std::vector<std::string> calls;
    std::string tapText(const std::string& t) override {
        calls.push_back("tap " + t);
        // Host methods report by their return value: an empty string means success, and other text
        // is the reason that the runner puts behind the line number.
        return t == "OK" ? "" : "no view shows \"" + t + "\"";
    }
    std::string tapPoint(double x, double y) override {
        // The casts cut off fractions, so expected texts match only for whole coordinates; 284.5
        // would be recorded as 284.
        calls.push_back("tap " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        return {};
    }
    std::string type(const std::string& t) override {
        calls.push_back("type " + t);
        return {};
    }
    std::string key(app::ScriptKey k) override {
        // Enumerators are recorded by number, so Backspace shows as "key 1" and a swipe down as
        // "swipe 3". Reordering either enum changes the expected texts.
        calls.push_back("key " + std::to_string(int(k)));
        return {};
    }
    std::string swipe(SwipeDirection d) override {
        calls.push_back("swipe " + std::to_string(int(d)));
        return {};
    }
    std::string stroke(double x, double y, double dx, double dy) override {
        calls.push_back("stroke " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " by " +
                        std::to_string(int(dx)) + "," + std::to_string(int(dy)));
        return {};
    }
    std::string wait(double s) override {
        // std::to_string prints six decimals, hence "wait 0.000000" for a wait of 0.
        calls.push_back("wait " + std::to_string(s));
        return {};
    }
    std::string snapshot(const std::filesystem::path& f) override {
        calls.push_back("snapshot " + f.string());
        return {};
    }
    std::string expect(const std::string& t) override {
        calls.push_back("expect " + t);
        return t == "OK" ? "" : "no view shows \"" + t + "\"";
    }
    std::string pay(int status) override {
        calls.push_back("pay " + std::to_string(status));
        return {};
    }
};

TEST(ScriptRunnerTest, RunsInOrderAndStopsAtTheFirstFailure) {
    Script script;
    auto commands = script.parse(
        "tap \"OK\"\ntap 1 2\ntype \"x\"\nswipe down\nwait 0\nsnapshot a.png\nexpect \"OK\"\npay 6001\n"
        "key backspace\nswipe 10 20 0 -30\n# then\nexpect \"Nope\"\nsnapshot b.png\n");
    ASSERT_TRUE(commands);
    RecordingHost host;
    app::ScriptRunner runner(host);
    EXPECT_FALSE(runner.run(*commands));
    // The failing expect is itself recorded, since the host is asked before it can refuse, but the
    // snapshot of b.png after it must not appear.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap OK", "tap 1,2", "type x", "swipe 3", "wait 0.000000",
                                                    "snapshot a.png", "expect OK", "pay 6001", "key 1",
                                                    "stroke 10,20 by 0,-30", "expect Nope"}));
    EXPECT_EQ(runner.error(), "line 12 (expect \"Nope\"): no view shows \"Nope\"");

    host.calls.clear();
    // Running the first two commands on the same runner shows that a new run drops the error left
    // by the failed one.
    EXPECT_TRUE(runner.run({commands->begin(), commands->begin() + 2}));
    EXPECT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(runner.error(), "");
}

// A host whose taps show screens that ask the package for pictures by name.
class PictureHost : public RecordingHost {
public:
    // This override records nothing, so only commands other than text taps show up in calls. It
    // also succeeds for every text, which leaves the picture check as the only cause of failure.
    std::string tapText(const std::string& t) override {
        // The package holds only @2x files, so these names cover the ways to ask for one: with a
        // plain extension, with neither scale nor extension, and in full.
        for (const char* name : {"btn_back.png", t == "badges" ? "t_new_l" : "", "icon_hand@2x.png"})
            ui::Image::imageNamed(name);
        if (t == "missing") ui::Image::imageNamed("no_such_picture");
        return {};
    }
};

TEST(ScriptRunnerTest, ASessionThatAskedForAPictureThePackageLacksFailsNamingIt) {
    testing_support::TempDir package;
    // The copying comes before the bundle is changed, because a failed ASSERT leaves the test at
    // once and would skip the reset at its end.
    for (const char* file : {"btn_back@2x.png", "t_new_l@2x.png", "icon_hand@2x.png"})
        ASSERT_TRUE(std::filesystem::copy_file(testing_support::sourceDir() / "Resources" / file,
                                               package.path() / file));
    ns::Bundle::mainBundle().setResourcePath(package.path());
    // Requests made by earlier tests in the same process would otherwise count against this
    // session.
    ui::MissingPictures::clear();
    Script script;
    PictureHost host;
    app::ScriptRunner runner(host);

    EXPECT_TRUE(runner.run(*script.parse("tap \"badges\"\nwait 0\n"))) << runner.error();
    // The missing picture does not stop the run at its tap; the failure is reported for the
    // session as a whole, so the message has no line number.
    EXPECT_FALSE(runner.run(*script.parse("tap \"missing\"\nwait 0\ntap \"badges\"\n")));
    EXPECT_EQ(runner.error(), "the session asked for pictures the package lacks: no_such_picture");
    // One wait comes from each run, and the second one lies after the tap that asked for the
    // missing picture.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"wait 0.000000", "wait 0.000000"}))
        << "the session runs to its end";

    // Later tests share the bundle and the list, so neither the temporary path nor the recorded
    // name may stay behind.
    ns::Bundle::mainBundle().setResourcePath({});
    ui::MissingPictures::clear();
}

}  // namespace
