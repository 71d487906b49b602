/*
 * Checks how a list of arguments becomes a set of options, and which exact message remains when it
 * does not. The first test feeds several good lists to one parser in turn and reads the options
 * through the result of each call. The second expects a false result for each bad list and then
 * asks the parser for its error text, so the wording itself is part of what is held fixed.
 */
#include <gtest/gtest.h>

#include "App/CommandLine.h"

namespace {

using app::CommandLine;

TEST(CommandLineTest, DefaultsAndEveryOption) {
    CommandLine cl;
    auto defaults = cl.parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->help);
    EXPECT_EQ(defaults->home, "out/home");
    EXPECT_EQ(defaults->out, "out");
    EXPECT_FALSE(defaults->snapshot);
    EXPECT_FALSE(defaults->script);
    EXPECT_FALSE(defaults->openPackaged);
    EXPECT_FALSE(defaults->timing);
    EXPECT_FALSE(defaults->server);

    // The script name holds a blank and must come through whole: each list element is one argument
    // and is not split again.
    auto all = cl.parse({"--home", "/tmp/h", "--snapshot", "s.png", "--script", "a b.txt", "--out", "pics"});
    ASSERT_TRUE(all) << cl.error();
    EXPECT_EQ(all->home, "/tmp/h");
    EXPECT_EQ(all->out, "pics");
    EXPECT_EQ(all->snapshot, "s.png");
    EXPECT_EQ(all->script, "a b.txt");

    auto road = cl.parse({"--open-packaged", "--server", "http://127.0.0.1:8080", "--timing"});
    ASSERT_TRUE(road) << cl.error();
    EXPECT_TRUE(road->openPackaged);
    EXPECT_TRUE(road->timing);
    // The address went in without a closing slash and must come out with one.
    EXPECT_EQ(road->server, "http://127.0.0.1:8080/");

    // Both spellings must be recognised even after another option and its value have been read.
    for (const char* help : {"--help", "-h"}) {
        auto h = cl.parse({"--out", "x", help});
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->help);
    }
    EXPECT_NE(CommandLine::usage().find("--script FILE"), std::string::npos);

    // This result dates from the first call, so later calls on the same parser must leave it
    // untouched. With no location option the services are on but no place is set.
    EXPECT_TRUE(defaults->locationServices);
    EXPECT_FALSE(defaults->place);
    auto place = cl.parse({"--location", "23.1291,-113.5"});
    ASSERT_TRUE(place && place->place) << cl.error();
    EXPECT_EQ(*place->place, (mk::Coordinate{23.1291, -113.5}));
    auto off = cl.parse({"--location", "off"});
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->locationServices);
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Latitude 91 lies beyond the pole at 90, so that pair is refused although both parts are
    // numbers. A repeated location is refused even when its two values differ in form, as with 1,2
    // and then off.
    const Case cases[] = {
        {{"--colour"}, "unknown option --colour"},
        {{"start"}, "unexpected argument start"},
        {{"--home"}, "--home needs a value"},
        {{"--snapshot", ""}, "--snapshot needs a value"},
        {{"--out", "a", "--out", "b"}, "--out given twice"},
        {{"--script", "s.txt", "extra"}, "unexpected argument extra"},
        {{"--location"}, "--location needs LAT,LON or off"},
        {{"--location", "23.1"}, "--location needs LAT,LON or off"},
        {{"--location", "91,10"}, "--location needs LAT,LON or off"},
        {{"--location", "1,x"}, "--location needs LAT,LON or off"},
        {{"--location", "1,2", "--location", "off"}, "--location given twice"},
        {{"--server"}, "--server needs a value"},
        {{"--server", "127.0.0.1:80"}, "--server needs an http:// or https:// address"},
        {{"--server", "http://a/", "--server", "http://b/"}, "--server given twice"},
    };
    for (const auto& c : cases) {
        // A new parser for each row keeps one row's message from passing for the next one's.
        CommandLine cl;
        EXPECT_FALSE(cl.parse(c.args)) << c.error;
        EXPECT_EQ(cl.error(), c.error);
    }
}

}  // namespace
