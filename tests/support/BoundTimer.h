#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "RunDelayLedger.h"

namespace VireoTest
{
    // Times a wait for a bound (a time-out, a deadline, a cancel) and says
    // how long it may take. The wait itself is sleep, which load hardly
    // stretches; the work around it (loading, handshakes, building and
    // unwinding the call) is CPU time, which a machine loaded to twice its
    // cores stretches to twice its length or more. So the wall time it may
    // take is the bound, the wait's own slack (libcurl's progress ticks, a
    // poll's step), LOAD_STRETCH times the CPU time used meanwhile, and the
    // time the threads waited for a core that other programs held: a margin
    // that load cannot eat, and no larger than the work and the machine make
    // it. Both count every thread of the program and of the processes it
    // started to work for it (an emulator, a fake server: RunDelayLedger
    // watches them, and in_peer), those that ended meanwhile included, and
    // the CPU time of the children it waited for. An upper bound of wall
    // time alone fails on a busy machine.
    class BoundTimer
    {
    public:
        // A machine loaded to twice its cores gives a thread half a core or
        // more; once more for the scheduler's wake-ups and the caches.
        static constexpr double LOAD_STRETCH = 3.0;

        // in_peer: a process the program works with whose time counts too
        // (one started as a tied child counts anyway); 0 for none.
        explicit BoundTimer(pid_t in_peer = 0)
        {
            if (0 < in_peer)
            {
                RunDelayLedger::Get().Watch(in_peer);
            }
            RunDelayLedger::Get().Hold();
            Restart();
        }

        BoundTimer(const BoundTimer&) = delete;
        BoundTimer& operator=(const BoundTimer&) = delete;

        ~BoundTimer() { RunDelayLedger::Get().Release(); }

        void Restart()
        {
            m_wall = std::chrono::steady_clock::now();
            m_start = RunDelayLedger::Get().Now();
            m_children = ChildrenSeconds();
        }

        std::chrono::steady_clock::duration Elapsed() const { return std::chrono::steady_clock::now() - m_wall; }

        // Wall seconds since the start.
        double Seconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

        // CPU seconds since the start.
        double Cpu() const { return Load().m_cpu; }

        // Seconds the threads spent ready to run while no core was free for
        // them, since the start.
        double RunDelay() const { return Load().m_delay; }

        // The most Seconds() may be for a wait that ends at its bound, where
        // in_boundAndSlack is the bound and the wait's own slack.
        double Allowed(double in_boundAndSlack) const { return Load().Allowed(in_boundAndSlack); }

        // The same for Elapsed().
        std::chrono::steady_clock::duration Allowed(std::chrono::steady_clock::duration in_boundAndSlack) const
        {
            return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(Allowed(std::chrono::duration<double>(in_boundAndSlack).count())));
        }

        // Whether the wait since the start, or one that took in_taken, ended
        // within what Allowed(in_boundAndSlack) allows; the failure gives the
        // figures in seconds:
        //   EXPECT_TRUE(timer.Within(std::chrono::seconds(2)));
        testing::AssertionResult Within(double in_boundAndSlack) const { return Within(in_boundAndSlack, Seconds()); }

        testing::AssertionResult Within(double in_boundAndSlack, double in_taken) const
        {
            const Figures load = Load();
            return ((in_taken < load.Allowed(in_boundAndSlack)) ? testing::AssertionSuccess()
                                                                : testing::AssertionFailure())
                   << "took " << Text(in_taken) << " s, where " << load.Account(in_boundAndSlack);
        }

        testing::AssertionResult Within(std::chrono::steady_clock::duration in_boundAndSlack) const
        {
            return Within(std::chrono::duration<double>(in_boundAndSlack).count());
        }

        testing::AssertionResult Within(std::chrono::steady_clock::duration in_boundAndSlack,
                                        std::chrono::steady_clock::duration in_taken) const
        {
            return Within(std::chrono::duration<double>(in_boundAndSlack).count(),
                          std::chrono::duration<double>(in_taken).count());
        }

        // What Allowed(in_boundAndSlack) allows now, and of what, in seconds.
        std::string Account(double in_boundAndSlack) const { return Load().Account(in_boundAndSlack); }

        // A thread of the program that does a timed wait's work and ends
        // before the wait is judged (a guarded call's runner) calls this
        // last, so that its run delay counts to its end.
        static void NoteThreadEnd() { RunDelayLedger::Get().NoteThreadEnd(); }

    private:
        // Seconds since the start.
        struct Figures
        {
            double m_cpu = 0;
            double m_delay = 0;

            double Allowed(double in_boundAndSlack) const { return in_boundAndSlack + LOAD_STRETCH * m_cpu + m_delay; }

            std::string Account(double in_boundAndSlack) const
            {
                char text[192];
                std::snprintf(text, sizeof(text),
                              "%.3f s are allowed: the bound and its slack %.3f s, %g times %.3f s of CPU time and "
                              "%.3f s waiting for a core",
                              Allowed(in_boundAndSlack), in_boundAndSlack, LOAD_STRETCH, m_cpu, m_delay);
                return text;
            }
        };

        // Seconds to the millisecond.
        static std::string Text(double in_seconds)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%.3f", in_seconds);
            return text;
        }

        Figures Load() const
        {
            const RunDelayLedger::Totals now = RunDelayLedger::Get().Now();
            Figures figures;
            figures.m_cpu = static_cast<double>(now.m_cpu - m_start.m_cpu) / 1e9 + (ChildrenSeconds() - m_children);
            figures.m_delay = static_cast<double>(now.m_delay - m_start.m_delay) / 1e9;
            return figures;
        }

        // The CPU time of the children the program waited for (a browser's
        // launcher, a helper), which worked on its behalf.
        static double ChildrenSeconds()
        {
            rusage children = {};
            getrusage(RUSAGE_CHILDREN, &children);
            return Seconds(children.ru_utime) + Seconds(children.ru_stime);
        }

        static double Seconds(const timeval& in_time)
        {
            return static_cast<double>(in_time.tv_sec) + static_cast<double>(in_time.tv_usec) / 1e6;
        }

        std::chrono::steady_clock::time_point m_wall;
        RunDelayLedger::Totals m_start;
        double m_children = 0;
    };
}
