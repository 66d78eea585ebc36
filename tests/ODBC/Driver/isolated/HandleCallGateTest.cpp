// The handle call gate on its own, in a process of its own (its state is
// process-wide, and no driver here guards the lookups): a call that marks
// an object while a release decides finds it released once the release has
// marked it, the deletion's drain waits until that call has taken its mark
// back, the gate counts a released object until its drain, and a release
// that closes the gate again, or makes a call, on its own thread neither
// waits for itself nor is kept out. A call or a drain that waits for ever
// ends the program (the watchdog) instead of holding its entry.

#include <atomic>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "ODBC/ExportCallCount.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/HandleCallGate.h"
#include "support/PollUntil.h"
#include "support/WaitableCount.h"
#include "support/Watchdog.h"

namespace
{
    using Vireo::ODBC::ExportCallCount;
    using Vireo::ODBC::ExportCallMark;
    using Vireo::ODBC::HandleCallGate;

    // Until a call on another thread has marked in_count: the mark wakes
    // nobody.
    void AwaitMark(const ExportCallCount& in_count)
    {
        EXPECT_TRUE(VireoTest::PollUntil([&in_count] { return in_count.HasExportCalls(); }, VireoTest::BOUND_MARGIN))
            << "no call marked the object";
    }

    // Every wait here ends within milliseconds of what it waits for.
    class HandleCallGateTest : public testing::Test
    {
    protected:
        const VireoTest::Watchdog m_watchdog{ "the test", VireoTest::BOUND_MARGIN };
    };

    TEST_F(HandleCallGateTest, ACallThatMarksWhileTheReleaseDecidesFindsTheObjectReleased)
    {
        ExportCallCount count;
        std::atomic<bool> isBegun{ false };
        VireoTest::WaitableCount opened;
        std::future<bool> call;
        {
            const HandleCallGate::Closed closed;
            call = std::async(std::launch::async, [&] {
                ExportCallMark mark;
                const bool found = mark.Begin(count, true);
                isBegun = true;
                // A call that went on keeps its mark until the gate is open.
                opened.WaitUntil([](int in_opened) { return 0 < in_opened; });
                return found;
            });
            // The call's mark shows before it reads the gate.
            AwaitMark(count);
            count.MarkReleased();
            EXPECT_FALSE(isBegun) << "the call went on with the gate closed";
        }
        opened.Add();
        EXPECT_FALSE(call.get()) << "the call began on a released object";
        HandleCallGate::Drain(count);
        EXPECT_FALSE(count.HasExportCalls());
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
    }

    // A deletion on one thread while another thread's release has the gate
    // closed: a call that found the object released still holds its mark
    // until that gate opens, and the drain waits for it rather than letting
    // the object go under it.
    TEST_F(HandleCallGateTest, ADrainBesideAnotherThreadsClosedGateWaitsForTheCallThatFoundItReleased)
    {
        // Long enough for a drain that does not wait to have returned.
        constexpr std::chrono::milliseconds HELD{ 200 };
        ExportCallCount count;
        std::future<bool> call;
        std::future<bool> drain;
        {
            const HandleCallGate::Closed closed;
            call = std::async(std::launch::async, [&] {
                ExportCallMark mark;
                return mark.Begin(count, true);
            });
            AwaitMark(count);
            count.MarkReleased();
            drain = std::async(std::launch::async, [&] {
                HandleCallGate::Drain(count);
                // Whether a call still marked the object as the drain let it go.
                return count.HasExportCalls();
            });
            EXPECT_EQ(std::future_status::timeout, drain.wait_for(HELD))
                << "the drain ended while a call that found the object released waited at the gate";
        }
        EXPECT_FALSE(call.get()) << "the call began on a released object";
        EXPECT_FALSE(drain.get()) << "the drain ended before the call took its mark back";
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
    }

    TEST_F(HandleCallGateTest, AReleasedObjectKeepsCallsAskingUntilItsDrain)
    {
        ExportCallCount released;
        ExportCallCount other;
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
        {
            const HandleCallGate::Closed closed;
            EXPECT_FALSE(HandleCallGate::IsClearAfterMark());
            released.MarkReleased();
            // Marked twice, as a connection's statements are by its
            // release and again by its deletion: counted once.
            released.MarkReleased();
        }
        EXPECT_FALSE(HandleCallGate::IsClearAfterMark());
        ExportCallMark onReleased;
        EXPECT_FALSE(onReleased.Begin(released));
        ExportCallMark onOther;
        EXPECT_TRUE(onOther.Begin(other));
        onOther.End();
        HandleCallGate::Drain(released);
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
        // An object that was never released leaves the count alone.
        HandleCallGate::Drain(other);
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
    }

    TEST_F(HandleCallGateTest, TheClosingThreadIsNotKeptOutByItsOwnGate)
    {
        ExportCallCount count;
        const HandleCallGate::Closed outer;
        {
            const HandleCallGate::Closed inner;
        }
        ExportCallMark mark;
        EXPECT_TRUE(mark.Begin(count, true));
        EXPECT_TRUE(count.HasExportCalls());
    }
}
