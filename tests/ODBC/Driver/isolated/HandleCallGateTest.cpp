// The handle call gate on its own, in a process of its own (its state is
// process-wide, and no driver here guards the lookups): a call that marks
// an object while a release decides finds it released once the release has
// marked it, the deletion's drain waits until that call has taken its mark
// back, the gate counts a released object until its drain, and a release
// that closes the gate again, or makes a call, on its own thread neither
// waits for itself nor is kept out.

#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "ODBC/ExportCallCount.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/HandleCallGate.h"

namespace
{
    using Vireo::ODBC::ExportCallCount;
    using Vireo::ODBC::ExportCallMark;
    using Vireo::ODBC::HandleCallGate;

    TEST(HandleCallGateTest, ACallThatMarksWhileTheReleaseDecidesFindsTheObjectReleased)
    {
        ExportCallCount count;
        std::atomic<bool> isBegun{ false };
        std::atomic<bool> isOpen{ false };
        std::future<bool> call;
        {
            const HandleCallGate::Closed closed;
            call = std::async(std::launch::async, [&] {
                ExportCallMark mark;
                const bool found = mark.Begin(count, true);
                isBegun = true;
                // A call that went on keeps its mark until the gate is open.
                while (!isOpen)
                {
                    std::this_thread::yield();
                }
                return found;
            });
            // The call's mark shows before it reads the gate.
            while (!count.HasExportCalls())
            {
                std::this_thread::yield();
            }
            count.MarkReleased();
            EXPECT_FALSE(isBegun) << "the call went on with the gate closed";
        }
        isOpen = true;
        EXPECT_FALSE(call.get()) << "the call began on a released object";
        HandleCallGate::Drain(count);
        EXPECT_FALSE(count.HasExportCalls());
        EXPECT_TRUE(HandleCallGate::IsClearAfterMark());
    }

    TEST(HandleCallGateTest, AReleasedObjectKeepsCallsAskingUntilItsDrain)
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

    TEST(HandleCallGateTest, TheClosingThreadIsNotKeptOutByItsOwnGate)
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
