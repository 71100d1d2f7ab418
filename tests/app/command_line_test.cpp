// The program's command line, and what it does with no display.
#include "AppRun.h"

#include "platform/render/LaunchOptions.h"
#include "platform/resources/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

namespace {

// Gives a test an empty folder of its own and removes it at the end of the scope, also when an
// ASSERT returns early. The process id and the test name keep tests running at the same time
// apart.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("tavoro_app_test_" + std::to_string(::getpid()) + "_" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and process ids are reused, so old content is
        // cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(LaunchOptions, ParsesEveryOptionAndRefusesBadValues) {
    auto ok = parseLaunchOptions({"--data-dir", "/tmp/x", "--lang", "ja", "--level", "12", "--screenshot", "a.png",
                                  "--after", "2.5", "--script", "s.txt", "--size", "375x667"});
    // The lines below dereference options, so a parse error has to stop the test here.
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(*ok.options.dataDir, "/tmp/x");
    EXPECT_EQ(ok.options.lang, "ja");
    EXPECT_EQ(*ok.options.level, 12);
    EXPECT_EQ(*ok.options.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(ok.options.after, 2.5);
    EXPECT_EQ(*ok.options.script, "s.txt");
    EXPECT_EQ(ok.options.width, 375);
    EXPECT_EQ(ok.options.height, 667);

    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Each row pairs refused arguments with a piece of the expected message. "nan" and "inf" have
    // rows of their own because common number parsers accept them, and a NaN passes a plain "less
    // than zero" check.
    const Case bad[] = {
        {{"--lang", "fr"}, "ja or en"},       {{"--level", "0"}, "level number"}, {{"--level", "x2"}, "level number"},
        {{"--after", "-1"}, "seconds"},       {{"--after", "nan"}, "seconds"},    {{"--after", "inf"}, "seconds"},
        {{"--quit-after", "nan"}, "seconds"}, {{"--after"}, "needs a value"},     {{"--size", "10x10000"}, "WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option"},
    };
    for (auto& c : bad) {
        // The trace holds just the option's name, which several rows share; the printed error
        // helps tell them apart.
        SCOPED_TRACE(c.args[0]);
        auto p = parseLaunchOptions(c.args);
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << p.error;
    }
}

TEST(App, HelpAndBadOptions) {
    auto help = runApp({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
    auto bad = runApp({"--lang", "de"});
    // Exit code 2 marks unusable input, here and for a malformed script; a run that cannot open a
    // display or finds the game already running ends with 1.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--lang takes ja or en"), std::string::npos);
}

TEST(App, WithoutADisplayItSaysWhatToDoAndDoesNotCrash) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> env;
    };
    // SDL_VIDEODRIVER is removed as well, since an inherited choice such as SDL's dummy driver
    // could let the program start without a display.
    const Case cases[] = {
        {"no display named", {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}},
        {"a display that is not there", {"DISPLAY=:987", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // --quit-after: should a window open after all, the test fails instead of hanging.
        auto r = runApp({"--data-dir", dir.path.string(), "--level", "2", "--quit-after", "5"}, c.env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("Xvfb"), std::string::npos) << r.output;
        // The suggested command has to carry the --level 2 this run was given.
        EXPECT_NE(r.output.find("--screenshot shot.png --after 2 --level 2"), std::string::npos) << r.output;
    }
}

TEST(App, ScreenshotNeedsNoDisplay) {
    TempDir dir;
    auto shot = dir.path / "shot.png";
    auto r = runApp({"--data-dir", dir.path.string(), "--screenshot", shot.string(), "--after", "0.2", "--size", "375x667"},
                    {"-DISPLAY", "-WAYLAND_DISPLAY"});
    // The output is attached because it is the only clue to why a run failed; without exit code 0
    // there is no point in reading the picture.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = readPng(shot);
    ASSERT_TRUE(pic);
    // The --size values come back one to one as the pixel size of the picture.
    EXPECT_EQ(pic->width, 375);
    EXPECT_EQ(pic->height, 667);
}

TEST(App, MalformedScriptNamesTheLine) {
    TempDir dir;
    auto script = dir.path / "bad.txt";
    std::ofstream(script) << "0.1 tap 10 10\n0.2 wiggle 3 4\n";
    auto r = runApp({"--data-dir", dir.path.string(), "--script", script.string(), "--screenshot", (dir.path / "x.png").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("bad.txt:2: unknown event \"wiggle\""), std::string::npos) << r.output;
}

// Without the lock (here tavoro.lock is a folder) the game still starts, reads the
// save, says why nothing will be saved, and writes nothing.
TEST(App, WhenTheLockCannotBeTakenTheGameSaysItWillNotSaveAndWritesNothing) {
    TempDir dir;
    // The file is compared as text at the end, so even the same data written back with other
    // spacing would fail the test.
    const std::string original = "{ \"coin\": 7 }";
    std::ofstream(dir.path / "savedata.json") << original;
    std::filesystem::create_directory(dir.path / "tavoro.lock");
    auto r = runApp({"--data-dir", dir.path.string(), "--screenshot", (dir.path / "x.png").string()},
                    {"-DISPLAY", "-WAYLAND_DISPLAY"});
    // A lock that cannot be used still lets the run finish with 0, unlike a lock held by another
    // copy, which ends it with 1.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // "Is a directory" is the system's text for EISDIR, the error for opening a folder for
    // writing.
    EXPECT_NE(r.output.find("tavoro.lock cannot be used (Is a directory): this run does not save (it is a folder; remove it"),
              std::string::npos)
        << r.output;
    std::ifstream in(dir.path / "savedata.json");
    std::string now((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(now, original);
}

TEST(App, ASecondCopySaysTheGameIsRunningAndLeavesTheSaveAlone) {
    TempDir dir;
    const std::string original = "{ \"coin\": 7 }";
    std::ofstream(dir.path / "savedata.json") << original;
    // This test holds the data folder's lock, as a running game would.
    int fd = ::open((dir.path / "tavoro.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so a separate open of the same file
    // conflicts with it even in a child process. LOCK_NB makes the test fail rather than wait if
    // the lock is already taken.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // Runs once without a level and once with one, as the refusal must not depend on how the game
    // is started.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--level", "3"}}) {
        std::vector<std::string> args{"--data-dir", dir.path.string(), "--screenshot", (dir.path / "x.png").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runApp(args, {"-DISPLAY", "-WAYLAND_DISPLAY"});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("already running"), std::string::npos) << r.output;
    }
    ::close(fd);
    std::ifstream in(dir.path / "savedata.json");
    std::string now((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(now, original);
}
