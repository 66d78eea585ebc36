#ifndef VIREO_TESTS_ENGINEBENCHRATIO_H
#define VIREO_TESTS_ENGINEBENCHRATIO_H

// The bound of a statement's cost beside its twin, the same answer written
// another way, as the engine benches check it: at most three times the
// twin's CPU time, with 20 ms beside for statements too short to time
// (their CTest entries run a few rows). A cost that grows with the text's
// depth or a hundredfold beyond the twin passes it at any size.

#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <functional>

namespace EngineDriverTests
{
    constexpr double TWIN_RATIO_BOUND = 3.0;
    constexpr double TWIN_RATIO_SLACK_SECONDS = 0.02;

    // How much faster than its twin's a statement's cost may grow from one
    // size of its rows to four times as many: a cost of n log n beside a
    // linear twin grows some 1.1 to 1.4 times as fast, one that is rebuilt
    // or searched whole at each row far more.
    constexpr double TWIN_GROWTH_BOUND = 1.6;

    // The CPU seconds in_work takes: the program's own clock, which a load-aware
    // timer's sampling of the threads would add to.
    inline double CpuSecondsOf(const std::function<void()>& in_work)
    {
        const auto now = [] {
            timespec cpu = {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
        };
        const double start = now();
        in_work();
        return now() - start;
    }

    inline void ExpectWithinTwinRatio(const char* in_label, double in_cpu, double in_twinCpu)
    {
        EXPECT_LE(in_cpu, TWIN_RATIO_BOUND * in_twinCpu + TWIN_RATIO_SLACK_SECONDS)
            << in_label << ": " << in_cpu << " s of CPU beside its twin's " << in_twinCpu << " s";
    }
}

#endif
