// The start-up measurement's line, written the same way by the program and by the bare
// Qt program beside it (benchmarks/): the monotonic clock (ns) and the process's memory
// as the system counts it (kB), resident and its proportional share (the shared
// libraries' pages divided among the processes that map them). Header only: the bare
// program links nothing of ours.
#pragma once

#include <chrono>
#include <cstdio>

inline void MemorieProces(long long &rss, long long &pss)
{
    rss = pss = 0;
    if (std::FILE *f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char linie[256];
        while (std::fgets(linie, sizeof linie, f)) {
            std::sscanf(linie, "Rss: %lld kB", &rss);
            std::sscanf(linie, "Pss: %lld kB", &pss);
        }
        std::fclose(f);
    }
}

// "ns rss_kB pss_kB" on standard output, flushed.
inline void ScrieMasuraPornire()
{
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    long long rss = 0, pss = 0;
    MemorieProces(rss, pss);
    std::printf("%lld %lld %lld\n", static_cast<long long>(ns), rss, pss);
    std::fflush(stdout);
}
