// The process's memory as the system counts it (kB): resident, and its proportional
// share (the shared libraries' pages divided among the processes that map them).
// Header only: the start-up measurement of the program and of the bare Qt program
// beside it read it the same way.
#pragma once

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
