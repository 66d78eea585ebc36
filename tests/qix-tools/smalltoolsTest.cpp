/*
 * Pins down a set of small helpers: calendar days, digit grouping, hex dumps, value vectors,
 * splitting, ids, a variable-length integer format and file tree tools. Many tests walk a table of
 * inputs and results, with small adapters that turn literals into the types the helpers take.
 * Where a table cannot cover enough, round trips, random values, threads or the C library's
 * calendar take over. The fixture tests each work in a fresh temporary directory, removed
 * afterwards with rmpath, itself one of the functions tested. The id counter and the trace mode
 * are state that outlives a single test.
 */
#include "smalltools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools.h"

using namespace Vireo;

namespace
{
    // struct tm counts years from 1900 and months from 0, so 1 January 1970 becomes tm_year 70 and
    // tm_mon 0. The other fields stay zero; weekday and day of the year are not worked out.
    struct tm Date(int in_year, int in_month1, int in_mday)
    {
        struct tm date = {};
        date.tm_year = in_year - 1900;
        date.tm_mon = in_month1 - 1;
        date.tm_mday = in_mday;
        return date;
    }

    // Day 0 is 1 January 1900, and weekdays count from Monday as 0. For 1 March 1900 the day is 31
    // + 28 = 59, and 59 % 7 = 3 makes it a Thursday. 1 January 1970 is 70 * 365 days plus 17 leap
    // days, 25567.
    TEST(CalendarTest, KnownDays)
    {
        const struct
        {
            int year, month, mday;
            int day, yday, wday;
        } cases[] = {
            { 1900, 1, 1, 0, 0, 0 },          // a Monday
            { 1900, 3, 1, 59, 59, 3 },        // 1900 is not a leap year
            { 1970, 1, 1, 25567, 0, 3 },
            { 2000, 2, 29, 36583, 59, 1 },    // 2000 is
            { 2000, 3, 1, 36584, 60, 2 },
            { 2100, 3, 1, 73108, 59, 0 },     // 2100 is not
            { 2400, 2, 29, 182680, 59, 1 },   // 2400 is
            { 1, 1, 1, -693595, 0, 0 },
            { 9999, 12, 31, 2958463, 364, 4 },
        };
        for (const auto& c : cases)
        {
            const struct tm date = Date(c.year, c.month, c.mday);
            EXPECT_EQ(c.day, tm2day(&date)) << c.year << "-" << c.month << "-" << c.mday;

            struct tm back = {};
            back.tm_hour = 17; // not ours to change
            day2tm(&back, c.day);
            EXPECT_EQ(c.year - 1900, back.tm_year) << c.day;
            EXPECT_EQ(c.month - 1, back.tm_mon) << c.day;
            EXPECT_EQ(c.mday, back.tm_mday) << c.day;
            EXPECT_EQ(c.yday, back.tm_yday) << c.day;
            EXPECT_EQ(c.wday, back.tm_wday) << c.day;
            EXPECT_EQ(17, back.tm_hour);
        }
    }

    // Every day from 1 January of year 1 to 31 December 9999: day2tm walks the
    // calendar one day at a time and tm2day takes each date back.
    TEST(CalendarTest, EveryDayRoundTripsAndFollowsItsPredecessor)
    {
        const int first = -693595;
        const int last = 2958463;
        struct tm previous = {};
        day2tm(&previous, first);
        for (int day = first + 1; day <= last; ++day)
        {
            struct tm date = {};
            day2tm(&date, day);
            ASSERT_EQ(day, tm2day(&date)) << day;
            ASSERT_EQ((previous.tm_wday + 1) % 7, date.tm_wday) << day;
            // A date on the first must open the next month, with December (11) wrapping to 0; only
            // in January does the year move on and the day of the year return to 0.
            if (1 == date.tm_mday)
            {
                ASSERT_TRUE((previous.tm_mon + 1) % 12 == date.tm_mon) << day;
                ASSERT_EQ((0 == date.tm_mon) ? 0 : previous.tm_yday + 1, date.tm_yday) << day;
                ASSERT_EQ(previous.tm_year + ((0 == date.tm_mon) ? 1 : 0), date.tm_year) << day;
            }
            else
            {
                ASSERT_EQ(previous.tm_mday + 1, date.tm_mday) << day;
                ASSERT_EQ(previous.tm_mon, date.tm_mon) << day;
                ASSERT_EQ(previous.tm_yday + 1, date.tm_yday) << day;
            }
            previous = date;
        }
    }

    // The C library's calendar as an independent oracle, in the range a
    // 32-bit time_t can hold.
    TEST(CalendarTest, AgreesWithTheCLibrary)
    {
        const struct tm from = Date(1902, 1, 1);
        const struct tm to = Date(2038, 1, 1);
        // A step of 3 shortens the run and, having no common factor with 7, still meets every
        // weekday.
        for (int day = tm2day(&from); day < tm2day(&to); day += 3)
        {
            // 25567 is the day number of 1 January 1970. The cast comes before the multiplication
            // so that the product is formed in time_t and not in int.
            const time_t seconds = static_cast<time_t>(day - 25567) * 86400;
            struct tm expected = {};
            ASSERT_TRUE(gmtime_r(&seconds, &expected));
            struct tm date = {};
            day2tm(&date, day);
            ASSERT_EQ(expected.tm_year, date.tm_year) << day;
            ASSERT_EQ(expected.tm_mon, date.tm_mon) << day;
            ASSERT_EQ(expected.tm_mday, date.tm_mday) << day;
            ASSERT_EQ(expected.tm_yday, date.tm_yday) << day;
            // The C library counts weekdays from Sunday as 0, day2tm from Monday: Sunday gives (0
            // + 6) % 7 = 6 and Monday (1 + 6) % 7 = 0.
            ASSERT_EQ((expected.tm_wday + 6) % 7, date.tm_wday) << day;
        }
    }

    TEST(PrettyTest, GroupsDigitsByThree)
    {
        const struct
        {
            unsigned long long value;
            const char* text;
        } cases[] = {
            { 0, "0" },
            { 999, "999" },
            { 1000, "1,000" },
            { 123456, "123,456" },
            { 1000000, "1,000,000" },
            { 4294967295ull, "4,294,967,295" },
            { 18446744073709551615ull, "18,446,744,073,709,551,615" },
        };
        for (const auto& c : cases)
        {
            char big[PRETTYBIG_SIZE];
            // Filled beforehand so that a missing terminating NUL would show in the comparison.
            // The value returned is the length without the NUL.
            memset(big, 'X', sizeof(big));
            EXPECT_EQ(static_cast<int>(strlen(c.text)), prettybig(big, c.value)) << c.text;
            EXPECT_STREQ(c.text, big);
            if (c.value <= UINT_MAX)
            {
                char small[PRETTYINT_SIZE];
                memset(small, 'X', sizeof(small));
                EXPECT_EQ(static_cast<int>(strlen(c.text)),
                          prettyint(small, static_cast<unsigned>(c.value)));
                EXPECT_STREQ(c.text, small);
            }
        }
    }

    // A length of -1 counts up to the terminating NUL, the other lengths just that many bytes: the
    // first two bytes of "a,b,c" hold one comma.
    TEST(CharcountTest, CountsWithinTheLength)
    {
        const struct
        {
            const char* text;
            char c;
            int length;
            int count;
        } cases[] = {
            { "a,b,c", ',', -1, 2 }, { "a,b,c", ',', 2, 1 }, { "a,b,c", ',', 0, 0 },
            { ",,,", ',', -1, 3 },   { "abc", ',', -1, 0 },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.count, charcount(c.text, c.c, c.length)) << c.text << " " << c.length;
        }
        // With an explicit length the NUL is a byte like the others and all three x are found;
        // with -1 the count ends at it and finds one.
        const char withNul[] = { 'x', '\0', 'x', 'x' };
        EXPECT_EQ(3, charcount(withNul, 'x', 4));
        EXPECT_EQ(1, charcount(withNul, 'x', -1));
    }

    // hexdumpf writes to a stream, so the text goes through a temporary file. The rewind is
    // required between writing and reading the same stream; closing it also deletes the file.
    std::string Hexdump(const void* in_data, unsigned in_size, const char* in_prefix)
    {
        FILE* stream = tmpfile();
        hexdumpf(stream, in_data, in_size, in_prefix);
        rewind(stream);
        std::string text;
        char chunk[256];
        size_t n;
        while ((n = fread(chunk, 1, sizeof(chunk), stream)) > 0)
        {
            text.append(chunk, n);
        }
        fclose(stream);
        return text;
    }

    TEST(HexdumpTest, RowsOfThirtyTwoBytes)
    {
        unsigned char data[40];
        for (unsigned i = 0; i < sizeof(data); ++i)
        {
            data[i] = static_cast<unsigned char>('A' + i);
        }
        data[1] = 0x00;
        data[2] = 0x7F;
        data[3] = 0xE9;
        // A row holds the prefix and a tab, up to 32 characters of text, a bar and the bytes in
        // hex, with an extra space after the sixteenth in both halves. Bytes 00, 7F and E9 show as
        // dots. The short second row is padded so that its bar stays in line, and an empty prefix
        // drops the tab too.
        const std::string expected =
            "P\t  A...EFGHIJKLMNOP QRSTUVWXYZ[\\]^_`|"
            " 41 00 7F E9 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50"
            "  51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60\n"
            "P\t  abcdefgh                         | 61 62 63 64 65 66 67 68\n";
        EXPECT_EQ(expected, Hexdump(data, sizeof(data), "P"));
        EXPECT_EQ("  abc                              | 61 62 63\n", Hexdump(data + 32, 3, ""));
        EXPECT_EQ("", Hexdump(data, 0, "P"));
    }

    // A null text becomes length -1, which stands for NULL, and "" becomes length 0, so the two
    // stay distinct. The value points at the given text without a copy, so that text must live as
    // long as the value.
    val_s Val(const char* in_text)
    {
        val_s value;
        value.data = const_cast<char*>(in_text);
        value.leng = in_text ? static_cast<vireo_int32>(strlen(in_text)) : -1;
        return value;
    }

    int Sign(int in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }

    TEST(ValvecTest, ComparesFieldByField)
    {
        const struct
        {
            const char* a0;
            const char* a1;
            const char* b0;
            const char* b1;
            int sign;
        } cases[] = {
            { "ab", "x", "ab", "x", 0 },
            { "ab", "x", "abc", "a", -1 },   // a prefix orders first
            { "abd", "a", "abc", "z", 1 },
            { "", "z", "a", "a", -1 },        // empty before any value
            { "", "x", "", "y", -1 },         // two empties are equal
            { nullptr, "x", nullptr, "y", -1 }, // two NULLs are equal
            { nullptr, "a", "zz", "z", 1 },   // a NULL orders after a value
            { "zz", "z", nullptr, "a", -1 },
            { nullptr, "a", "", "z", 1 },     // also after an empty value
        };
        const int order[] = { 0, 0 };
        for (const auto& c : cases)
        {
            const val_s a[] = { Val(c.a0), Val(c.a1) };
            const val_s b[] = { Val(c.b0), Val(c.b1) };
            EXPECT_EQ(c.sign, Sign(valvec_cmp(2, order, a, b)))
                << (c.a0 ? c.a0 : "NULL") << " vs " << (c.b0 ? c.b0 : "NULL");
            // Swapping the operands must swap the sign, which sorting relies on.
            EXPECT_EQ(-c.sign, Sign(valvec_cmp(2, order, b, a)));
        }
        const val_s one[] = { Val("a") };
        const val_s other[] = { Val("b") };
        EXPECT_EQ(0, valvec_cmp(0, order, one, other));
    }

    // Lengths -1 and -2 both mean NULL yet do not compare as equal. The exact results are checked
    // and not just the sign, as the order entry changes the value: 0 gives -2 and 1 gives -1.
    TEST(ValvecTest, NullsOfDifferentLengthsFollowTheOrderEntry)
    {
        const val_s a[] = { { nullptr, -1 } };
        const val_s b[] = { { nullptr, -2 } };
        const int orderZero[] = { 0 };
        const int orderOne[] = { 1 };
        EXPECT_EQ(-2, valvec_cmp(1, orderZero, a, b));
        EXPECT_EQ(-1, valvec_cmp(1, orderOne, a, b));
    }

    // 3 + 0 + 2 = 5: the -1 of the NULL must not be subtracted.
    TEST(ValvecTest, LengthAddsOnlyPositiveLengths)
    {
        const val_s values[] = { Val("abc"), Val(nullptr), Val(""), Val("de") };
        EXPECT_EQ(5, valvec_len(values, 4));
        EXPECT_EQ(0, valvec_len(values, 0));
    }

    TEST(SplitTest, TokensAreMaximalRunsOfNonDelimiters)
    {
        typedef std::vector<std::string> Tokens;
        const struct
        {
            std::string text;
            const char* delimiters;
            Tokens tokens;
        } cases[] = {
            { ",,a,,b,", ",", { "a", "b" } },
            { "", ",", {} },
            { ",,,", ",", {} },
            { "one two\tthree", " \t", { "one", "two", "three" } },
            { std::string("a,b\0,c", 6), ",", { "a", "b" } }, // the text ends at its NUL
            { "abc", "", { "abc" } },
        };
        for (const auto& c : cases)
        {
            // Split appends, so the element already in the list must survive. Runs of delimiters
            // give no empty tokens, and an empty delimiter set gives the text as one token.
            Tokens tokens = { "kept" };
            Split(c.text, tokens, c.delimiters);
            Tokens expected = { "kept" };
            expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
            EXPECT_EQ(expected, tokens) << c.text;
        }
    }

    // Reads bytes 8 to 15 as a little-endian double: the loop starts with byte 15, which ends up
    // at the top. memcpy then carries the bit pattern over, where a plain cast would convert the
    // number.
    double CounterOf(const UUID& in_id)
    {
        vireo_uint64 bits = 0;
        for (int i = 7; i >= 0; --i)
        {
            bits = (bits << 8) | in_id.bytes[8 + i];
        }
        double value;
        memcpy(&value, &bits, sizeof(value));
        return value;
    }

    // Both ids share their first eight bytes, and the last eight are a count that grows by 1. The
    // exact step holds only while nothing else calls uuid_gen between the two calls.
    TEST(UuidTest, SuccessiveIdsShareTheStartAndCountUp)
    {
        UUID first;
        UUID second;
        uuid_gen(&first);
        uuid_gen(&second);
        EXPECT_EQ(0, memcmp(first.bytes, second.bytes, 8));
        EXPECT_NE(first, second);
        EXPECT_EQ(CounterOf(first) + 1.0, CounterOf(second));
        EXPECT_GE(CounterOf(first), 1.0);
    }

    TEST(UuidTest, ConcurrentCallersNeverShareAnId)
    {
        const int threadCount = 8;
        const int perThread = 10000;
        // Sized before the threads start, so each thread fills its own inner vector and needs no
        // lock; the ids are read only after the joins.
        std::vector<std::vector<UUID>> ids(threadCount, std::vector<UUID>(perThread));
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t)
        {
            threads.emplace_back([&ids, t]() {
                for (UUID& id : ids[t])
                {
                    uuid_gen(&id);
                }
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        std::set<std::string> seen;
        for (const std::vector<UUID>& list : ids)
        {
            for (const UUID& id : list)
            {
                // The length is given because an id may hold zero bytes. The set drops duplicates,
                // so a repeated id leaves fewer than 80000 entries.
                seen.insert(std::string(reinterpret_cast<const char*>(id.bytes), 16));
            }
        }
        EXPECT_EQ(static_cast<size_t>(threadCount * perThread), seen.size());
    }

    // The value is cut into groups of seven bits, the highest first; each is shifted left by one,
    // and the low bit is 1 on the last byte. 128 has the groups 1 and 0, giving 02 01; 16383 has
    // 127 twice, giving FE FF. The values 0 and 1 are stored as the plain bytes 00 and 01. The top
    // value needs ten bytes, for one bit and nine full groups.
    TEST(VarbigTest, EncodingsAndTheirLimits)
    {
        typedef std::vector<unsigned char> Bytes;
        const struct
        {
            unsigned long long value;
            Bytes bytes;
        } cases[] = {
            { 0, { 0x00 } },
            { 1, { 0x01 } },
            { 2, { 0x05 } },
            { 127, { 0xFF } },
            { 128, { 0x02, 0x01 } },
            { 16383, { 0xFE, 0xFF } },
            { 16384, { 0x02, 0x00, 0x01 } },
            { 0x8000000000000000ull, { 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0x01 } },
            { 0xFFFFFFFFFFFFFFFFull, { 0x02, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFF } },
        };
        for (const auto& c : cases)
        {
            unsigned char out[16];
            memset(out, 0xAA, sizeof(out));
            const unsigned char* end = varbig_save(out, c.value);
            EXPECT_EQ(c.bytes, Bytes(static_cast<const unsigned char*>(out), end)) << c.value;
            EXPECT_EQ(0xAA, *end);

            const unsigned size = static_cast<unsigned>(c.bytes.size());
            unsigned long long value = 12345;
            // The limit is larger than the encoding, so the decoder must stop at the marked last
            // byte. With a limit one byte short it must return null; for a one-byte value that is
            // a limit of 0.
            EXPECT_EQ(c.bytes.data() + size, varbig_load(c.bytes.data(), &value, size + 3));
            EXPECT_EQ(c.value, value);
            EXPECT_EQ(nullptr, varbig_load(c.bytes.data(), &value, size - 1)) << c.value;
        }
    }

    TEST(VarbigTest, RandomValuesRoundTrip)
    {
        std::mt19937_64 random(7);
        std::vector<unsigned char> stream(10 * 1000);
        std::vector<unsigned long long> values;
        unsigned char* p = stream.data();
        for (int i = 0; i < 1000; ++i)
        {
            // Shifting by 0 to 63 bits spreads the values over the encoded lengths; unshifted they
            // would nearly all take nine or ten bytes.
            values.push_back(random() >> (random() % 64));
            p = varbig_save(p, values.back());
        }
        const unsigned char* q = stream.data();
        for (unsigned long long expected : values)
        {
            unsigned long long value = 0;
            // No lengths are stored between the values, so each call must end exactly where the
            // next encoding starts.
            q = varbig_load(q, &value, static_cast<unsigned>(p - q));
            ASSERT_TRUE(q);
            ASSERT_EQ(expected, value);
        }
        EXPECT_EQ(p, q);
    }

    class FileToolsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
            char pattern[] = "/tmp/smalltoolsXXXXXX";
            ASSERT_TRUE(mkdtemp(pattern));
            m_root = pattern;
        }

        void TearDown() override
        {
            // The rmpath test deletes the root itself, so it may already be gone.
            if (isdir(m_root.c_str()))
            {
                rmpath(m_root.c_str());
            }
        }

        // Takes a path below m_root, whose directory must exist, and writes that same path as the
        // content, which the fopenf test reads back.
        void WriteFile(const std::string& in_path)
        {
            FILE* f = fopenf("w", "%s/%s", m_root.c_str(), in_path.c_str());
            ASSERT_TRUE(f) << in_path;
            fputs(in_path.c_str(), f);
            fclose(f);
        }

        std::string m_root;
    };

    TEST_F(FileToolsTest, FopenfFormatsThePath)
    {
        WriteFile("made.txt");
        FILE* f = fopenf("r", "%s/%s.%s", m_root.c_str(), "made", "txt");
        ASSERT_TRUE(f);
        char text[32] = {};
        EXPECT_TRUE(fgets(text, sizeof(text), f));
        fclose(f);
        EXPECT_STREQ("made.txt", text);

        // A path longer than the stack block moves the buffer to the heap.
        const std::string longName(1500, 'n');
        errno = 0;
        // A name of 1500 characters is beyond the file system's limit, so the open must fail;
        // errno must still hold that error after fopenf has finished with its buffer.
        EXPECT_EQ(nullptr, fopenf("r", "%s/%s", m_root.c_str(), longName.c_str()));
        EXPECT_EQ(ENAMETOOLONG, errno);
        EXPECT_EQ(nullptr, fopenf("r", "%s/missing", m_root.c_str()));
    }

    TEST_F(FileToolsTest, DirentsListsEntriesWithoutDots)
    {
        WriteFile("b");
        WriteFile("a");
        ASSERT_EQ(0, mkdir((m_root + "/sub").c_str(), 0755));
        std::vector<std::string> names = { "kept" };
        dirents(m_root.c_str(), names);
        // Directory order is unspecified, so the names are sorted; the first element was there
        // before the call and is kept out of the sort.
        std::sort(names.begin() + 1, names.end());
        EXPECT_EQ(std::vector<std::string>({ "kept", "a", "b", "sub" }), names);

        std::vector<std::string> none;
        dirents((m_root + "/missing").c_str(), none);
        EXPECT_TRUE(none.empty());
    }

    // filetime picks the time by letter, in either case. An unknown letter gives -1 and a missing
    // file 0; with both, the letter decides and the result is -1.
    TEST_F(FileToolsTest, IsdirAndFiletime)
    {
        WriteFile("f");
        const std::string file = m_root + "/f";
        EXPECT_TRUE(isdir(m_root.c_str()));
        EXPECT_FALSE(isdir(file.c_str()));
        EXPECT_FALSE(isdir((m_root + "/missing").c_str()));

        struct stat info;
        ASSERT_EQ(0, stat(file.c_str(), &info));
        const struct
        {
            char which;
            time_t expected;
        } cases[] = {
            { 'm', info.st_mtime }, { 'M', info.st_mtime }, { 'a', info.st_atime },
            { 'A', info.st_atime }, { 'c', info.st_ctime }, { 'C', info.st_ctime },
            { 'x', -1 },            { '\0', -1 },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.expected, filetime(file.c_str(), c.which)) << c.which;
        }
        EXPECT_EQ(0, filetime((m_root + "/missing").c_str(), 'm'));
        EXPECT_EQ(-1, filetime((m_root + "/missing").c_str(), 'q'));
    }

    TEST_F(FileToolsTest, RmpathRemovesTheWholeTreeButNotThroughLinks)
    {
        char outsidePattern[] = "/tmp/smalltoolsOutXXXXXX";
        ASSERT_TRUE(mkdtemp(outsidePattern));
        const std::string outside = outsidePattern;
        FILE* keep = fopenf("w", "%s/keep", outside.c_str());
        ASSERT_TRUE(keep);
        fclose(keep);

        ASSERT_EQ(0, mkdir((m_root + "/d1").c_str(), 0755));
        ASSERT_EQ(0, mkdir((m_root + "/d1/d2").c_str(), 0755));
        WriteFile("d1/d2/deep");
        WriteFile("d1/mid");
        WriteFile("top");
        // The link must be removed as an entry of its own; following it would delete keep in the
        // outside directory.
        ASSERT_EQ(0, symlink(outside.c_str(), (m_root + "/d1/link").c_str()));

        EXPECT_EQ(0, rmpath(m_root.c_str()));
        EXPECT_FALSE(isdir(m_root.c_str()));
        EXPECT_EQ(0, access((outside + "/keep").c_str(), F_OK)) << "followed the link";

        EXPECT_NE(0, rmpath(m_root.c_str()));
        EXPECT_EQ(0, rmpath(outside.c_str()));
    }

    TEST(RmpathTest, AnEntryThatCannotBeRemovedStopsTheWalkAndIsTraced)
    {
        // procfs refuses every removal, even to root.
        const int savedMode = vireo_trace_mode.load();
        // The mode is shared by the whole process. It is put back before the first check, so a
        // failing check cannot leave it changed for later tests.
        vireo_trace_mode.store(1);
        testing::internal::CaptureStderr();
        const int result = rmpath("/proc/self/comm");
        const std::string trace = testing::internal::GetCapturedStderr();
        vireo_trace_mode.store(savedMode);
        EXPECT_NE(0, result);
        EXPECT_NE(std::string::npos, trace.find("Failed to remove \"/proc/self/comm\": E")) << trace;
    }
}
