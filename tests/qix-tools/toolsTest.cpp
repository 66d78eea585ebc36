/*
 * Tests the trace, the fatal aborts and the small identity helpers by comparing the exact text
 * they write. vireo_trace_mode is the state they share: it decides what is written, so tests set
 * it first and fixtures reset it. Output of calls that return is captured from stderr. Whatever
 * ends the process, changes the environment or touches signal handling runs in a child through
 * EXPECT_EXIT, where the exit status and the text are matched together. Tables supply the cases,
 * and helpers replace the parts of a regex known only at run time.
 */
#include "tools.h"

#include "support/LoadedModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Vireo;

namespace
{
    // Storing this value in vireo_trace_mode makes the next vireo_trace call read the setting from
    // the environment again, as at program start.
    const int TRACE_UNSET = 0x7FFFFFFF;

    // Every test states the trace mode it needs and leaves it off.
    class TraceTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            vireo_trace_mode = 0;
        }

        // The captured text is returned whole, so an empty string proves that nothing was written.
        static std::string TraceOutput(int in_mode, int in_level)
        {
            vireo_trace_mode = in_mode;
            ::testing::internal::CaptureStderr();
            vireo_trace(in_level, "Fn", "dir/file.cpp", 12, "value %d: %s", 7, "seven");
            return ::testing::internal::GetCapturedStderr();
        }
    };

    TEST_F(TraceTest, WritesOnlyUpToTheTraceLevel)
    {
        // A line is written when its level is not above the mode's level, with one exception: mode
        // 0 is off and drops even level 0.
        const struct
        {
            int mode;
            int level;
            bool written;
        } cases[] = { { 0, 1, false }, { 0, 0, false }, { 3, 3, true }, { 3, 1, true },
                      { 3, 4, false }, { 1, 0, true } };
        for (const auto& c : cases)
        {
            // Tracing is often placed between a failing call and the check of its error, so errno
            // must survive whether or not a line is written.
            errno = EACCES;
            EXPECT_EQ(c.written ? "Fn:12\tvalue 7: seven file.cpp\n" : "",
                      TraceOutput(c.mode, c.level))
                << "mode " << c.mode << " level " << c.level;
            EXPECT_EQ(EACCES, errno);
        }
    }

    TEST_F(TraceTest, NullFunctionAndDecoratedNames)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        // A null function or file shows as "?". Of a decorated name, the quoted part in front is
        // dropped and "::Helper" remains.
        vireo_trace(1, nullptr, nullptr, 3, "a");
        vireo_trace(1, "`anonymous namespace'::Helper", "f.cpp", 4, "b");
        EXPECT_EQ("?:3\ta ?\n::Helper:4\tb f.cpp\n", ::testing::internal::GetCapturedStderr());
    }

    // The line the trace starts with, for a setting text without regex
    // characters.
    std::string StartLineRegex(const char* in_setting)
    {
        // Time and thread id appear here whatever options are set, and no file name follows. The
        // module is looked up from the address of vireo_trace, because the code may sit in a
        // library rather than in the program.
        return std::string("_vireo_trace_check:[0-9]+\tStarting to trace with TR4CE=\"") +
               in_setting + "\" from PID=[0-9]+ and Module=" +
               VireoTest::NameOfFileHoldingAsRegex(reinterpret_cast<const void*>(&vireo_trace)) +
               "\t [0-9]{2}:[0-9]{2}:[0-9]{2} tid:[0-9]+\n";
    }

    // One TR4CE setting with the mode word it must produce. The word holds the level together with
    // option bits, so "3Tsnp" ends up as 0x9A03, still with level 3.
    struct SettingCase
    {
        const char* name;
        const char* setting; // null: unset
        int mode;
        const char* before;  // regex of what precedes the start line
        const char* after;   // regex of the lines that follow it
    };

    class TraceSettingTest : public ::testing::TestWithParam<SettingCase>
    {
    };

    // The first call reads "TR4CE"; a child process keeps the change to the
    // environment, the mode word and the output away from the other tests.
    TEST_P(TraceSettingTest, FirstCallReadsTheEnvironment)
    {
        const SettingCase& c = GetParam();
        char mode[32];
        snprintf(mode, sizeof(mode), "mode=0x%x\n", c.mode);
        // The regex is tied to both ends, so an extra line anywhere fails the case. With mode 0 no
        // start line is expected at all.
        const std::string regex = std::string("^") + c.before +
                                  (c.mode ? StartLineRegex(c.setting) : std::string()) +
                                  c.after + mode + "$";
        // Of the two trace calls, the first at level 3 shows whether the setting reaches that far
        // and the second at level 4 stays hidden in every case. The mode is printed last for the
        // parent to match. _exit skips the normal cleanup, including the flushing of streams, so
        // the flush before it is explicit.
        EXPECT_EXIT(
            {
                if (c.setting)
                {
                    setenv("TR4CE", c.setting, 1);
                }
                else
                {
                    unsetenv("TR4CE");
                }
                vireo_trace_mode = TRACE_UNSET;
                vireo_trace(3, "Fn", "f.cpp", 12, "shown %d", 3);
                vireo_trace(4, "Fn", "f.cpp", 13, "hidden");
                fprintf(stderr, "mode=0x%x\n", vireo_trace_mode.load());
                fflush(nullptr);
                _exit(0);
            },
            ::testing::ExitedWithCode(0), regex);
    }

    // If the file cannot be opened, the trace goes on to stderr with the file bit still in the
    // mode, 0x101. That case has level 1, so neither line of the test is shown.
    INSTANTIATE_TEST_SUITE_P(
        Cases, TraceSettingTest,
        ::testing::Values(
            SettingCase{ "Level3", "3", 3, "", "Fn:12\tshown 3 f\\.cpp\n" },
            SettingCase{ "Unset", nullptr, 0, "", "" },
            SettingCase{ "NotANumber", "x3", 0, "", "" },
            SettingCase{ "Level2", "2", 2, "", "" },
            // The lock is only for a named file.
            SettingCase{ "LockWithoutFile", "1l", 1, "", "" },
            SettingCase{ "Options", "3Tsnp", 0x9A03, "",
                         "Fn:12\tshown 3\t [0-9]{2}:[0-9]{2}:[0-9]{2} @0\\.[0-9]{5} pid:[0-9]+\n" },
            SettingCase{ "FileCannotBeOpened", "1f:/nonexistent-dir/x", 0x101,
                         "Failed to open \"/nonexistent-dir/x\\.log\" for TR4CE, reverting to "
                         "stderr: ENOENT\n",
                         "" }),
        [](const ::testing::TestParamInfo<SettingCase>& in_info) {
            // The text becomes part of the test's name, so it must be unique and made of letters
            // and digits.
            return std::string(in_info.param.name);
        });

    // The toggle signal parks the mode word and brings it back, unless
    // someone else handles the signal.
    TEST(TraceToggleTest, SignalPairLeavesTheTraceAsItWas)
    {
        // raise returns only after the handler has run, so the mode can be read right away: 0x403,
        // then 0 while parked, then 0x403 again. In the regex the line "on=" directly follows the
        // start line, which proves that the trace call between the two signals wrote nothing.
        EXPECT_EXIT(
            {
                _vireo_trace_check("3t");
                const int on = vireo_trace_mode;
                raise(SIGPROF);
                const int parked = vireo_trace_mode;
                vireo_trace(1, "Fn", "f.cpp", 1, "while parked");
                raise(SIGPROF);
                fprintf(stderr, "on=0x%x parked=0x%x back=0x%x\n", on, parked,
                        vireo_trace_mode.load());
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "tid:[0-9]+\non=0x403 parked=0x0 back=0x403\n$");
        // The signal is ignored before the trace is set up, and that choice must stand: the
        // handler is still SIG_IGN afterwards, and the signal leaves mode 3 alone.
        EXPECT_EXIT(
            {
                signal(SIGPROF, SIG_IGN);
                _vireo_trace_check("3");
                raise(SIGPROF);
                struct sigaction current;
                sigaction(SIGPROF, nullptr, &current);
                fprintf(stderr, "ignored=%d mode=0x%x\n", SIG_IGN == current.sa_handler,
                        vireo_trace_mode.load());
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "\nignored=1 mode=0x3\n$");
    }

    // A trace file that cannot take the lines switches the trace off once;
    // the application goes on.
    TEST(TraceOutputFailureTest, FullDiskSwitchesTheTraceOff)
    {
        char dir[] = "/tmp/vireoTraceXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(dir));
        const std::string link = std::string(dir) + "/full.log";
        // Opening /dev/full succeeds, but writing to it fails with ENOSPC. The link ends in ".log"
        // because the trace adds that to the name in the setting, which is given without it.
        ASSERT_EQ(0, symlink("/dev/full", link.c_str()));
        const std::string setting = std::string("1f:") + dir + "/full";
        // The start line already meets the full device. Whether the write or the flush notices
        // first depends on buffering, so the regex takes either message, but only one. The later
        // trace call adds nothing, as the mode is 0 by then.
        EXPECT_EXIT(
            {
                setenv("TR4CE", setting.c_str(), 1);
                _vireo_trace_check();
                vireo_trace(1, "Fn", "f.cpp", 2, "after the failure");
                fprintf(stderr, "continued mode=0x%x\n", vireo_trace_mode.load());
                _exit(0);
            },
            ::testing::ExitedWithCode(0),
            "^(vireo_trace_write: Failed to write to|vireo_trace_flush: Failed to flush) with "
            "error ENOSPC to tracefile 1f:/tmp/vireoTrace[^ ]*/full, tracing switched off\n"
            "continued mode=0x0\n$");
        // rmdir removes only an empty directory, so the link has to go first.
        unlink(link.c_str());
        rmdir(dir);
    }

    // A mode and a format with the line they must produce. Each format is called with the single
    // argument "x".
    struct LineShapeCase
    {
        const char* name;
        int mode;
        const char* format;
        const char* regex;
    };

    class TraceLineShapeTest : public ::testing::TestWithParam<LineShapeCase>
    {
    protected:
        void TearDown() override
        {
            vireo_trace_mode = 0;
        }
    };

    // function:line, tab, message, errno name after a format ending in a
    // space or colon, the option fields after a tab, then the file name.
    TEST_P(TraceLineShapeTest, FieldsInOrder)
    {
        const LineShapeCase& c = GetParam();
        vireo_trace_mode = c.mode;
        ::testing::internal::CaptureStderr();
        // Set after the capture has started, since starting it may change errno. The value serves
        // twice: it is the name to be printed, and it must be unchanged after the call.
        errno = ENOENT;
        vireo_trace(1, "Fn", "dir/file.cpp", 12, c.format, "x");
        EXPECT_EQ(ENOENT, errno);
        const std::string line = ::testing::internal::GetCapturedStderr();
        char pid[16];
        snprintf(pid, sizeof(pid), "%d", static_cast<int>(getpid()));
        std::string regex = c.regex;
        // "PID" and "MODULE" in the table stand for values known only at run time. The search
        // respects case, so in "pid:PID" only the second half is replaced; 3 and 6 are the lengths
        // of the two markers.
        const size_t at = regex.find("PID");
        if (std::string::npos != at)
        {
            regex.replace(at, 3, pid);
        }
        const size_t module = regex.find("MODULE");
        if (std::string::npos != module)
        {
            regex.replace(module, 6,
                          VireoTest::NameOfFileHoldingAsRegex(reinterpret_cast<const void*>(&vireo_trace)));
        }
        EXPECT_THAT(line, ::testing::MatchesRegex(regex)) << c.name;
    }

    // A format that ends in a colon or a space asks for the errno name; others ignore errno. The
    // rows add option bits to level 1 to show each field's place, with the file name last unless
    // it is switched off.
    INSTANTIATE_TEST_SUITE_P(
        Cases, TraceLineShapeTest,
        ::testing::Values(
            LineShapeCase{ "ErrnoAfterSpace", 1, "open %s: ", "Fn:12\topen x: ENOENT file\\.cpp\n" },
            LineShapeCase{ "ErrnoAfterColon", 1, "%s:", "Fn:12\tx:ENOENT file\\.cpp\n" },
            LineShapeCase{ "NoFileName", 1 | VIREO_TRACE_NO_FILE, "%s", "Fn:12\tx\n" },
            // Without a field the lock option still opens the field part.
            LineShapeCase{ "TabForLock", 1 | VIREO_TRACE_LOCK, "%s", "Fn:12\tx\t file\\.cpp\n" },
            LineShapeCase{ "AllFields",
                           1 | VIREO_TRACE_TIME | VIREO_TRACE_SECONDS | VIREO_TRACE_THREAD |
                               VIREO_TRACE_PID | VIREO_TRACE_MODULE,
                           "%s",
                           "Fn:12\tx\t [0-9]{2}:[0-9]{2}:[0-9]{2} @[0-9]+\\.[0-9]{5} "
                           "tid:[0-9]+ pid:PID module:MODULE file\\.cpp\n" },
            LineShapeCase{ "EmptyFormat", 1 | VIREO_TRACE_NO_FILE, "", "Fn:12\t" }),
        [](const ::testing::TestParamInfo<LineShapeCase>& in_info) {
            return std::string(in_info.param.name);
        });

    TEST_F(TraceTest, HexDumpWritesAHeaderAndRowsOf32Bytes)
    {
        unsigned char data[40];
        for (unsigned i = 0; i < sizeof(data); ++i)
        {
            // The 40 bytes run from 'A' to 'h'. Byte 1 is then made a control character, which has
            // to appear as a dot in the text column and as 07 in the hex column.
            data[i] = static_cast<unsigned char>('A' + i);
        }
        data[1] = 0x07;
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        vireo_tdump(1, "Fn", "f.cpp", 5, data, sizeof(data), "blk");
        vireo_tdump(2, "Fn", "f.cpp", 6, data, sizeof(data), "hidden");
        const std::string dump = ::testing::internal::GetCapturedStderr();
        std::string hex1;
        std::string hex2;
        char byte[8];
        for (unsigned i = 0; i < sizeof(data); ++i)
        {
            // Each row has an extra gap after 16 bytes, in the text and in the hex part. Only the
            // first row reaches byte 16.
            snprintf(byte, sizeof(byte), (16 == i) ? "  %02X" : " %02X", data[i]);
            (i < 32 ? hex1 : hex2) += byte;
        }
        // The second row holds 8 bytes. Its text is padded with 25 blanks, 24 for the missing
        // characters and 1 for the gap, so that the bar lines up with the row above.
        EXPECT_EQ("Fn:5\t(blk) [40] f.cpp\n"
                  "  A.CDEFGHIJKLMNOP QRSTUVWXYZ[\\]^_`|" + hex1 + "\n"
                  "  abcdefgh" + std::string(25, ' ') + "|" + hex2 + "\n",
                  dump);
    }

    TEST_F(TraceTest, VectorWidthFitsTheLargestValue)
    {
        const int values[] = { 5, 100, 3 };
        vireo_trace_mode = 1 | VIREO_TRACE_THREAD;
        ::testing::internal::CaptureStderr();
        // The widest value, 100, sets the width to 3, and a blank goes before each value. So 5
        // becomes three blanks and the digit.
        vireo_prvec(1, "Fn", "f.cpp", 5, values, 3);
        EXPECT_EQ(std::string("\t   5 100   3 tid:") + GetThreadID() + "\n",
                  ::testing::internal::GetCapturedStderr());
        // A row takes 16 values; the 17th shows that the next row starts with a tab of its own.
        std::vector<int> zeros(17, 0);
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        vireo_prvec(1, "Fn", "f.cpp", 5, zeros.data(), 17);
        std::string rows = "\t";
        for (int i = 0; i < 16; ++i)
        {
            rows += " 0";
        }
        EXPECT_EQ(rows + "\n\t 0\n", ::testing::internal::GetCapturedStderr());
    }

    TEST_F(TraceTest, CallbackSinkTracesAtItsPlaceAndLevel)
    {
        // The place and the level 2 come from the context, not from the caller. Mode 1 therefore
        // drops the first message and mode 2 lets the second through.
        TR4CEContext context = { "Printer", "src/print.cpp", 9, 2 };
        ::testing::internal::CaptureStderr();
        vireo_trace_mode = 1;
        OutputToTR4CE("dropped at level 1", &context);
        vireo_trace_mode = 2;
        // The percent sign must come out as it is: the message is text and must not be read as a
        // format.
        OutputToTR4CE("100% kept", &context);
        EXPECT_EQ("Printer:9\t100% kept print.cpp\n", ::testing::internal::GetCapturedStderr());
    }

    TEST_F(TraceTest, StackDumpFollowsItsHeaderLine)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        vireo_tstack(1, "Fn", "f.cpp", 20);
        const std::string output = ::testing::internal::GetCapturedStderr();
        // Position 0 means that nothing precedes the header and the first frame follows it
        // directly. The option field, here the thread id, closes the dump.
        EXPECT_EQ(0u, output.find("Fn:20\tCurrent stack trace: f.cpp\n\tat ")) << output;
        EXPECT_NE(std::string::npos, output.find(std::string(" tid:") + GetThreadID() + "\n"));
    }

    TEST_F(TraceTest, ThrowConventionTracesTheExpressionAndTheStack)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        // The trace shows the source text of the thrown expression, not the message of the
        // exception, and gives the file without its directory.
        EXPECT_THROW(VIREO_THROW(std::runtime_error("boom")), std::runtime_error);
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, output.find("\tThrowing: std::runtime_error(\"boom\") toolsTest.cpp\n"))
            << output;
        EXPECT_NE(std::string::npos, output.find("\tCurrent stack trace: toolsTest.cpp\n\tat ")) << output;
    }

    // The thrown object keeps its own type; a text is thrown as a pointer.
    TEST_F(TraceTest, ThrowKeepsTheTypeOfTheExpression)
    {
        vireo_trace_mode = 0;
        EXPECT_THROW(VIREO_THROW(std::overflow_error("o")), std::overflow_error);
        // The literal lives as long as the program, so the pointer can still be read after the
        // handler has ended.
        const char* caught = nullptr;
        try
        {
            VIREO_THROW("scanner failure");
        }
        catch (const char* text)
        {
            caught = text;
        }
        EXPECT_STREQ("scanner failure", caught);
        // The exception type is given as a template argument, and the object is made without
        // arguments.
        EXPECT_THROW(_vireo_dothrow<std::bad_alloc>(), std::bad_alloc);
    }

    TEST_F(TraceTest, ThrowWithTraceOffWritesNothing)
    {
        vireo_trace_mode = 0;
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(VIREO_THROW_BAD_ALLOC(), std::bad_alloc);
        EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    }

    TEST(ErrnameTest, NamesByMagnitude)
    {
        // The sign is ignored, and so is an offset of 10000: 10002 reads as 2. Numbers that Linux
        // leaves unused, such as 41, show as "E041", and those past the table as "Eunknown".
        // INT32_MIN has no positive counterpart in 32 bits, so taking its magnitude must not lead
        // to an index.
        const struct
        {
            int number;
            const char* name;
        } cases[] = { { 0, "" },          { 2, "ENOENT" },     { -2, "ENOENT" },
                      { 10002, "ENOENT" }, { 11, "EAGAIN" },    { 35, "EDEADLK" },
                      { 41, "E041" },      { 58, "E058" },      { 95, "EOPNOTSUPP" },
                      { 132, "ERFKILL" },  { 133, "Eunknown" }, { -10133, "Eunknown" },
                      { INT32_MIN, "Eunknown" } };
        for (const auto& c : cases)
        {
            EXPECT_STREQ(c.name, errname(c.number)) << c.number;
        }
    }

    TEST(TickTest, IsTheTimeOfDay)
    {
        const double first = tick();
        // time counts whole seconds and can lie almost one second behind tick, so the tolerance is
        // 2.
        EXPECT_NEAR(static_cast<double>(time(nullptr)), first, 2.0);
        EXPECT_LE(first, tick());
    }

    // ---- Fatal aborts -------------------------------------------------------

    struct AbortCase
    {
        const char* name;
        void (*action)();
        const char* function;
        const char* file;
        const char* reason; // a regex
    };

    class AbortTest : public ::testing::TestWithParam<AbortCase>
    {
    protected:
        void SetUp() override
        {
            // With the trace on, the reason would also go to the trace, and the text would no
            // longer match from its start.
            vireo_trace_mode = 0;
        }
    };

    TEST_P(AbortTest, NamesThePlaceAndTheReasonAndDumpsTheStack)
    {
        const AbortCase& c = GetParam();
        // The line number and the directory are left open, so moving code within a file does not
        // break the rows; function, file name and reason must match.
        const std::string regex = std::string("^TABORT called at ") + c.function +
                                  ":[0-9]+ in [^\n]*" + c.file + ": \n\n" + c.reason +
                                  "\nCurrent stack trace:\n\tat ";
        EXPECT_EXIT(c.action(), ::testing::KilledBySignal(SIGABRT), regex);
    }

    void CopyOneTooMany()
    {
        char dest[3];
        bytecopy(dest, sizeof(dest), "abcd", 4);
    }

    void StrcpyOneTooMany()
    {
        char dest[3];
        // Three characters and the terminator need 4 bytes. The abort names vireo_memcpy, since
        // the copy below vireo_strcpy makes the check.
        vireo_strcpy(dest, sizeof(dest), "abc");
    }

    void StrcatOneTooMany()
    {
        char dest[5] = "abc";
        // The sizes in the message count from the end of the present text: 5 - 3 = 2 bytes are
        // left, and "de" with its terminator needs 3.
        vireo_strcat(dest, sizeof(dest), "de");
    }

    void MoveOneTooMany()
    {
        char dest[3];
        vireo_memmove(dest, sizeof(dest), "abcd", 4);
    }

    void MoveFromNull()
    {
        char dest[3];
        // Moving nothing does not excuse a null source: the size is 0 and the call must still
        // abort.
        vireo_memmove(dest, sizeof(dest), nullptr, 0);
    }

    void GetFromEmpty()
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "ab");
        // Losing both bytes is allowed and leaves the buffer empty, so it is the read after it
        // that aborts.
        buf_lose(&buf, 2);
        buf_get(&buf);
    }

    void GainPastSize()
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 16);
        buf_gain(&buf, 10);
        // 10 + 7 = 17 goes past the 16 bytes made available. The first gain must pass, so it is
        // the sum that is checked and not each step alone.
        buf_gain(&buf, 7);
    }

    void GainWrappingPastSize()
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 16);
        buf_gain(&buf, 10);
        // In 32 bits, 10 + 0xFFFFFFFF wraps round to 9, which looks as if it fits into 16. The row
        // demands the abort all the same.
        buf_gain(&buf, 0xFFFFFFFFu);
    }

    void LosePastPut()
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "abc");
        // Three bytes were put in, so taking 4 would move the read position past the write
        // position.
        buf_lose(&buf, 4);
    }

    void FreeStackBlockTwice()
    {
        void* block = _malloca(32);
        _freea(block);
        // The first _freea leaves neither the heap nor the stack marker at the block, and the
        // second call recognises that and aborts.
        _freea(block);
    }

    void BufOverNothing()
    {
        Buf buf(nullptr, 16, Buf::WAS_MALLOCAD);
    }

    void HelperWithoutReason()
    {
        // The object goes out of scope without having been given a reason, as when working out the
        // reason throws. It then reports the text of the arguments, and the "%d" in it must be
        // printed and not interpreted.
        tabort_helper helper("Fn", "dir/file.cpp", 7, "\"%d\", 1");
    }

    // The brackets and bars belong to the asserted expression and are escaped to be matched
    // literally.
    const char* const MARKER_REASON =
        "Assertion failed: \\(_malloca_heap_marker == type\\) \\|\\| "
        "\\(_malloca_stack_marker == type\\)";

    // Reasons are regexes too: addresses are matched by pattern, while sizes are spelled out so
    // that the row also checks the arithmetic behind them.
    INSTANTIATE_TEST_SUITE_P(
        Rows, AbortTest,
        ::testing::Values(
            AbortCase{ "BytecopyOneTooMany", &CopyOneTooMany, "vireo_memcpy", "vireotools\\.h",
                       "in_destSize = 3 < 4 = in_size_toCopy" },
            AbortCase{ "StrcpyOneTooMany", &StrcpyOneTooMany, "vireo_memcpy", "vireotools\\.h",
                       "in_destSize = 3 < 4 = in_size_toCopy" },
            AbortCase{ "StrcatOneTooMany", &StrcatOneTooMany, "vireo_memcpy", "vireotools\\.h",
                       "in_destSize = 2 < 3 = in_size_toCopy" },
            AbortCase{ "MemmoveOneTooMany", &MoveOneTooMany, "vireo_memmove", "vireotools\\.h",
                       "out_dest=0x[0-9a-f]+ in_src=0x[0-9a-f]+ in_sizeToCopy=4 in_destSize=3" },
            AbortCase{ "MemmoveFromNull", &MoveFromNull, "vireo_memmove", "vireotools\\.h",
                       "out_dest=0x[0-9a-f]+ in_src=\\(nil\\) in_sizeToCopy=0 in_destSize=3" },
            AbortCase{ "GetFromEmpty", &GetFromEmpty, "buf_get", "tools\\.h",
                       "Assertion failed: buf_leng\\(my\\)" },
            AbortCase{ "GainPastSize", &GainPastSize, "buf_gain", "tools\\.h",
                       "Assertion failed: my->put \\+ n <= my->size" },
            AbortCase{ "GainWrappingPastSize", &GainWrappingPastSize, "buf_gain", "tools\\.h",
                       "Assertion failed: my->put \\+ n <= my->size" },
            AbortCase{ "LosePastPut", &LosePastPut, "buf_lose", "tools\\.h",
                       "Assertion failed: my->get \\+ n <= my->put" },
            AbortCase{ "FreeStackBlockTwice", &FreeStackBlockTwice, "_getMallocaType",
                       "tools\\.h", MARKER_REASON },
            AbortCase{ "BufOverNothing", &BufOverNothing, "Buf", "Buffer\\.cpp",
                       "Assertion failed: in_allocatedBuffer" },
            AbortCase{ "HelperWithoutReason", &HelperWithoutReason, "Fn", "dir/file\\.cpp",
                       "Exception occurred while attempting to print/trace \\[\"%d\", 1\\]" }),
        [](const ::testing::TestParamInfo<AbortCase>& in_info) {
            return std::string(in_info.param.name);
        });

    TEST(AbortTraceTest, ReasonAlsoGoesToTheTrace)
    {
        // With the trace on, reason and stack each appear twice: first as a trace line with its
        // place, then as the plain abort text. The regex fixes that order, so the trace has the
        // reason before the abort writes its own.
        EXPECT_EXIT(
            {
                vireo_trace_mode = 1;
                CopyOneTooMany();
            },
            ::testing::KilledBySignal(SIGABRT),
            "\n\nvireo_memcpy:[0-9]+\tin_destSize = 3 < 4 = in_size_toCopy vireotools\\.h\n"
            "in_destSize = 3 < 4 = in_size_toCopy\n"
            "vireo_memcpy:[0-9]+\tCurrent stack trace: vireotools\\.h\n\tat [^\n]* tid:[0-9]+\n"
            ".*\nCurrent stack trace:\n\tat ");
    }

    struct DieCase
    {
        const char* name;
        void (*action)();
        const char* regex;
    };

    class DieTest : public ::testing::TestWithParam<DieCase>
    {
    };

    TEST_P(DieTest, WritesTheMessageAndExitsWithOne)
    {
        const DieCase& c = GetParam();
        // Tied to both ends: die may write its message and one line end, nothing more.
        std::string regex = std::string("^") + c.regex + "\n$";
        const size_t program = regex.find("PROG");
        if (std::string::npos != program)
        {
            regex.replace(program, 4, program_invocation_short_name);
        }
        EXPECT_EXIT(c.action(), ::testing::ExitedWithCode(1), regex);
    }

    void DieWithProgramAndErrno()
    {
        errno = ENOENT;
        // A colon in front of the format asks for the program name, and one at its end for the
        // name of the errno value.
        die(":open %s:", "x");
    }

    void DiePlain()
    {
        // errno is set on purpose: without a closing colon it must not show up in the message.
        errno = ENOENT;
        die("stopped");
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, DieTest,
        ::testing::Values(DieCase{ "ProgramAndErrno", &DieWithProgramAndErrno,
                                   "PROG:open x: ENOENT" },
                          DieCase{ "Plain", &DiePlain, "stopped" }),
        [](const ::testing::TestParamInfo<DieCase>& in_info) {
            return std::string(in_info.param.name);
        });

    TEST(IdentityTest, ProgramAndModuleAreTheFileNames)
    {
        // The library's module is the file that holds its code: the test
        // library here, the driver library in a driver.
        EXPECT_STREQ(program_invocation_short_name, getprogname());
        // This compares the pointers, not the texts: repeated calls must return the same string.
        EXPECT_EQ(getprogname(), getprogname());
        ASSERT_NE(nullptr, GetModuleName());
        EXPECT_EQ(VireoTest::NameOfFileHolding(reinterpret_cast<const void*>(&GetModuleName)),
                  GetModuleName());
    }

    TEST(IdentityTest, ThreadIdIsPerThread)
    {
        const char* mine = GetThreadID();
        ASSERT_NE(nullptr, mine);
        EXPECT_EQ(mine, GetThreadID());
        std::string other;
        bool stable = false;
        std::thread thread([&]() {
            // The second call in the new thread must return the same pointer as the first. The
            // text is copied into a string because the thread's own storage may be gone once it
            // ends.
            const char* id = GetThreadID();
            stable = (id == GetThreadID());
            other = id ? id : "";
        });
        // The join comes before the results are read; without it, both threads would use them at
        // the same time.
        thread.join();
        EXPECT_TRUE(stable);
        EXPECT_THAT(other, ::testing::MatchesRegex("[0-9]+"));
        EXPECT_NE(std::string(mine), other);
    }
}
