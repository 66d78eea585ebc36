// The engine's raises under the process trace, which is process-wide: this
// program runs on its own.

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "vireotrace.h"

using namespace Vireo::SQLEngine;

// Both kinds of raise run under one capture, so that their traces can be checked for order as well
// as for content.
TEST(SERaiseTraceTest, ARaiseTracesItsConstructionThenTheStackThenThrows)
{
    Vireo::vireo_trace_mode = 1;
    testing::internal::CaptureStderr();
    EXPECT_THROW(SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO)), SESqlErrorException);
    EXPECT_THROW(SE_THROW_INVALID_OPR("GetAsSort", "AETree/Site"), SEInvalidOperationException);
    const std::string traced = testing::internal::GetCapturedStderr();
    Vireo::vireo_trace_mode = 0;

    // Each later search starts where the one before it matched, which is what proves the order:
    // construction, stack, then the second raise.
    const size_t throwing =
        traced.find("Throwing: Vireo::SQLEngine::SESqlErrorException(SE_ERR_DIVISION_BY_ZERO)");
    // Stops here on a miss, because a search starting from npos finds nothing and would only add
    // misleading failures.
    ASSERT_NE(std::string::npos, throwing) << traced;
    const size_t stack = traced.find("Current stack trace:", throwing);
    EXPECT_NE(std::string::npos, stack) << traced;
    const size_t second = traced.find("Throwing: Vireo::SQLEngine::SEInvalidOperationException(", stack);
    EXPECT_NE(std::string::npos, second) << traced;
    EXPECT_NE(std::string::npos, traced.find("\"GetAsSort\"", second)) << traced;

    // With the mode back at 0 the same raise must still throw, but leave standard error empty.
    testing::internal::CaptureStderr();
    EXPECT_THROW(SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO)), SESqlErrorException);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}
