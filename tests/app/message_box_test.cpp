// Started from a desktop menu, nobody reads stderr: a second copy and a run that cannot
// save say so in a message box on the desktop. The game runs on its own virtual display
// (Xvfb), where xwininfo finds the box; skipped when those are not installed.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testsupport::VirtualDisplay;

// The game in a process group of its own (the box may be drawn by a child of it), its
// output in a file; killed with the group at the end.
class RunningGame {
  public:
    RunningGame(const std::filesystem::path& dataDir, const std::string& display, const std::filesystem::path& log) {
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                std::string(*e).rfind("TAVORO_NO_MESSAGE_BOX=", 0) != 0)
                envs.push_back(*e);
        envs.push_back("DISPLAY=" + display);
        envs.push_back("SDL_VIDEODRIVER=x11");
        std::vector<std::string> args = {TAVORO_APP_PATH, "--data-dir", dataDir.string()};
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        if (posix_spawn(&pid_, argv[0], &fa, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        posix_spawnattr_destroy(&attr);
    }
    ~RunningGame() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
        return !exited_;
    }

  private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// The top-level windows of the display as xwininfo lists them.
std::string windowsOf(const std::string& display) {
    std::string out;
    const std::string command = "/usr/bin/xwininfo -display " + display + " -root -tree 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(DesktopMessage, ASecondCopyAndARunThatCannotSaveSayWhyInABox) {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwininfo", X_OK) != 0)
        GTEST_SKIP() << "needs Xvfb and xwininfo (xvfb, x11-utils)";
    struct Case {
        const char* name;
        bool holdLock;          // true: another copy holds the lock; false: tavoro.lock is a folder
        const char* printed;    // what stderr says too
    };
    const Case cases[] = {
        {"a second copy", true, "the game is already running"},
        {"the lock cannot be taken", false, "this run does not save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = std::filesystem::temp_directory_path() / ("tavoro-box-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data/savedata.json") << R"({"coin": 7})";
        int lock = -1;
        if (c.holdLock) {
            lock = ::open((dir / "data/tavoro.lock").c_str(), O_RDWR | O_CREAT, 0644);
            ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        } else {
            std::filesystem::create_directory(dir / "data/tavoro.lock");
        }
        {
            VirtualDisplay x;
            ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
            RunningGame game(dir / "data", x.display(), dir / "out.txt");
            ASSERT_TRUE(game.started());
            // The box is a window named "Tavoro" without the game window's class, and the
            // game waits for it to be closed.
            bool boxShown = false;
            for (int i = 0; i < 200 && !boxShown && game.running(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                boxShown = windowsOf(x.display()).find("\"Tavoro\": ()") != std::string::npos;
            }
            const std::string out = readAll(dir / "out.txt");
            if (out.find("the message box could not be shown") != std::string::npos)
                GTEST_SKIP() << "the display has no fonts for the box (xfonts-base): " << out;
            EXPECT_TRUE(boxShown) << "no box on the desktop; the game printed:\n" << out;
            EXPECT_TRUE(game.running()) << "the game went on without waiting for the box";
            EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        }
        if (lock >= 0) ::close(lock);
        EXPECT_EQ(readAll(dir / "data/savedata.json"), R"({"coin": 7})");
        std::filesystem::remove_all(dir);
    }
}

} // namespace
