/*
 * Starts the program with a merged environment, gathers stdout and stderr through one pipe until
 * end of file, then reaps the process for its exit code. The call blocks until then; if the pipe
 * or the spawn fails, it returns the default result, -1 with no output.
 */
#include "AppRun.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

AppResult runApp(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Both "-DISPLAY" and "DISPLAY=:987" drop the inherited DISPLAY. The added "=" keeps a
        // longer name with the same beginning from matching.
        for (auto& x : env)
            if ((x[0] == '-' && x.substr(1) == name) || x.rfind(name + "=", 0) == 0) replaced = true;
        if (!replaced) envs.push_back(entry);
    }
    for (auto& x : env)
        if (x[0] != '-') envs.push_back(x);
    std::vector<std::string> all = {TAVORO_APP_PATH};
    all.insert(all.end(), args.begin(), args.end());
    // These point into the strings of all and envs, which must not change until the spawn.
    std::vector<char*> argv, envp;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    AppResult r;
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // While the parent holds a write end, read never reports end of file.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    // Reading comes before waitpid, since a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
