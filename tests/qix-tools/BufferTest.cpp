#include "tools.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace Vireo;

namespace
{
    char MarkerOf(void* in_block)
    {
        return static_cast<char*>(in_block)[-16];
    }

    std::string Unread(const BUF& in_buf)
    {
        return std::string(in_buf.data + in_buf.get, buf_leng(&in_buf));
    }

    TEST(MallocaTest, SmallBlocksComeFromTheStackLargeFromTheHeap)
    {
        const struct
        {
            size_t size;
            char marker;
        } cases[] = { { 0, 'A' }, { 1008, 'A' }, { 1009, 'M' }, { 100000, 'M' } };
        for (const auto& c : cases)
        {
            void* block = _malloca(c.size);
            EXPECT_EQ(c.marker, MarkerOf(block)) << c.size;
            memset(block, 0x5A, c.size);
            _freea(block);
        }
    }

    TEST(MallocaTest, FreeaOfAStackBlockMarksItAndFreesNothing)
    {
        // A block on this frame: freeing it would abort in the allocator.
        alignas(16) char area[48] = { 'A' };
        _freea(area + 16);
        EXPECT_EQ('Z', area[0]);
    }

    TEST(MallocaTest, FreeaOfAHeapBlockReleasesIt)
    {
        const size_t before = mallinfo2().uordblks;
        void* block = _malloca(64 * 1024);
        ASSERT_EQ('M', MarkerOf(block));
        if (mallinfo2().uordblks < before + 64 * 1024)
        {
            _freea(block);
            GTEST_SKIP() << "the allocator keeps no statistics (a sanitizer build)";
        }
        _freea(block);
        EXPECT_EQ(before, mallinfo2().uordblks);
    }

    TEST(BufTest, GainFillsExactlyToTheSizeAndGetReadsInOrder)
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 8);
        ASSERT_EQ(8u, buf.size);
        memcpy(buf.data, "abcdefgh", 8);
        buf_gain(&buf, 8);
        EXPECT_EQ(8u, buf.put);
        EXPECT_EQ(0u, buf_left(&buf));
        EXPECT_EQ('a', buf_get(&buf));
        EXPECT_EQ('b', buf_get(&buf));
        buf_lose(&buf, 6);
        EXPECT_EQ(0u, buf_leng(&buf));
        buf_exit(&buf);
    }

    struct FitCase
    {
        vireo_uint32 size;
        vireo_uint32 get;
        vireo_uint32 put;
        vireo_uint32 request;
        vireo_uint32 sizeAfter;
        vireo_uint32 putAfter;
    };

    class BufFitTest : public ::testing::TestWithParam<FitCase>
    {
    };

    TEST_P(BufFitTest, GrowsToAPowerOfTwoAfterPacking)
    {
        const FitCase& c = GetParam();
        BUF buf = BUF_INIT;
        if (c.size)
        {
            buf.data = static_cast<char*>(malloc(c.size));
            buf.size = c.size;
            for (vireo_uint32 i = 0; i < c.size; ++i)
            {
                buf.data[i] = static_cast<char>('a' + i % 26);
            }
        }
        buf.get = c.get;
        buf.put = c.put;
        const std::string unread = buf.data ? Unread(buf) : std::string();
        _buf_fit(&buf, c.request);
        EXPECT_EQ(c.sizeAfter, buf.size);
        EXPECT_EQ(c.putAfter, buf.put);
        EXPECT_EQ(unread, buf.data ? Unread(buf) : std::string());
        buf_exit(&buf);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, BufFitTest,
                             ::testing::Values(FitCase{ 0, 0, 0, 1, 8, 0 },
                                               FitCase{ 0, 0, 0, 8, 8, 0 },
                                               FitCase{ 0, 0, 0, 9, 16, 0 },
                                               // Room enough: no packing.
                                               FitCase{ 64, 10, 20, 44, 64, 20 },
                                               // Packed first, then shrunk to fit.
                                               FitCase{ 1024, 1000, 1020, 10, 32, 20 }));

    TEST(BufTest, PackMovesTheUnreadBytesToTheFront)
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "0123456789");
        buf_lose(&buf, 7);
        EXPECT_EQ(&buf, buf_pack(&buf));
        EXPECT_EQ(0u, buf.get);
        EXPECT_EQ(3u, buf.put);
        EXPECT_EQ("789", Unread(buf));
        buf_exit(&buf);
    }

    TEST(BufTest, ExitKeepsErrnoAndMayBeRepeated)
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "text");
        errno = EBADF;
        buf_exit(&buf);
        EXPECT_EQ(EBADF, errno);
        EXPECT_EQ(nullptr, buf.data);
        EXPECT_EQ(0u, buf.size);
        buf_exit(&buf);
        buf_exit(nullptr);
        EXPECT_EQ(EBADF, errno);
    }

    struct StackGrowthCase
    {
        size_t prefix;
        size_t length;
        bool staysOnStack;
        vireo_uint32 sizeAfter;
    };

    class StackBufTest : public ::testing::TestWithParam<StackGrowthCase>
    {
    };

    TEST_P(StackBufTest, KeepsTheWholeTextWhenItOutgrowsTheStack)
    {
        const StackGrowthCase& c = GetParam();
        VIREO_STACK_BUF(buf);
        ASSERT_EQ(VIREO_BUF_STACK_SIZE, buf.size);
        const std::string prefix(c.prefix, 'p');
        std::string text(c.length, 'x');
        for (size_t i = 0; i < text.size(); i += 10)
        {
            text[i] = static_cast<char>('0' + (i / 10) % 10);
        }
        buf.printf("%s", prefix.c_str());
        EXPECT_EQ(static_cast<int>(c.length), buf.printf("%s", text.c_str()));
        EXPECT_EQ(prefix + text, Unread(buf));
        EXPECT_EQ('\0', buf.data[buf.put]);
        EXPECT_EQ(c.sizeAfter, buf.size);
        EXPECT_EQ(c.staysOnStack, 0 != (buf.flag & _BUF_STACK));
        // Moving to the heap retires the stack block without freeing it.
        EXPECT_EQ(c.staysOnStack ? 'A' : 'Z', MarkerOf(bufArea_));
    }

    INSTANTIATE_TEST_SUITE_P(Cases, StackBufTest,
                             ::testing::Values(StackGrowthCase{ 0, 1007, true, 1008 },
                                               StackGrowthCase{ 0, 1008, false, 1024 },
                                               StackGrowthCase{ 1000, 100, false, 2048 },
                                               StackGrowthCase{ 5, 70000, false, 131072 }));

    TEST(BufTest, MappedBufferThatIsFullCannotGrow)
    {
        char area[4];
        BUF buf = { area, sizeof(area), _BUF_MAPPED, 0, sizeof(area) };
        try
        {
            buf_printf(&buf, "x");
            FAIL() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("Vireo::buf_vprintf(): Not enough space left (0 bytes), and cannot "
                         "reallocate as it was a mapped buffer!",
                         e.what());
        }
        EXPECT_EQ(4u, buf.put);
        EXPECT_EQ(area, buf.data);
    }

    TEST(BufTest, LibraryFormattingFailureIsReportedWithTheErrnoName)
    {
        // An unpaired surrogate cannot be written as narrow text.
        const wchar_t bad[] = { static_cast<wchar_t>(0xD800), 0 };
        VIREO_STACK_BUF(buf);
        buf.printf("kept");
        try
        {
            buf.printf("%ls", bad);
            FAIL() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("Vireo::buf_vprintf(): vireo_vsnprintf(\"%ls\") failed: (84) EILSEQ",
                         e.what());
        }
        EXPECT_EQ("kept", Unread(buf));
    }
}
