// Start-up, memory and idle figures of windowed programs, side by side, as an X client
// sees them:
//     tavoro_startbench [--runs N] [--settle S] [--idle S] NAME=COMMAND...
// Every run starts each program once, in turn (interleaved, so a busy machine weighs
// on all of them alike), with DISPLAY as it is. For each start it records
//   - first frame: from just before the fork to the first moment the program's window
//     is mapped and shows more than one colour (a frame really drawn, not a blank
//     window), polled every millisecond;
//   - peak RSS: the process's own high-water mark (VmHWM) after S seconds of settling;
//   - with --idle: the CPU time and the thread wake-ups (context switches, all
//     threads) over the next S seconds, on the first run only.
// Then it ends the program with SIGTERM. COMMAND is split at spaces; "{run}" in it is
// replaced by the run's number (a fresh data folder per start). Prints one line per
// start and a table of medians, with each program's ratio to the first one named.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::string command;
    std::vector<double> firstMs, rssMb;
    double idleCpuMs = -1, idleWakeups = -1, idleSeconds = 0;
};

std::vector<std::string> splitCommand(const std::string& command, int run) {
    std::vector<std::string> out;
    std::istringstream in(command);
    for (std::string word; in >> word;) {
        for (size_t at; (at = word.find("{run}")) != std::string::npos;) word.replace(at, 5, std::to_string(run));
        out.push_back(word);
    }
    return out;
}

pid_t start(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1), dup2(null, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

long windowPid(Display* d, Window w) {
    static Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success && data) {
        if (n == 1 && format == 32) pid = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The program's mapped top-level windows (no window manager: children of the root).
std::vector<Window> windowsOf(Display* d, pid_t pid) {
    std::vector<Window> out;
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
        if (windowPid(d, children[i]) != pid) continue;
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width > 1 && a.height > 1)
            out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// More than one colour anywhere in the window: something was drawn.
bool drawn(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return false;
    XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return false;
    unsigned long first = XGetPixel(img, 0, 0);
    bool more = false;
    for (int y = 0; y < a.height && !more; y += 2)
        for (int x = 0; x < a.width; x += 2)
            if (XGetPixel(img, x, y) != first) {
                more = true;
                break;
            }
    XDestroyImage(img);
    return more;
}

long statusField(const std::string& file, const char* field) {
    std::ifstream in(file);
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    return -1;
}

// CPU milliseconds and context switches of every thread of the process.
void usage(pid_t pid, double& cpuMs, long& switches) {
    cpuMs = 0, switches = 0;
    std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(base.c_str());
    if (!dir) return;
    long tick = sysconf(_SC_CLK_TCK);
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::string t = base + "/" + e->d_name;
        switches += std::max(0L, statusField(t + "/status", "voluntary_ctxt_switches:")) +
                    std::max(0L, statusField(t + "/status", "nonvoluntary_ctxt_switches:"));
        std::ifstream stat(t + "/stat");
        std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        auto close = s.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(s.substr(close + 2));
        std::string f;
        double ut = 0, st = 0;
        for (int i = 3; i <= 15 && rest >> f; ++i) {
            if (i == 14) ut = std::atof(f.c_str());
            if (i == 15) st = std::atof(f.c_str());
        }
        cpuMs += (ut + st) * 1000.0 / double(tick);
    }
    closedir(dir);
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    double settle = 2, idle = 0;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (a == "--settle" && i + 1 < argc) settle = std::atof(argv[++i]);
        else if (a == "--idle" && i + 1 < argc) idle = std::atof(argv[++i]);
        else if (auto eq = a.find('='); eq != std::string::npos && eq > 0) programs.push_back({a.substr(0, eq), a.substr(eq + 1)});
        else {
            std::fprintf(stderr, "usage: tavoro_startbench [--runs N] [--settle S] [--idle S] NAME=COMMAND...\n");
            return 2;
        }
    }
    if (programs.empty()) {
        std::fprintf(stderr, "tavoro_startbench: name at least one program (NAME=COMMAND)\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "tavoro_startbench: cannot open the display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    XSetErrorHandler(ignoreErrors); // a window may vanish between the query and the look
    for (int run = 0; run < runs; ++run)
        for (auto& p : programs) {
            auto args = splitCommand(p.command, run);
            auto t0 = Clock::now();
            pid_t pid = start(args);
            double ms = -1;
            while (Clock::now() - t0 < std::chrono::seconds(20)) {
                if (waitpid(pid, nullptr, WNOHANG) == pid) {
                    pid = -1;
                    break;
                }
                bool seen = false;
                for (Window w : windowsOf(d, pid)) seen |= drawn(d, w);
                if (seen) {
                    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            double rss = -1, cpu0 = 0, cpu1 = 0;
            long sw0 = 0, sw1 = 0;
            if (pid > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(settle));
                if (idle > 0 && run == 0) {
                    usage(pid, cpu0, sw0);
                    std::this_thread::sleep_for(std::chrono::duration<double>(idle));
                    usage(pid, cpu1, sw1);
                    p.idleCpuMs = cpu1 - cpu0, p.idleWakeups = double(sw1 - sw0), p.idleSeconds = idle;
                }
                rss = double(statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:")) / 1024.0;
                kill(pid, SIGTERM);
                for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            std::printf("run %d %-10s first frame %7.1f ms  peak RSS %6.1f MB\n", run + 1, p.name.c_str(), ms, rss);
            std::fflush(stdout);
            if (ms >= 0) p.firstMs.push_back(ms);
            if (rss >= 0) p.rssMb.push_back(rss);
        }
    XCloseDisplay(d);
    const Program& ref = programs.front();
    double refFirst = median(ref.firstMs);
    std::printf("\n| program | first frame, median ms | vs %s | peak RSS, median MB |%s\n", ref.name.c_str(),
                idle > 0 ? " idle CPU ms | idle wake-ups |" : "");
    std::printf("|---|---|---|---|%s\n", idle > 0 ? "---|---|" : "");
    for (auto& p : programs) {
        double f = median(p.firstMs);
        std::printf("| %s | %.1f | %.2f | %.1f |", p.name.c_str(), f, refFirst > 0 ? f / refFirst : 0, median(p.rssMb));
        if (idle > 0) std::printf(" %.0f over %.0f s | %.0f |", p.idleCpuMs, p.idleSeconds, p.idleWakeups);
        std::printf("\n");
    }
    return 0;
}
