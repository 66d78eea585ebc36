// A zero divisor of an interval quotient under the process trace, which is
// process-wide: this program runs on its own.

#include <sql.h>
#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ZUZYearMonthInterval.h"
#include "vireotrace.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // Keeps the division in a fixture method so that the same steps can run once with the trace on
    // and once with it off.
    class ETIntervalQuotientTraceTest : public ETArithmeticFixture
    {
    protected:
        // '1-01' / 0 through the factory's node: the output is left as it
        // was, neither written nor NULL.
        void DivideByZero()
        {
            AutoPtr<SqlTypeMetadata> ym = Type(SQL_INTERVAL_YEAR_TO_MONTH);
            ym->SetIntervalPrecision(2);
            AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
            AutoPtr<ETValueExpr> node =
                Binary(SE_ARITH_DIVISION, *ym, *ym, TestETScriptedValue::Of(ZUZYearMonthInterval(1, 1, false)),
                       *integer, TestETScriptedValue::Of(0));
            DataRequest output = ResultRequest(*ym);
            // A marker that differs from the dividend in every field, so a partial write by the
            // failing division would show in the comparison below.
            const ZUZYearMonthInterval before(7, 7, true);
            *static_cast<ZUZYearMonthInterval*>(output.GetSqlData()->GetBuffer()) = before;
            EXPECT_THROW(node->RetrieveData(output), SESqlErrorException);
            EXPECT_FALSE(output.GetSqlData()->IsNull());
            EXPECT_TRUE(before == ValueOf<ZUZYearMonthInterval>(output));
        }
    };
}

TEST_F(ETIntervalQuotientTraceTest, AZeroDivisorTracesItsRaiseThenTheStack)
{
    // The trace mode is a process-wide variable, so it is switched on just around the division,
    // and the capture starts before the division so that its output is caught.
    Vireo::vireo_trace_mode = 1;
    testing::internal::CaptureStderr();
    DivideByZero();
    const std::string traced = testing::internal::GetCapturedStderr();
    // Switched off before the assertions: a failing ASSERT returns from the test at once and would
    // otherwise leave the trace on.
    Vireo::vireo_trace_mode = 0;

    const size_t throwing =
        traced.find("Throwing: Vireo::SQLEngine::SESqlErrorException(SE_ERR_DIVISION_BY_ZERO)");
    // Has to stop the test, because the next search starts at this position and so proves that the
    // stack follows the raise.
    ASSERT_NE(std::string::npos, throwing) << traced;
    EXPECT_NE(std::string::npos, traced.find("Current stack trace:", throwing)) << traced;

    // The same division again with the trace off: the exception is still raised, but nothing may
    // reach stderr.
    testing::internal::CaptureStderr();
    DivideByZero();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}
