#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Render/Bitmap.h"
#include "tests/support/TestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the built program in the folder with the arguments.
Outcome runProgram(const std::filesystem::path& folder, const std::string& args) {
    const auto errorFile = folder / "stderr.txt";
    const std::string command = "cd " + quoted(folder.string()) + " && " + quoted(LUMORA_PREVIEW_PROGRAM) +
                                " " + args + " 2>" + quoted(errorFile.string());
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorFile);
    outcome.errors.assign(std::istreambuf_iterator<char>(errors), {});
    std::filesystem::remove(errorFile);
    return outcome;
}

// Pixels that differ from the top-left one: a blank picture has none.
int pixelsUnlikeTheCorner(const render::Bitmap& b) {
    const auto corner = b.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2) count += !(b.pixel(x, y) == corner);
    return count;
}

class ProgramTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
};

TEST_F(ProgramTest, SnapshotOfTheWindowIsAFullScreenPicture) {
    Outcome run = runProgram(dir.path(), "--home home --snapshot shot.png");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto picture = render::Bitmap::readPng(dir.path() / "shot.png");
    ASSERT_TRUE(picture) << run.errors;
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 1136);
    EXPECT_GT(pixelsUnlikeTheCorner(*picture), 1000);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "home" / "Documents"));
    picture->writePng(testing_support::outDir() / "program-start.png");
}

TEST_F(ProgramTest, DefaultRunTakesTheMainRoadAndPrintsEveryPicture) {
    Outcome run = runProgram(dir.path(), "");
    ASSERT_EQ(run.status, 0) << run.errors;
    // One line a picture: its path, two blanks, a summary.
    std::vector<std::string> paths;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const auto gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        EXPECT_GT(line.size(), gap + 2) << "no summary: " << line;
        paths.push_back(line.substr(0, gap));
    }
    const std::vector<std::string> screens = {
        "out/01-sign-in.png", "out/02-app-list.png",    "out/03-loading.png",    "out/04-start.png",
        "out/05-main.png",    "out/06-grid.png",        "out/07-back.png",       "out/08-app-list.png",
        "out/qr-100002.png",  "out/09-scan-dialog.png", "out/10-scanned-app.png"};
    EXPECT_EQ(paths, screens);
    for (const auto& path : screens) {
        auto picture = render::Bitmap::readPng(dir.path() / path);
        ASSERT_TRUE(picture) << path;
        if (path.find("qr-") != std::string::npos) continue;
        EXPECT_EQ(picture->width(), 640) << path;
        EXPECT_EQ(picture->height(), 1136) << path;
        EXPECT_GT(pixelsUnlikeTheCorner(*picture), 1000) << path;
    }
    // Back from the grid page shows the main page it came from: its title bar and its grid link,
    // where the start page shows its splash picture.
    auto mainPage = render::Bitmap::readPng(dir.path() / "out/05-main.png");
    auto back = render::Bitmap::readPng(dir.path() / "out/07-back.png");
    auto start = render::Bitmap::readPng(dir.path() / "out/04-start.png");
    ASSERT_TRUE(mainPage && back && start);
    for (auto [x, y] : {std::pair{300, 30}, std::pair{100, 262}}) {
        EXPECT_TRUE(back->pixel(2 * x, 2 * y) == mainPage->pixel(2 * x, 2 * y)) << x << ", " << y;
        EXPECT_FALSE(start->pixel(2 * x, 2 * y) == mainPage->pixel(2 * x, 2 * y)) << x << ", " << y;
    }
    // The grid page was on screen when its picture was taken: most of it is unlike the main page.
    auto grid = render::Bitmap::readPng(dir.path() / "out/06-grid.png");
    ASSERT_TRUE(grid);
    int unlike = 0;
    for (int y = 0; y < grid->height(); y += 2)
        for (int x = 0; x < grid->width(); x += 2) unlike += !(grid->pixel(x, y) == mainPage->pixel(x, y));
    EXPECT_GT(unlike, grid->width() * grid->height() / 8);

    // Back on the app list, the app's recommendation button at the window's left edge went with
    // the app: the list shows there as it did before the app opened.
    auto listBefore = render::Bitmap::readPng(dir.path() / "out/02-app-list.png");
    auto listAfter = render::Bitmap::readPng(dir.path() / "out/08-app-list.png");
    ASSERT_TRUE(listBefore && listAfter);
    EXPECT_EQ(listAfter->pixel(2 * 14, 2 * 360), listBefore->pixel(2 * 14, 2 * 360));
    // The list reloaded before its picture: the open button of the downloaded app lost its red
    // new-version mark.
    EXPECT_NE(listAfter->pixel(184, 383), listBefore->pixel(184, 383));

    // The scanned app shows once the scanner's dialog has gone: where the dialog's title band
    // lay, the note's grey shows as it does above the dialog's place.
    auto scanned = render::Bitmap::readPng(dir.path() / "out/10-scanned-app.png");
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->pixel(500, 440), scanned->pixel(590, 300));

    // The sample app and the scanned one were downloaded into the sandbox.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "out" / "home" / "Documents" / "100002"));
    EXPECT_FALSE(std::filesystem::is_empty(dir.path() / "out" / "home" / "Documents" / "100002"));

    // The default sandbox starts empty on every run; a named one that holds a session is refused
    // with the reason. With --timing, the road's time and its part beyond the apps' own timers
    // (2.5 s) come last.
    Outcome again = runProgram(dir.path(), "--timing");
    EXPECT_EQ(again.status, 0) << again.errors;
    const auto lastLine = again.output.rfind("timing: ");
    ASSERT_NE(lastLine, std::string::npos) << again.output;
    double road = 0, timers = 0, beyond = 0;
    ASSERT_EQ(std::sscanf(again.output.c_str() + lastLine,
                          "timing: main road %lf s, beyond the apps' own timers (%lf s) %lf s", &road,
                          &timers, &beyond),
              3)
        << again.output.substr(lastLine);
    EXPECT_DOUBLE_EQ(timers, 2.5);
    EXPECT_GT(road, timers);
    EXPECT_NEAR(beyond, road - timers, 0.02);
    Outcome signedIn = runProgram(dir.path(), "--home out/home --out again");
    EXPECT_EQ(signedIn.status, 1);
    EXPECT_NE(signedIn.errors.find("already signed in"), std::string::npos) << signedIn.errors;

    Outcome nowhere = runProgram(dir.path(), "--server http://127.0.0.1:1/ --home fresh --out unreachable");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.errors.find("did not show the app list"), std::string::npos) << nowhere.errors;
}

TEST_F(ProgramTest, OpenPackagedWritesTheStartAndMainPagesAndPrintsTheirPaths) {
    Outcome run = runProgram(dir.path(), "--open-packaged");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "out/start.png\nout/main.png\n");
    auto main = render::Bitmap::readPng(dir.path() / "out" / "main.png");
    ASSERT_TRUE(main);
    EXPECT_GT(pixelsUnlikeTheCorner(*main), 1000);
    auto picture = render::Bitmap::readPng(dir.path() / "out" / "start.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "out" / "home" / "Library" / "Caches"));

    Outcome elsewhere = runProgram(dir.path(), "--open-packaged --out pictures");
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.errors;
    EXPECT_EQ(elsewhere.output, "pictures/start.png\npictures/main.png\n");

    write("plain-file", "not a folder");
    Outcome noHome = runProgram(dir.path(), "--open-packaged --home plain-file/home --out unused");
    EXPECT_EQ(noHome.status, 1);
    EXPECT_NE(noHome.errors.find("cannot make the sandbox in plain-file/home"), std::string::npos)
        << noHome.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "unused"));
}

TEST_F(ProgramTest, ScriptRunsAndStopsAtALineThatCannotBeCarriedOut) {
    write("good.txt",
          "# look around\nwait 0\nsnapshot a.png\n\nwait 2.5\ntap \"组件 Components\"\ntap 160 300\nwait "
          "0.01\nsnapshot \"b "
          "c.png\"\n");
    Outcome good = runProgram(dir.path(), "--open-packaged --home home --script good.txt");
    ASSERT_EQ(good.status, 0) << good.errors;
    EXPECT_EQ(good.output, "a.png\nb c.png\n");
    EXPECT_TRUE(render::Bitmap::readPng(dir.path() / "b c.png"));

    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"wait 0\ntap \"没有这个按钮\"\nsnapshot never.png\n",
         "bad.txt: line 2 (tap \"没有这个按钮\"): no view shows \"没有这个按钮\""},
        {"snapshot first.png\n\nfly away\nsnapshot never.png\n",
         "bad.txt: line 3 (fly away): unknown command fly"},
        {"type \"你好\"\n", "bad.txt: line 1 (type \"你好\"): no field is being edited"},
        {"tap 400 10.5\n", "bad.txt: line 1 (tap 400 10.5): (400, 10.5) is off the screen"},
        {"snapshot no-such-folder/\n",
         "bad.txt: line 1 (snapshot no-such-folder/): cannot write no-such-folder/"},
    };
    for (const auto& c : cases) {
        write("bad.txt", c.script);
        Outcome bad = runProgram(dir.path(), "--home home --script bad.txt");
        EXPECT_EQ(bad.status, 1) << bad.errors;
        EXPECT_NE(bad.errors.find(c.message), std::string::npos) << bad.errors;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "never.png"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "first.png"))
        << "a bad line stops the script before it runs";
}

TEST_F(ProgramTest, BadCommandLinesExitWithStatusTwo) {
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--snapshot", "--snapshot needs a value"},
        {"--script missing.txt", "cannot read the script missing.txt"},
    };
    for (const auto& [args, message] : cases) {
        Outcome run = runProgram(dir.path(), args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("--help"), std::string::npos) << run.errors;
    }
    Outcome help = runProgram(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out")) << "nothing is written for help or errors";
}

}  // namespace
