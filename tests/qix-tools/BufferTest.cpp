/*
 * Checks how growable byte buffers and the allocation helpers beneath them manage memory. A buffer
 * keeps its unread bytes between a get mark and a put mark; writing advances put, reading advances
 * get, and a request for room may pack the unread bytes to the front before the block is resized.
 * A BUF's memory is a heap block of its own, a block on the caller's stack that is given up once
 * the text outgrows it, or mapped memory of fixed size. The parameterized tests set up the marks,
 * run one operation and compare sizes, marks and unread text. The failure tests also check that a
 * thrown exception leaves the contents as they were.
 */
#include "tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

using namespace Vireo;

namespace
{
    // The byte 16 before the block tells its origin: 'A' for the stack, 'M' for the heap, 'Z' for
    // a stack block that was released. It may be read only while that memory is still valid, so
    // not after a heap block went through _freea().
    char MarkerOf(void* in_block)
    {
        return static_cast<char*>(in_block)[-16];
    }

    // Copies the bytes from the get mark up to the put mark, so that a later move or resize of the
    // block cannot change the copy. Callers check data for null first where the buffer may have no
    // block.
    std::string Unread(const BUF& in_buf)
    {
        return std::string(in_buf.data + in_buf.get, buf_leng(&in_buf));
    }

    TEST(MallocaTest, SmallBlocksComeFromTheStackLargeFromTheHeap)
    {
        const struct
        {
            size_t size;
            // The limit includes the 16 bytes in front of the block: 1008 + 16 = 1024 still comes
            // from the stack, 1009 + 16 = 1025 goes to the heap.
            char marker;
        } cases[] = { { 0, 'A' }, { 1008, 'A' }, { 1009, 'M' }, { 100000, 'M' } };
        for (const auto& c : cases)
        {
            void* block = _malloca(c.size);
            EXPECT_EQ(c.marker, MarkerOf(block)) << c.size;
            // Writing the full size shows that the whole block is usable, and would disturb the
            // allocator's data if the block were too short.
            memset(block, 0x5A, c.size);
            _freea(block);
        }
    }

    TEST(MallocaTest, FreeaOfAStackBlockMarksItAndFreesNothing)
    {
        // A block on this frame: freeing it would abort in the allocator.
        alignas(16) char area[48] = { 'A' };
        // The block starts 16 bytes into the area, so its marker is area[0]. The alignment matches
        // what a real block would have.
        _freea(area + 16);
        EXPECT_EQ('Z', area[0]);
    }

    TEST(MallocaTest, FreeaOfAHeapBlockReleasesIt)
    {
        // uordblks counts the bytes in use on the heap. 64 KiB stays below glibc's default
        // threshold for mmap, above which a block would be counted elsewhere.
        const size_t before = mallinfo2().uordblks;
        void* block = _malloca(64 * 1024);
        ASSERT_EQ('M', MarkerOf(block));
        // An allocator that does not feed these statistics shows no growth here. The block is
        // released before the skip, as GTEST_SKIP() returns from the test.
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
        // The bytes were copied in behind the buffer's back, so the put mark has to be advanced by
        // hand. 8 of 8 leaves no room and no spare byte for a terminator.
        buf_gain(&buf, 8);
        EXPECT_EQ(8u, buf.put);
        EXPECT_EQ(0u, buf_left(&buf));
        EXPECT_EQ('a', buf_get(&buf));
        EXPECT_EQ('b', buf_get(&buf));
        // Two bytes were read one at a time; dropping the other 6 brings get level with put, and
        // the length to 0.
        buf_lose(&buf, 6);
        EXPECT_EQ(0u, buf_leng(&buf));
        buf_exit(&buf);
    }

    // The first three fields describe the buffer before the call, request is the room asked for
    // behind the put mark, and the last two are what must hold afterwards.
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
            // The block comes from malloc() because _buf_fit() may resize it and buf_exit()
            // releases it. It is filled completely so that no uninitialised byte is compared
            // later.
            buf.data = static_cast<char*>(malloc(c.size));
            buf.size = c.size;
            for (vireo_uint32 i = 0; i < c.size; ++i)
            {
                buf.data[i] = static_cast<char>('a' + i % 26);
            }
        }
        buf.get = c.get;
        buf.put = c.put;
        // A buffer of size 0 has no data, and a string must not be built from a null pointer.
        const std::string unread = buf.data ? Unread(buf) : std::string();
        _buf_fit(&buf, c.request);
        EXPECT_EQ(c.sizeAfter, buf.size);
        EXPECT_EQ(c.putAfter, buf.put);
        EXPECT_EQ(unread, buf.data ? Unread(buf) : std::string());
        buf_exit(&buf);
    }

    // The smallest block is 8 bytes, and a request for 9 gives 16. With size 64 and put 20 exactly
    // 44 bytes are left, so the marks stay. With size 1024 and put 1020 only 4 are left for a
    // request of 10: packing leaves 1020 - 1000 = 20 unread bytes, and 20 + 10 = 30 rounds up to
    // 32.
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
        // Get moves to 7 and put stays at 10, so packing has to bring them to 0 and 3.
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
        // Cleanup often runs between a failed call and the report of its errno, so buf_exit() must
        // leave a value set earlier in place.
        errno = EBADF;
        buf_exit(&buf);
        EXPECT_EQ(EBADF, errno);
        EXPECT_EQ(nullptr, buf.data);
        EXPECT_EQ(0u, buf.size);
        // The first exit left data null and size 0, which makes the second one harmless; a null
        // buffer is accepted too.
        buf_exit(&buf);
        buf_exit(nullptr);
        EXPECT_EQ(EBADF, errno);
    }

    // The prefix is written first and the text of the given length second, so a row can outgrow
    // the stack block on either call.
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
        // The macro also declares bufArea_, the stack block behind the buffer, whose marker is
        // read at the end.
        VIREO_STACK_BUF(buf);
        ASSERT_EQ(VIREO_BUF_STACK_SIZE, buf.size);
        const std::string prefix(c.prefix, 'p');
        std::string text(c.length, 'x');
        for (size_t i = 0; i < text.size(); i += 10)
        {
            // A digit at every tenth place makes a lost or shifted piece visible, which a run of
            // equal letters would hide.
            text[i] = static_cast<char>('0' + (i / 10) % 10);
        }
        buf.printf("%s", prefix.c_str());
        // The return value counts this call's characters alone, without the prefix or the
        // terminator.
        EXPECT_EQ(static_cast<int>(c.length), buf.printf("%s", text.c_str()));
        EXPECT_EQ(prefix + text, Unread(buf));
        // The terminator lies at the put mark and is not part of the contents, so the next
        // printf() overwrites it. It still needs room, which is why it counts in the sizes below.
        EXPECT_EQ('\0', buf.data[buf.put]);
        EXPECT_EQ(c.sizeAfter, buf.size);
        EXPECT_EQ(c.staysOnStack, 0 != (buf.flag & _BUF_STACK));
        // Moving to the heap retires the stack block without freeing it.
        EXPECT_EQ(c.staysOnStack ? 'A' : 'Z', MarkerOf(bufArea_));
    }

    // 1007 characters and the terminator fill the 1008 bytes exactly. One more needs 1009 and
    // moves to a heap block of 1024. 1000 + 100 + 1 = 1101 gives 2048, and 5 + 70000 + 1 = 70006
    // gives 131072.
    INSTANTIATE_TEST_SUITE_P(Cases, StackBufTest,
                             ::testing::Values(StackGrowthCase{ 0, 1007, true, 1008 },
                                               StackGrowthCase{ 0, 1008, false, 1024 },
                                               StackGrowthCase{ 1000, 100, false, 2048 },
                                               StackGrowthCase{ 5, 70000, false, 131072 }));

    TEST(BufTest, MappedBufferThatIsFullCannotGrow)
    {
        char area[4];
        // The fields are data, size, flag, get and put. Put equals size, hence the 0 bytes in the
        // message.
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
            // The message quotes the format and not its arguments; 84 is the number of EILSEQ on
            // Linux.
            EXPECT_STREQ("Vireo::buf_vprintf(): vireo_vsnprintf(\"%ls\") failed: (84) EILSEQ",
                         e.what());
        }
        EXPECT_EQ("kept", Unread(buf));
    }
}

namespace
{
    // Each row is one operation on a mapped buffer of 8 bytes whose get mark is 1.
    struct MappedCase
    {
        const char* name;
        vireo_uint32 put; // of 8 bytes
        std::function<void(BUF*)> action;
        const char* message; // null: succeeds
    };

    class MappedBufTest : public ::testing::TestWithParam<MappedCase>
    {
    };

    // Memory that belongs to the caller is never grown, shrunk or freed.
    TEST_P(MappedBufTest, NeverChangesItsMemory)
    {
        const MappedCase& c = GetParam();
        char area[8] = { 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h' };
        // One byte counts as read already, so an operation that packed the buffer would be caught
        // by the moved marks.
        BUF buf = { area, sizeof(area), _BUF_MAPPED, 1, c.put };
        if (c.message)
        {
            try
            {
                c.action(&buf);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(c.message, e.what());
            }
        }
        else
        {
            c.action(&buf);
        }
        EXPECT_EQ(area, buf.data);
        EXPECT_EQ(8u, buf.size);
        EXPECT_EQ(1u, buf.get);
        EXPECT_EQ(c.put, buf.put);
        EXPECT_EQ(_BUF_MAPPED, buf.flag);
        buf_exit(&buf);
        // The caller's memory is still readable after buf_exit(), and its first byte was not
        // overwritten by packing.
        EXPECT_EQ('a', area[0]);
    }

    // With put at 4 there are 4 bytes left. A request for 5 is refused although packing the 3
    // unread bytes would make room for it. "wxyz" fails as well, since its terminator makes it 5
    // bytes.
    INSTANTIATE_TEST_SUITE_P(
        Cases, MappedBufTest,
        ::testing::Values(
            MappedCase{ "FitWithRoom", 4, [](BUF* b) { _buf_fit(b, 4); }, nullptr },
            MappedCase{ "FitShort", 4, [](BUF* b) { _buf_fit(b, 5); },
                        "Vireo::_buf_fit(): Cannot grow as size unalterable due to being set by "
                        "buf_map*()" },
            MappedCase{ "Fix", 4, [](BUF* b) { buf_fix(b); },
                        "Vireo::buf_fix(): Size unalterable due to being set by buf_map*()" },
            MappedCase{ "PrintfTooLong", 4, [](BUF* b) { buf_printf(b, "%s", "wxyz"); },
                        "Vireo::buf_vprintf(): Not enough space left (4 bytes), and cannot "
                        "reallocate as it was a mapped buffer!" }),
        [](const ::testing::TestParamInfo<MappedCase>& in_info) {
            // The name becomes part of the test's name, so it must be unique and made of letters,
            // digits or underscores.
            return std::string(in_info.param.name);
        });

    TEST(BufTest, PrintfIntoAMappedBufferWithRoom)
    {
        char area[8];
        BUF buf = { area, sizeof(area), _BUF_MAPPED, 0, 0 };
        // 7 characters and the terminator use up all 8 bytes, the longest text that fits.
        EXPECT_EQ(7, buf_printf(&buf, "%s", "1234567"));
        EXPECT_STREQ("1234567", area);
    }

    // Tells apart the two ways in which the result reaches the caller, who releases it with free()
    // in both.
    struct AsprintfCase
    {
        size_t length;
        bool handedOver; // the buffer's own heap block, not a copy
    };

    class AsprintfTest : public ::testing::TestWithParam<AsprintfCase>
    {
    };

    TEST_P(AsprintfTest, ReturnsTheLengthAndAHeapString)
    {
        const AsprintfCase& c = GetParam();
        const std::string text(c.length, 'q');
        // Through a variable, as an empty literal format draws a warning.
        const char* format = c.length ? "%s" : "";
        char* out = nullptr;
        ASSERT_EQ(static_cast<int>(c.length), vireo_asprintf(&out, format, text.c_str()));
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(text, std::string(out));
        EXPECT_EQ('\0', out[c.length]);
        // A copy is made to measure; the buffer's block is a power of two.
        if (c.handedOver)
        {
            // 2000 characters and the terminator need 2001 bytes, so a block of the buffer's own
            // has 2048, while a copy would be close to 2001.
            EXPECT_GE(malloc_usable_size(out), 2048u);
        }
        else
        {
            EXPECT_LT(malloc_usable_size(out), c.length + 32);
        }
        free(out);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, AsprintfTest,
                             ::testing::Values(AsprintfCase{ 0, false },
                                               AsprintfCase{ 1007, false },
                                               AsprintfCase{ 2000, true }));

    TEST(AsprintfFailureTest, ReturnsMinusOneAndLeavesTheOutput)
    {
        EXPECT_EQ(-1, vireo_asprintf(nullptr, "%d", 1));
        const wchar_t bad[] = { static_cast<wchar_t>(0xD800), 0 };
        // An address that is never dereferenced, there only to show that a failed call does not
        // write to the output.
        char* out = reinterpret_cast<char*>(0x1);
        errno = 0;
        EXPECT_EQ(-1, vireo_asprintf(&out, "%ls", bad));
        EXPECT_EQ(reinterpret_cast<char*>(0x1), out);
    }

    TEST(BufTest, FixShrinksAnOwnedBlockToItsContents)
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "0123456789");
        buf_lose(&buf, 4);
        // 10 characters and the terminator need 11 bytes, which rounds up to 16.
        ASSERT_EQ(16u, buf.size);
        EXPECT_EQ(&buf, buf_fix(&buf));
        // The size becomes 10 - 4 = 6, with no room kept for a terminator, so the contents must be
        // read by length.
        EXPECT_EQ(6u, buf.size);
        EXPECT_EQ(0u, buf.get);
        EXPECT_EQ("456789", Unread(buf));
        buf_lose(&buf, 6);
        // With nothing unread the block is given up altogether, and the buffer is back to null and
        // 0.
        buf_fix(&buf);
        EXPECT_EQ(nullptr, buf.data);
        EXPECT_EQ(0u, buf.size);
        buf_exit(&buf);

        VIREO_STACK_BUF(stack);
        stack.printf("ab");
        // A stack block cannot be shrunk: the call leaves size and flag alone and, unlike with a
        // mapped buffer, does not throw.
        buf_fix(&stack);
        EXPECT_EQ(VIREO_BUF_STACK_SIZE, stack.size);
        EXPECT_EQ(_BUF_STACK, stack.flag);
    }

    TEST(BufTest, FillCoversTheWholeCapacity)
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 9);
        // Marks in the middle show that filling ignores them: afterwards all 16 bytes, the
        // capacity for a request of 9, count as unread.
        buf.get = buf.put = 3;
        buf_fill(&buf, 'x');
        EXPECT_EQ(std::string(16, 'x'), Unread(buf));
        buf_exit(&buf);
    }

    TEST(ReallocTest, ZeroFreesAndFailureKeepsThePointer)
    {
        char* block = nullptr;
        // REALLOC() updates the variable it is given, and starting from null it allocates. A
        // failure throws before that update, so the old block stays reachable and can still be
        // freed.
        REALLOC(block, 4, false);
        memcpy(block, "abc", 4);
        REALLOC(block, 4096, false);
        EXPECT_STREQ("abc", block);
        char* const before = block;
        // Beyond PTRDIFF_MAX: refused on either width.
        const size_t tooLarge = SIZE_MAX / 2 + 1;
        EXPECT_THROW(REALLOC(block, tooLarge, false), std::bad_alloc);
        EXPECT_EQ(before, block);
        EXPECT_STREQ("abc", block);
        REALLOC(block, 0, false);
        EXPECT_EQ(nullptr, block);

        EXPECT_THROW(MALLOC<char>(tooLarge), std::bad_alloc);
        // A request for 0 bytes does not throw, and its result may be passed to free().
        free(MALLOC<char>(0));
    }

    // The first two fields bring the marks into position, allowed is the request under test, and
    // the rest is the expected state.
    struct AllowCase
    {
        vireo_uint32 produced;
        vireo_uint32 consumed;
        vireo_uint32 allowed;
        vireo_uint32 capacity;
        vireo_uint32 getMark;
        vireo_uint32 putMark;
    };

    class BufferAllowTest : public ::testing::TestWithParam<AllowCase>
    {
    };

    TEST_P(BufferAllowTest, PacksThenGrowsToAPowerOfTwo)
    {
        const AllowCase& c = GetParam();
        Buffer buffer;
        // Allow() returns the place to write to but counts nothing; the bytes become contents only
        // when Produce() moves the put mark.
        char* at = buffer.Allow(c.produced);
        for (vireo_uint32 i = 0; i < c.produced; ++i)
        {
            at[i] = static_cast<char>('a' + i % 26);
        }
        buffer.Produce(c.produced);
        buffer.Consume(c.consumed);
        const std::string unread(buffer.GetData(), buffer.GetLength());
        buffer.Allow(c.allowed);
        EXPECT_EQ(c.capacity, buffer.GetCapacity());
        EXPECT_EQ(c.getMark, buffer.GetGetMark());
        EXPECT_EQ(c.putMark, buffer.GetPutMark());
        EXPECT_EQ(unread, std::string(buffer.GetData(), buffer.GetLength()));
    }

    // Producing 20 bytes gives a capacity of 32, so 12 are left. A request for 20 packs the 5
    // unread bytes, and 5 + 20 = 25 fits. For 60 the need is 65, which gives 128. In the last row
    // nothing is unread and the marks stay at 8, so 8 + 1 = 9 needs 16.
    INSTANTIATE_TEST_SUITE_P(Cases, BufferAllowTest,
                             ::testing::Values(AllowCase{ 0, 0, 1, 8, 0, 0 },
                                               AllowCase{ 0, 0, 9, 16, 0, 0 },
                                               // Room enough: nothing moves.
                                               AllowCase{ 20, 15, 12, 32, 15, 20 },
                                               // Packing alone makes the room.
                                               AllowCase{ 20, 15, 20, 32, 0, 5 },
                                               AllowCase{ 20, 15, 60, 128, 0, 5 },
                                               // All read: the marks stay.
                                               AllowCase{ 8, 8, 1, 16, 8, 8 }));

    TEST(BufferOverflowTest, TracesAndThrows)
    {
        Buffer buffer;
        buffer.Allow(5);
        buffer.Produce(5);
        // The trace setting is global: it is on only around the failing call and goes back to 0 so
        // that other tests stay quiet.
        vireo_trace_mode = 4;
        ::testing::internal::CaptureStderr();
        // 5 + 4294967295 does not fit in 32 bits. The trace shows the new capacity as 0, and the
        // call throws with the 8 bytes of capacity and the 5 bytes of contents kept.
        EXPECT_THROW(buffer.Allow(0xFFFFFFFFu), std::bad_alloc);
        const std::string trace = ::testing::internal::GetCapturedStderr();
        vireo_trace_mode = 0;
        EXPECT_THAT(trace, ::testing::ContainsRegex(
                               "\tAllowing 4294967295 on buffer 0x[0-9a-f]+; requires REALLOC or "
                               "move Buffer\\.cpp\n"));
        EXPECT_THAT(trace,
                    ::testing::HasSubstr("\tnewCapacity= 0 in_byteCount=4294967295 m_capacity=8 "
                                         "m_putMark=5 Buffer.cpp\n"));
        EXPECT_EQ(8u, buffer.GetCapacity());
        EXPECT_EQ(5u, buffer.GetLength());
    }
}
