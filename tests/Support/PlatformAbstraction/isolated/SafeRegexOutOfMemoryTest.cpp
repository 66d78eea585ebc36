#include <unicode/uclean.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "Support/SafeRegex.h"

using Vireo::Support::SafeRegex;

namespace
{
    // ICU's allocations go through these; they fail while the switch is on.
    std::atomic<bool> g_failAllocations(false);

    void* U_CALLCONV Allocate(const void*, size_t in_size)
    {
        return g_failAllocations ? nullptr : malloc(in_size);
    }

    void* U_CALLCONV Reallocate(const void*, void* in_memory, size_t in_size)
    {
        return g_failAllocations ? nullptr : realloc(in_memory, in_size);
    }

    void U_CALLCONV Free(const void*, void* in_memory)
    {
        free(in_memory);
    }
}

TEST(SafeRegex, AnICUAllocationFailureRaisesBadAlloc)
{
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &Allocate, &Reallocate, &Free, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);

    SafeRegex source("(a+)b", 0);
    g_failAllocations = true;
    EXPECT_THROW(SafeRegex("(a+)b", 0), std::bad_alloc);
    EXPECT_THROW(SafeRegex copy(source), std::bad_alloc);
    g_failAllocations = false;

    SafeRegex copy(source);
    const Vireo::Support::vireo_wstring text("aab");
    copy.SetText(text);
    EXPECT_TRUE(copy.Find(0));
}
