#include "Support/TrackedMallocWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "tools.h"

using Vireo::Support::TrackedMallocWrapper;

namespace
{
    class TrackedMallocWrapperTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            Vireo::vireo_trace_mode = 0;
        }
    };

    TEST_F(TrackedMallocWrapperTest, RecordsReallocatesAndFrees)
    {
        TrackedMallocWrapper allocator;
        char* first = static_cast<char*>(allocator.Malloc(16));
        void* second = allocator.Realloc(nullptr, 8);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(2u, allocator.GetAllocatedBlockCount());

        strcpy(first, "kept");
        char* moved = static_cast<char*>(allocator.Realloc(first, 1 << 16));
        ASSERT_NE(nullptr, moved);
        EXPECT_STREQ("kept", moved);
        EXPECT_EQ(2u, allocator.GetAllocatedBlockCount());

        allocator.Free(nullptr);
        allocator.Free(moved);
        allocator.Free(second);
        EXPECT_EQ(0u, allocator.GetAllocatedBlockCount());
    }

    TEST_F(TrackedMallocWrapperTest, FailingHeapThrowsAndKeepsTheOldBlock)
    {
        TrackedMallocWrapper allocator;
        void* block = allocator.Malloc(4);
        Vireo::vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        // Sizes no heap can give, on either width.
        EXPECT_THROW(allocator.Malloc(SIZE_MAX - 8), std::bad_alloc);
        EXPECT_THROW(allocator.Realloc(block, SIZE_MAX - 8), std::bad_alloc);
        const std::string trace = ::testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;

        char expected[64];
        snprintf(expected, sizeof(expected), "malloc(%zu) failed", static_cast<size_t>(SIZE_MAX - 8));
        EXPECT_NE(std::string::npos, trace.find(expected)) << trace;
        snprintf(expected, sizeof(expected), "realloc(%p, %zu) failed", block,
                 static_cast<size_t>(SIZE_MAX - 8));
        EXPECT_NE(std::string::npos, trace.find(expected)) << trace;

        EXPECT_EQ(1u, allocator.GetAllocatedBlockCount());
        allocator.Free(block);
        EXPECT_EQ(0u, allocator.GetAllocatedBlockCount());
    }

    TEST_F(TrackedMallocWrapperTest, DestructorReportsAndFreesLeftBlocks)
    {
        void* leaked = nullptr;
        Vireo::vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        {
            TrackedMallocWrapper allocator;
            leaked = allocator.Malloc(32);
            allocator.Free(allocator.Malloc(8));
        }
        const std::string trace = ::testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;

        char expected[64];
        snprintf(expected, sizeof(expected), "%p leaked", leaked);
        EXPECT_NE(std::string::npos, trace.find(expected)) << trace;
        EXPECT_EQ(trace.find("leaked"), trace.rfind("leaked")) << trace;
    }

    // The leak report walks the list in its order, so it shows what is left
    // and where.
    TEST_F(TrackedMallocWrapperTest, LeakReportFollowsTheListOrder)
    {
        void* first = nullptr;
        void* third = nullptr;
        void* grown = nullptr;
        Vireo::vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        {
            TrackedMallocWrapper allocator;
            first = allocator.Malloc(16);
            void* second = allocator.Malloc(16);
            third = allocator.Malloc(16);
            allocator.Free(second);

            // A block shrunk to nothing is the heap's again: nothing recorded.
            void* dropped = allocator.Malloc(8);
            EXPECT_EQ(nullptr, allocator.Realloc(dropped, 0));
            EXPECT_EQ(2u, allocator.GetAllocatedBlockCount());

            // A grown block is recorded anew, at the end.
            grown = allocator.Realloc(nullptr, 4);
            grown = allocator.Realloc(grown, 4096);
            EXPECT_EQ(3u, allocator.GetAllocatedBlockCount());
        }
        const std::string trace = ::testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;

        std::vector<std::string> leaked;
        for (void* block : { first, third, grown })
        {
            char line[64];
            snprintf(line, sizeof(line), "%p leaked", block);
            leaked.push_back(line);
        }
        std::size_t at = 0;
        for (const std::string& line : leaked)
        {
            SCOPED_TRACE(line);
            const std::size_t found = trace.find(line, at);
            ASSERT_NE(std::string::npos, found) << trace;
            at = found + line.size();
        }
        std::size_t lines = 0;
        for (std::size_t pos = trace.find(" leaked"); std::string::npos != pos;
             pos = trace.find(" leaked", pos + 1))
        {
            ++lines;
        }
        EXPECT_EQ(3u, lines) << trace;
    }

    TEST_F(TrackedMallocWrapperTest, TraceOffFreesSilently)
    {
        ::testing::internal::CaptureStderr();
        {
            TrackedMallocWrapper allocator;
            allocator.Malloc(32);
            allocator.Malloc(32);
        }
        EXPECT_EQ(std::string::npos, ::testing::internal::GetCapturedStderr().find("leaked"));
    }

    TEST_F(TrackedMallocWrapperTest, ForeignBlocksEndTheProcess)
    {
        const char* const reason =
            "Assertion Failed: it != m_allocatedBlocks.end\\(\\)";
        EXPECT_DEATH(
            {
                TrackedMallocWrapper allocator;
                int notOurs = 0;
                allocator.Free(&notOurs);
            },
            reason);
        EXPECT_DEATH(
            {
                TrackedMallocWrapper allocator;
                TrackedMallocWrapper other;
                allocator.Realloc(other.Malloc(4), 8);
            },
            reason);
    }
}
