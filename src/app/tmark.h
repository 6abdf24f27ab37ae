/*
 * Prints a labelled line to standard error with the monotonic clock and the process's CPU time, in
 * milliseconds.
 */
#pragma once
#include <cstdio>
#include <ctime>
inline void TM(const char* what)
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    timespec c;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    std::fprintf(stderr, "TM %.3f cpu %.1f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, c.tv_sec * 1e3 + c.tv_nsec / 1e6, what);
}
