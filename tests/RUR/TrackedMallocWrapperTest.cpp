#include "Support/TrackedMallocWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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
