// The default hash-aggregation policy without a connection reads the
// process-wide type utilities, which are installed once and never removed:
// this program runs on its own, before any are installed.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <sql.h>

#include "SQLEngine/RURExt/RURExtSupportedSqlTypeForHashAggregation.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

TEST(RURExtHashAggregationWithoutUtilitiesTest, NoProcessWideUtilitiesIsAnAssertion)
{
    ASSERT_EQ(nullptr, SingletonWrapperT<SqlDataTypeUtilities>::s_instance);
    const RURExtSupportedSqlTypeForHashAggregation policy;
    try
    {
        policy.IsSupportedForHashAggregation(SQL_INTEGER);
        ADD_FAILURE() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("s_instance")) << e.what();
    }

    SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
    EXPECT_TRUE(policy.IsSupportedForHashAggregation(SQL_INTEGER));
    EXPECT_FALSE(policy.IsSupportedForHashAggregation(SQL_DOUBLE));
}
