// Runs one test of this very program in a child process (the child sees `env` and
// runs only `testName`), so a test can kill a real process that holds the lock or is
// in the middle of a save.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace savetest {

class ChildProcess {
  public:
    // Starts "<this program> --gtest_filter=<testName>" with `name`=`value` added to
    // the environment; its standard output goes to a pipe that readLine() reads.
    ChildProcess(const std::string& testName, const std::string& name, const std::string& value) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string exe = "/proc/self/exe";
        std::string filter = "--gtest_filter=" + testName;
        std::vector<char*> argv{exe.data(), filter.data(), nullptr};
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        envText.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~ChildProcess() {
        kill();
        if (out_ >= 0) ::close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Skips the test runner's own output up to the next line "child: <message>" and
    // returns the message; "" when the child's output ends first.
    std::string readMessage() {
        std::string line;
        char ch;
        while (::read(out_, &ch, 1) == 1) {
            if (ch != '\n') {
                line += ch;
                continue;
            }
            if (line.rfind("child: ", 0) == 0) return line.substr(7);
            line.clear();
        }
        return "";
    }
    // SIGKILL, then reap; no-op once done.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace savetest
