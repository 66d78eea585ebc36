// The current date-time functions over a fixed instant: one reading per
// Open, the fraction of the one-argument forms cut to p digits, the range
// checks of the clock fields, and the process's time zone.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::ZUZDate;
using Vireo::Support::ZUZTime;
using Vireo::Support::ZUZTimestamp;

namespace
{
    // 2024-01-01T12:34:56.789123456Z.
    const vireo_int64 CLK_NOON_SECONDS = 1704112496;

    vireo_int64 g_clkSeconds = CLK_NOON_SECONDS;
    vireo_int32 g_clkNanoseconds = 789123456;
    int g_clkReads = 0;

    void ClkFixedSource(vireo_int64& out_seconds, vireo_int32& out_nanoseconds)
    {
        out_seconds = g_clkSeconds;
        out_nanoseconds = g_clkNanoseconds;
        ++g_clkReads;
    }

    std::string ClkText(const ZUZTimestamp& in_ts)
    {
        char text[48];
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%09u", static_cast<int>(in_ts.Year),
                      static_cast<unsigned>(in_ts.Month), static_cast<unsigned>(in_ts.Day),
                      static_cast<unsigned>(in_ts.Hour), static_cast<unsigned>(in_ts.Minute),
                      static_cast<unsigned>(in_ts.Second), static_cast<unsigned>(in_ts.Fraction));
        return text;
    }

    std::string ClkText(const ZUZDate& in_date)
    {
        char text[24];
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(in_date.Year),
                      static_cast<unsigned>(in_date.Month), static_cast<unsigned>(in_date.Day));
        return text;
    }

    std::string ClkText(const ZUZTime& in_time)
    {
        char text[24];
        std::snprintf(text, sizeof(text), "%02u:%02u:%02u.%09u", static_cast<unsigned>(in_time.Hour),
                      static_cast<unsigned>(in_time.Minute), static_cast<unsigned>(in_time.Second),
                      static_cast<unsigned>(in_time.Fraction));
        return text;
    }

    // One value of an open node: its text, "NULL" or the error.
    template <typename T>
    std::string ClkRead(ETValueExpr& io_node, vireo_int16 in_sqlType)
    {
        AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(in_sqlType));
        if (SQL_TYPE_DATE != in_sqlType)
        {
            type->SetPrecision(9);
        }
        try
        {
            const FnResult result = RetrieveFn(io_node, *type);
            if (!result.m_error.empty())
            {
                return result.m_error;
            }
            return result.m_isNull ? "NULL" : ClkText(result.As<T>());
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
    }

    // The instant fixed through the seam and the zone set to UTC, both put
    // back afterwards.
    class ETClockFnTest : public ValueLeafTest
    {
    protected:
        ETClockFnTest()
        {
            const char* zone = std::getenv("TZ");
            m_hadZone = (nullptr != zone);
            m_savedZone = m_hadZone ? zone : "";
            setenv("TZ", "UTC0", 1);
            tzset();
            g_clkSeconds = CLK_NOON_SECONDS;
            g_clkNanoseconds = 789123456;
            g_clkReads = 0;
            ETClock::SetSource(&ClkFixedSource);
        }

        ~ETClockFnTest() override
        {
            ETClock::SetSource(nullptr);
            if (m_hadZone)
            {
                setenv("TZ", m_savedZone.c_str(), 1);
            }
            else
            {
                unsetenv("TZ");
            }
            tzset();
        }

        bool m_hadZone = false;
        std::string m_savedZone;
    };

    // A one-argument clock node over scripted precisions, one per row.
    template <typename Node>
    struct ClkWithPrecision
    {
        explicit ClkWithPrecision(const std::vector<std::optional<vireo_int32>>& in_precisions)
        {
            Vireo::TestSqlEngine::TestScriptedValue& column = m_arguments.Add(FnTypeOf(SQL_INTEGER), "p");
            for (const std::optional<vireo_int32>& p : in_precisions)
            {
                AddFnRow(column, p.value_or(0), !p.has_value());
            }
            m_node.reset(new Node(m_arguments.Types(), m_arguments.List()));
        }

        FnArguments m_arguments;
        std::unique_ptr<Node> m_node;
    };
}

// SELECT CURDATE(), CURTIME(), CURRENT_TIMESTAMP, NOW() FROM d: the fraction
// of the instant never shows, every row of one opening is alike, Reset and
// Close keep the reading and Open takes a new one.
TEST_F(ETClockFnTest, NullaryFormsReadOncePerOpen)
{
    ETCurDateFn curDate;
    ETCurTimeFn curTime;
    ETCurTimestampFn curTimestamp;
    ETNowFn now;
    curDate.Open();
    curTime.Open();
    curTimestamp.Open();
    now.Open();
    EXPECT_EQ(4, g_clkReads);
    g_clkSeconds += 86400 + 3600;
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ("2024-01-01", ClkRead<ZUZDate>(curDate, SQL_TYPE_DATE));
        EXPECT_EQ("12:34:56.000000000", ClkRead<ZUZTime>(curTime, SQL_TYPE_TIME));
        EXPECT_EQ("2024-01-01 12:34:56.000000000", ClkRead<ZUZTimestamp>(curTimestamp, SQL_TYPE_TIMESTAMP));
        EXPECT_EQ("2024-01-01 12:34:56.000000000", ClkRead<ZUZTimestamp>(now, SQL_TYPE_TIMESTAMP));
    }
    now.Reset();
    now.Close();
    EXPECT_EQ("2024-01-01 12:34:56.000000000", ClkRead<ZUZTimestamp>(now, SQL_TYPE_TIMESTAMP));
    EXPECT_EQ(4, g_clkReads);
    now.Open();
    curDate.Open();
    EXPECT_EQ("2024-01-02 13:34:56.000000000", ClkRead<ZUZTimestamp>(now, SQL_TYPE_TIMESTAMP));
    EXPECT_EQ("2024-01-02", ClkRead<ZUZDate>(curDate, SQL_TYPE_DATE));
    EXPECT_EQ(6, g_clkReads);
}

// Two clock nodes of one statement read separately, in opening order.
TEST_F(ETClockFnTest, TwoNodesReadInOpeningOrder)
{
    ETNowFn first;
    ETNowFn second;
    first.Open();
    g_clkSeconds += 1;
    second.Open();
    EXPECT_EQ("2024-01-01 12:34:56.000000000", ClkRead<ZUZTimestamp>(first, SQL_TYPE_TIMESTAMP));
    EXPECT_EQ("2024-01-01 12:34:57.000000000", ClkRead<ZUZTimestamp>(second, SQL_TYPE_TIMESTAMP));
}

// SELECT CURRENT_TIMESTAMP(p), CURRENT_TIME(p) FROM t(p) at
// 12:34:56.789123(456): p is read on every row.
TEST_F(ETClockFnTest, PrecisionCutsTheFractionPerRow)
{
    const std::vector<std::optional<vireo_int32>> precisions = { -1, 0, 3, 9, 12, std::nullopt, 6 };
    const char* const fractions[] = { "000000000", "000000000", "789000000", "789123000",
                                      "789123000", nullptr,     "789123000" };
    ClkWithPrecision<ETCurTimestamp1Fn> timestamp(precisions);
    ClkWithPrecision<ETCurrentTime1Fn> time(precisions);
    timestamp.m_node->Open();
    time.m_node->Open();
    EXPECT_EQ(2, g_clkReads);
    for (size_t i = 0; i < precisions.size(); ++i)
    {
        SCOPED_TRACE(i);
        timestamp.m_arguments.Node(0).m_row = i;
        time.m_arguments.Node(0).m_row = i;
        const std::string fraction = fractions[i] ? fractions[i] : "";
        EXPECT_EQ(fractions[i] ? "2024-01-01 12:34:56." + fraction : "NULL",
                  ClkRead<ZUZTimestamp>(*timestamp.m_node, SQL_TYPE_TIMESTAMP));
        EXPECT_EQ(fractions[i] ? "12:34:56." + fraction : "NULL", ClkRead<ZUZTime>(*time.m_node, SQL_TYPE_TIME));
    }
    EXPECT_EQ(static_cast<int>(precisions.size()), timestamp.m_arguments.Node(0).m_retrievals);
    EXPECT_EQ(2, g_clkReads);
}

// The seconds and the fraction come from one reading: 12:34:56.999999 stays
// that, and reopening takes both anew.
TEST_F(ETClockFnTest, SecondsAndFractionBelongToOneInstant)
{
    g_clkNanoseconds = 999999999;
    ClkWithPrecision<ETCurTimestamp1Fn> timestamp({ 6 });
    timestamp.m_node->Open();
    EXPECT_EQ("2024-01-01 12:34:56.999999000", ClkRead<ZUZTimestamp>(*timestamp.m_node, SQL_TYPE_TIMESTAMP));
    g_clkSeconds += 1;
    g_clkNanoseconds = 1500;
    timestamp.m_node->Close();
    timestamp.m_node->Open();
    EXPECT_EQ("2024-01-01 12:34:57.000001000", ClkRead<ZUZTimestamp>(*timestamp.m_node, SQL_TYPE_TIMESTAMP));
}

// The 64-bit clock on every build: 2040 is no 1904; a year beyond the signed
// 16-bit range fails the year check with the node's source, NOW's weaker
// check letting it through up to 65535.
TEST_F(ETClockFnTest, YearsBeyond2038AndTheYearChecks)
{
    g_clkSeconds = 2208988800LL;  // 2040-01-01T00:00:00Z
    ETNowFn now;
    now.Open();
    EXPECT_EQ("2040-01-01 00:00:00.000000000", ClkRead<ZUZTimestamp>(now, SQL_TYPE_TIMESTAMP));

    g_clkSeconds = 1971885456000LL;  // in the year 64455
    ETCurDateFn curDate;
    curDate.Open();
    EXPECT_EQ(0u, ClkRead<ZUZDate>(curDate, SQL_TYPE_DATE)
                      .find("Assertion Failed at RetrieveData:Executor/ETree/Value/ScalarFunctions/ETCurDateFn:"));
    EXPECT_NE(std::string::npos,
              ClkRead<ZUZDate>(curDate, SQL_TYPE_DATE)
                  .find(": ((m_time.tm_year + 1900) >= VIREO_INT16_MIN) && ((m_time.tm_year + 1900) <= VIREO_INT16_MAX)"));
    ClkWithPrecision<ETCurrentTime1Fn> time({ 3 });
    ClkWithPrecision<ETCurTimestamp1Fn> timestamp({ 3 });
    time.m_node->Open();
    timestamp.m_node->Open();
    now.Open();
    EXPECT_NE(std::string::npos, ClkRead<ZUZTimestamp>(*timestamp.m_node, SQL_TYPE_TIMESTAMP)
                                     .find("RetrieveData:Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn:"));
    // The time alone has no year to check.
    EXPECT_EQ(std::string::npos, ClkRead<ZUZTime>(*time.m_node, SQL_TYPE_TIME).find("Assertion"));
    const std::string nowText = ClkRead<ZUZTimestamp>(now, SQL_TYPE_TIMESTAMP);
    EXPECT_EQ(std::string::npos, nowText.find("Assertion")) << nowText;
}

// Run by the isolated entries under TZ=UTC0 and TZ=IST-5:30: the instant
// 2024-01-01T00:00:00Z in the process's own zone.
namespace
{
    class ETClockZoneTest : public ValueLeafTest
    {
    };
}

TEST_F(ETClockZoneTest, NowFollowsTheProcessTimeZone)
{
    const char* zone = std::getenv("TZ");
    const std::string name = zone ? zone : "";
    if ((name != "UTC0") && (name != "IST-5:30"))
    {
        GTEST_SKIP() << "runs under TZ=UTC0 or TZ=IST-5:30";
    }
    g_clkSeconds = 1704067200;
    g_clkNanoseconds = 0;
    ETClock::SetSource(&ClkFixedSource);
    ETNowFn now;
    now.Open();
    ETClock::SetSource(nullptr);
    AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_TYPE_TIMESTAMP));
    Vireo::Support::DataRequest request(*type, true);
    now.RetrieveData(request);
    const ZUZTimestamp& ts = *static_cast<const ZUZTimestamp*>(request.GetSqlData()->GetBuffer());
    EXPECT_EQ((name == "UTC0") ? "2024-01-01 00:00:00.000000000" : "2024-01-01 05:30:00.000000000", ClkText(ts));
}
