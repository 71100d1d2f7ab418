#include "ProcessClock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {

double clockSeconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The kernel's start time of this process on the boot clock, rounded down to its
// tick; < 0 when /proc cannot tell.
double kernelStart() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* p = std::strrchr(buf, ')'); // the name may hold spaces
    if (!p) return -1;
    unsigned long long start = 0;
    // field 22 (starttime); the fields after the name start at 3
    int field = 2;
    for (const char* q = p + 1; *q; ++q)
        if (*q == ' ' && ++field == 22) {
            start = std::strtoull(q + 1, nullptr, 10);
            break;
        }
    long tick = sysconf(_SC_CLK_TCK);
    return field == 22 && tick > 0 ? double(start) / double(tick) : -1;
}

// Read while the program's static objects are made, before main: the CPU used so
// far is the exec and the loader, which ran just before.
struct Start {
    double at;
    Start() {
        double now = clockSeconds(CLOCK_BOOTTIME);
        double estimate = now - clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double floor = kernelStart();
        at = floor >= 0 ? std::clamp(estimate, floor, now) : estimate;
    }
};
const Start start __attribute__((init_priority(101)));

} // namespace

double secondsSinceProcessStart() { return clockSeconds(CLOCK_BOOTTIME) - start.at; }
