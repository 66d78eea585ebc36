/*
 * Checks the bounded copy, format, environment and stream helpers of vireotools with GoogleTest.
 * Where inputs vary, a table of rows feeds one test body, which fills a local buffer with a
 * marker, makes the call and compares what was written, the result and, for formatting, errno.
 * Small variadic wrappers let the tests reach the functions that take a va_list. Limits passed to
 * the helpers stay within the real buffers, so even the rows meant to be refused describe memory
 * that exists.
 */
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
            // The fifth byte is a guard: with a size of 4, a copy that ran on would change the 'x'
            // in "abcdx".
            char dest[5] = { 'x', 'x', 'x', 'x', 'x' };
            copy(dest, 4, "abcd", 4);
            EXPECT_EQ(0, memcmp(dest, "abcdx", 5));
        }
    }

    TEST(BoundedCopyTest, MoveHandlesOverlappingRanges)
    {
        char text[] = "abcdef";
        // Bytes 0 to 3 move onto bytes 2 to 5. A plain forward byte loop would read bytes it had
        // already overwritten and give "ababab".
        vireo_memmove(text + 2, sizeof(text) - 2, text, 4);
        EXPECT_STREQ("ababcd", text);
    }

    struct SprintfCase
    {
        size_t size;
        const char* text;
        int result;
        // Null marks a row where the buffer must stay as it was filled.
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
        // An arbitrary start value, so that a row expecting 1234 proves the call left errno alone.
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

    // The result is kept in a local because va_end must run before the return.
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
        // Size and limit are both 4; the call is refused and the old "xy" survives.
        EXPECT_EQ(-1, Vsnprintf(buffer, sizeof(buffer), sizeof(buffer), "%s", "a"));
        EXPECT_EQ(EINVAL, errno);
        EXPECT_STREQ("xy", buffer);
    }
}

namespace
{
    enum StringCopy
    {
        STRCPY,
        STRNCPY,
        STRCAT
    };

    struct StringCopyCase
    {
        const char* name;
        StringCopy copy;
        // May be less than the real 8 bytes, which lets a row claim a string longer than its space
        // without leaving the array.
        size_t destSize;
        const char* start; // the destination's string before the call
        const char* src;
        vireo_uint32 count; // vireo_strncpy only
        const char* after;  // the first 8 bytes afterwards ('#' untouched)
        int returned;       // offset of the result in the destination, -1 for null
    };

    class StringCopyTest : public ::testing::TestWithParam<StringCopyCase>
    {
    };

    TEST_P(StringCopyTest, CopiesWhatFitsAndReturnsWhereItWent)
    {
        const StringCopyCase& c = GetParam();
        char dest[8];
        memset(dest, '#', sizeof(dest));
        // Copies the NUL too, so a start string may have at most 7 characters; an empty one still
        // turns the first '#' into a NUL.
        memcpy(dest, c.start, strlen(c.start) + 1);
        char* result = nullptr;
        switch (c.copy)
        {
        case STRCPY:
            result = vireo_strcpy(dest, c.destSize, c.src);
            break;
        case STRNCPY:
            result = vireo_strncpy(dest, c.destSize, c.src, c.count);
            break;
        case STRCAT:
            result = vireo_strcat(dest, c.destSize, c.src);
            break;
        }
        // Compares all 8 bytes, past any NUL, so each expected literal must hold at least 8.
        EXPECT_EQ(0, memcmp(c.after, dest, sizeof(dest))) << std::string(dest, sizeof(dest));
        // For the append row the offset is 3: the result points at the added "de", not at the
        // start of "abcde".
        EXPECT_EQ((c.returned < 0) ? nullptr : dest + c.returned, result);
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, StringCopyTest,
        ::testing::Values(
            StringCopyCase{ "StrcpyExactFit", STRCPY, 4, "", "abc", 0, "abc\0####", 0 },
            StringCopyCase{ "StrncpyWhole", STRNCPY, 8, "", "abc", 0xFFFFFFFFu, "abc\0####", 0 },
            StringCopyCase{ "StrncpyNoTerminator", STRNCPY, 8, "", "abc", 2, "ab######", 0 },
            StringCopyCase{ "StrcatAppends", STRCAT, 8, "abc", "de", 0, "abcde\0##", 3 },
            // The string already runs past the size it was given.
            StringCopyCase{ "StrcatOverrun", STRCAT, 2, "abc", "de", 0, "abc\0####", -1 }),
        [](const ::testing::TestParamInfo<StringCopyCase>& in_info) {
            // Becomes part of the test's name, so it must be unique in the table and free of
            // spaces and punctuation.
            return std::string(in_info.param.name);
        });

    TEST(VireoGetenvTest, InPlaceAndCopy)
    {
        setenv("VIREO_TOOLS_TEST_VAR", "value", 1);
        // Values that a call must replace, so a skipped store shows.
        char* value = reinterpret_cast<char*>(0x1);
        vireo_uint32 length = 99;
        EXPECT_EQ(getenv("VIREO_TOOLS_TEST_VAR"),
                  vireo_getenv(&value, &length, "VIREO_TOOLS_TEST_VAR"));
        EXPECT_EQ(getenv("VIREO_TOOLS_TEST_VAR"), value);
        EXPECT_EQ(5u, length);
        EXPECT_EQ(value, vireo_getenv(&value, nullptr, "VIREO_TOOLS_TEST_VAR"));
        // This form returns memory the caller frees; changing the variable afterwards shows that
        // it is a separate copy.
        char* copy = vireo_getenv("VIREO_TOOLS_TEST_VAR");
        setenv("VIREO_TOOLS_TEST_VAR", "other", 1);
        EXPECT_STREQ("value", copy);
        free(copy);

        unsetenv("VIREO_TOOLS_TEST_VAR");
        EXPECT_EQ(nullptr, vireo_getenv(&value, &length, "VIREO_TOOLS_TEST_VAR"));
        EXPECT_EQ(nullptr, value);
        EXPECT_EQ(0u, length);
        EXPECT_EQ(nullptr, vireo_getenv("VIREO_TOOLS_TEST_VAR"));
    }

    TEST(VireoFopenTest, StoresTheStreamOrNull)
    {
        FILE* file = reinterpret_cast<FILE*>(0x1);
        errno = 0;
        EXPECT_EQ(nullptr, vireo_fopen(&file, "/nonexistent-dir/file", "r"));
        EXPECT_EQ(nullptr, file);
        EXPECT_EQ(ENOENT, errno);
        // EXPECT_EQ binds file by reference, so the comparison sees the stream stored by the call.
        EXPECT_EQ(file, vireo_fopen(&file, "/dev/null", "re"));
        ASSERT_NE(nullptr, file);
        fclose(file);
    }

    TEST(VireoFormatTest, CountsWritesAndDescribes)
    {
        char* text = nullptr;
        size_t size = 0;
        FILE* stream = open_memstream(&text, &size);
        ASSERT_NE(nullptr, stream);
        EXPECT_EQ(7, vireo_fprintf(stream, "%03d-%s", 7, "abc"));
        // Closing brings text and size up to date; the buffer then still has to be freed.
        fclose(stream);
        EXPECT_STREQ("007-abc", text);
        free(text);

        EXPECT_EQ(std::string("No such file or directory"), vireo_strerror(ENOENT));
        EXPECT_EQ(std::string("Unknown error 123456"), vireo_strerror(123456));
    }

    int Vscprintf(const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const int result = vireo_vscprintf(in_format, args);
        va_end(args);
        return result;
    }

    TEST(VireoFormatTest, MeasuresWithoutTheNul)
    {
        EXPECT_EQ(5, Vscprintf("%05d", 42));
        // The temporary string lives until the whole statement ends, so its pointer stays valid
        // during the call.
        EXPECT_EQ(3000, Vscprintf("%s", std::string(3000, 'x').c_str()));
    }
}
