// strtod over a range: white space, one "+", errno and the end position.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/vireo_strtod.h"

using Vireo::Support::vireo_strtod;

namespace
{
const double INF = std::numeric_limits<double>::infinity();

TEST(vireo_strtod, ValueErrnoAndEnd)
{
    // m_end is the offset of the first character not consumed. For "1e+" it is 1, as an exponent
    // without digits is not part of the number, and for "0x10" it is 1 because parsing stops at
    // the x. The "\xa0" literal is split so that the 1 does not join the hex escape.
    const struct
    {
        std::string m_text;
        double m_value;
        int m_errno;
        size_t m_end;
    } rows[] = {
        {"1.5", 1.5, 0, 3},
        {" \t\n\v\f\r1.5xyz", 1.5, 0, 9},
        {"+7", 7.0, 0, 2},
        {"-2e3", -2000.0, 0, 4},
        {"1e", 1.0, 0, 1},
        {"1e+", 1.0, 0, 1},
        {"5.", 5.0, 0, 2},
        {"inf", INF, 0, 3},
        {"-Infinity!", -INF, 0, 9},
        // Range: an infinity or a zero from non-zero digits.
        {"1e400", INF, ERANGE, 5},
        {"-1e400", -INF, ERANGE, 6},
        {"-1e-400", -0.0, ERANGE, 7},
        {"0.00001e-400", 0.0, ERANGE, 12},
        {"0e999999", 0.0, 0, 8},
        {"0.000", 0.0, 0, 5},
        // No number: the end stays after the blanks and the "+".
        {"abc", 0.0, EINVAL, 0},
        {"  +", 0.0, EINVAL, 3},
        {"++1", 0.0, EINVAL, 1},
        {"+-5", 0.0, EINVAL, 1},
        {"  +-5", 0.0, EINVAL, 3},
        {"", 0.0, EINVAL, 0},
        {"\xa0"
         "1",
         0.0, EINVAL, 0},
        {"0x10", 0.0, 0, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("\"" + row.m_text + "\"");
        const char* begin = row.m_text.c_str();
        const char* end = nullptr;
        // A value that no row expects: rows with 0 thus show that the call clears errno, and rows
        // with ERANGE or EINVAL that it sets it. It is set again before the second form for the
        // same reason.
        errno = EDOM;
        const double value = vireo_strtod(begin, begin + row.m_text.size(), &end);
        EXPECT_EQ(row.m_errno, errno);
        EXPECT_EQ(begin + row.m_end, end);
        // -0.0 compares equal to 0.0, so the sign of the "-1e-400" row needs its own check.
        EXPECT_EQ(std::signbit(row.m_value), std::signbit(value));
        EXPECT_EQ(row.m_value, value);

        // The NUL-terminated form agrees.
        char* cEnd = nullptr;
        errno = EDOM;
        EXPECT_EQ(row.m_value, vireo_strtod(begin, &cEnd));
        EXPECT_EQ(row.m_errno, errno);
        EXPECT_EQ(begin + row.m_end, cEnd);
    }
}

TEST(vireo_strtod, RangeEndIsRespected)
{
    const char text[] = "12345";
    const char* end = nullptr;
    // Digits follow the range end in memory, so a parse that ran on to the terminator would give
    // 12345.
    EXPECT_EQ(123.0, vireo_strtod(text, text + 3, &end));
    EXPECT_EQ(text + 3, end);
    EXPECT_EQ(0, errno);
    EXPECT_EQ(1.5, vireo_strtod("1.5", nullptr));
}

TEST(vireo_strtod, NullPointers)
{
    const char text[] = "1";
    // With a null bound the end pointer must keep its old value, unlike the EINVAL rows above,
    // where it is set to a position in the text.
    const char* const sentinel = text;
    const char* end = sentinel;
    errno = 0;
    EXPECT_EQ(0.0, vireo_strtod(nullptr, text + 1, &end));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(sentinel, end);

    errno = 0;
    EXPECT_EQ(0.0, vireo_strtod(text, nullptr, &end));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(sentinel, end);

    // The cast just satisfies the char** parameter; nothing is written through the pointer here.
    char* cEnd = const_cast<char*>(sentinel);
    errno = 0;
    EXPECT_EQ(0.0, vireo_strtod(static_cast<const char*>(nullptr), &cEnd));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(sentinel, cEnd);
}
} // namespace
