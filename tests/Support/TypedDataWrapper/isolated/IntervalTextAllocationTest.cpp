// Interval parameters written as text take their room from the precisions as
// the text takes them, in 0 to 9, whatever the application's descriptor
// holds. The program records the largest array it allocates through its own
// operator new[], so a room sized from a raw precision shows, before it could
// exhaust the memory of the test run.

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "../CToSqlIntervalTestSupport.h"

namespace
{
    std::atomic<std::size_t> g_largestArray(0);
}

void* operator new[](std::size_t in_size)
{
    std::size_t largest = g_largestArray.load();
    while ((largest < in_size) && !g_largestArray.compare_exchange_weak(largest, in_size))
    {
    }
    void* memory = std::malloc((0 == in_size) ? 1 : in_size);
    if (nullptr == memory)
    {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete[](void* in_memory) noexcept
{
    std::free(in_memory);
}

void operator delete[](void* in_memory, std::size_t) noexcept
{
    std::free(in_memory);
}

namespace CToSqlIntervalTest
{
namespace
{
    // The longest text is 30 bytes, 120 in UTF-32; the target's own
    // buffers stay far below this.
    const std::size_t FEW_KILOBYTES = 4096;

    typedef CToSqlParameterTest IntervalTextAllocationTest;

    TEST_F(IntervalTextAllocationTest, NoPrecisionSizesTheTextBeyondNineDigitsAField)
    {
        const Bytes input = DayTime(SQL_IS_DAY_TO_SECOND, POS, 3, 4, 5, 6, 0);
        for (vireo_int32 leading : {-5, 0, 10, 65534, INT32_MAX})
        {
            for (vireo_int16 fraction : {-1, 10, 32767, -32768})
            {
                const vireo_int32 digits = (fraction < 0) ? 0 : 9;
                const std::string text = (leading <= 0)
                                             ? std::string()
                                             : "3 04:05:06" + ((0 == digits)
                                                                   ? std::string()
                                                                   : "." + std::string(9, '0'));
                // Columns without a size take the whole text: the widest room.
                for (EncodingType encoding : {ENC_UTF8, ENC_UTF32_BE})
                {
                    SCOPED_TRACE("leading precision " + std::to_string(leading) +
                                 ", fraction precision " + std::to_string(fraction) +
                                 ", encoding " + std::to_string(encoding));
                    const vireo_int16 sqlType = (ENC_UTF8 == encoding) ? SQL_VARCHAR : SQL_WVARCHAR;
                    g_largestArray = 0;
                    const ParameterOutcome outcome =
                        Convert({SQL_C_INTERVAL_DAY_TO_SECOND, fraction, leading, ENC_UTF8},
                                {sqlType, 0, 0, 0, 0, encoding}, &input);
                    EXPECT_GE(FEW_KILOBYTES, g_largestArray.load());
                    if (text.empty())
                    {
                        EXPECT_EQ("InvalidLeadingPrecision", outcome.m_result);
                    }
                    else
                    {
                        EXPECT_EQ("none", outcome.m_result);
                        EXPECT_EQ(EncodedText(text, encoding), outcome.m_value);
                    }
                }
            }
        }
    }
}
}
