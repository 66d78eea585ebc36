#include "vireotools.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

using namespace Vireo;

namespace
{
    typedef void (*BoundedCopy)(void*, size_t, const void*, size_t);

    const BoundedCopy s_copies[] = { &vireo_memcpy, &bytecopy, &vireo_memmove };

    TEST(BoundedCopyTest, CopiesExactlyTheDestinationSize)
    {
        for (BoundedCopy copy : s_copies)
        {
            char dest[5] = { 'x', 'x', 'x', 'x', 'x' };
            copy(dest, 4, "abcd", 4);
            EXPECT_EQ(0, memcmp(dest, "abcdx", 5));
        }
    }

    TEST(BoundedCopyTest, MoveHandlesOverlappingRanges)
    {
        char text[] = "abcdef";
        vireo_memmove(text + 2, sizeof(text) - 2, text, 4);
        EXPECT_STREQ("ababcd", text);
    }

    struct SprintfCase
    {
        size_t size;
        const char* text;
        int result;
        const char* written;
        int errnoAfter;
    };

    class VireoSprintfTest : public ::testing::TestWithParam<SprintfCase>
    {
    };

    TEST_P(VireoSprintfTest, ReturnsLengthOrMinusOne)
    {
        const SprintfCase& c = GetParam();
        char buffer[8];
        memset(buffer, '#', sizeof(buffer));
        errno = 1234;
        EXPECT_EQ(c.result, vireo_sprintf(buffer, c.size, "%s", c.text));
        EXPECT_EQ(c.errnoAfter, errno);
        if (c.written)
        {
            EXPECT_STREQ(c.written, buffer);
        }
        else
        {
            EXPECT_EQ('#', buffer[0]) << "nothing is written for size 0";
        }
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, VireoSprintfTest,
        ::testing::Values(SprintfCase{ 6, "12345", 5, "12345", 1234 },
                          // Cut: the first five characters and a NUL, errno untouched.
                          SprintfCase{ 6, "123456", -1, "12345", 1234 },
                          SprintfCase{ 1, "", 0, "", 1234 },
                          SprintfCase{ 0, "a", -1, nullptr, EINVAL }));

    int Vsnprintf(char* out_dest, size_t in_destSize, size_t in_maxCount, const char* in_format,
                  ...)
    {
        va_list args;
        va_start(args, in_format);
        const int result = vireo_vsnprintf(out_dest, in_destSize, in_maxCount, in_format, args);
        va_end(args);
        return result;
    }

    TEST(VireoVsnprintfTest, LimitNotBelowSizeIsInvalid)
    {
        char buffer[4] = "xy";
        errno = 0;
        EXPECT_EQ(-1, Vsnprintf(buffer, sizeof(buffer), sizeof(buffer), "%s", "a"));
        EXPECT_EQ(EINVAL, errno);
        EXPECT_STREQ("xy", buffer);
    }
}
