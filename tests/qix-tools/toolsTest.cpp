#include "tools.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

using namespace Vireo;

namespace
{
    const int TRACE_UNSET = 0x7FFFFFFF;

    // Every test states the trace mode it needs and leaves it off.
    class TraceTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            vireo_trace_mode = 0;
        }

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
        const struct
        {
            int mode;
            int level;
            bool written;
        } cases[] = { { 0, 1, false }, { 0, 0, false }, { 3, 3, true }, { 3, 1, true },
                      { 3, 4, false }, { 1, 0, true } };
        for (const auto& c : cases)
        {
            errno = EACCES;
            EXPECT_EQ(c.written ? "Fn:12\tvalue 7: seven\n" : "", TraceOutput(c.mode, c.level))
                << "mode " << c.mode << " level " << c.level;
            EXPECT_EQ(EACCES, errno);
        }
    }

    TEST_F(TraceTest, NullFunctionAndDecoratedNames)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        vireo_trace(1, nullptr, nullptr, 3, "a");
        vireo_trace(1, "`anonymous namespace'::Helper", "f.cpp", 4, "b");
        EXPECT_EQ("?:3\ta\n::Helper:4\tb\n", ::testing::internal::GetCapturedStderr());
    }

    struct SettingCase
    {
        const char* name;
        const char* setting; // null: unset
        int mode;
        const char* stderrRegex;
    };

    class TraceSettingTest : public ::testing::TestWithParam<SettingCase>
    {
    };

    // The first call reads "TR4CE"; a child process keeps the change to the
    // environment and to the mode word away from the other tests.
    TEST_P(TraceSettingTest, FirstCallReadsTheEnvironment)
    {
        const SettingCase& c = GetParam();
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
                fflush(nullptr);
                _exit(vireo_trace_mode);
            },
            ::testing::ExitedWithCode(c.mode), c.stderrRegex);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, TraceSettingTest,
                             ::testing::Values(SettingCase{ "Level3", "3", 3,
                                                            "^Fn:12\tshown 3\n$" },
                                               SettingCase{ "Unset", nullptr, 0, "^$" },
                                               SettingCase{ "NotANumber", "x3", 0, "^$" },
                                               SettingCase{ "Level2", "2", 2, "^$" }),
                             [](const ::testing::TestParamInfo<SettingCase>& in_info) {
                                 return std::string(in_info.param.name);
                             });

    TEST_F(TraceTest, StackDumpFollowsItsHeaderLine)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        vireo_tstack(1, "Fn", "f.cpp", 20);
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(0u, output.find("Fn:20\tCurrent stack trace:\n\tat ")) << output;
        EXPECT_NE(std::string::npos, output.find(std::string(" tid:") + GetThreadID() + "\n"));
    }

    TEST_F(TraceTest, ThrowConventionTracesTheExpressionAndTheStack)
    {
        vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(VIREO_THROW(std::runtime_error("boom")), std::runtime_error);
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, output.find("\tThrowing: std::runtime_error(\"boom\")\n"))
            << output;
        EXPECT_NE(std::string::npos, output.find("\tCurrent stack trace:\n\tat ")) << output;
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
            vireo_trace_mode = 0;
        }
    };

    TEST_P(AbortTest, NamesThePlaceAndTheReasonAndDumpsTheStack)
    {
        const AbortCase& c = GetParam();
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

    void MoveOneTooMany()
    {
        char dest[3];
        vireo_memmove(dest, sizeof(dest), "abcd", 4);
    }

    void MoveFromNull()
    {
        char dest[3];
        vireo_memmove(dest, sizeof(dest), nullptr, 0);
    }

    void GetFromEmpty()
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "ab");
        buf_lose(&buf, 2);
        buf_get(&buf);
    }

    void GainPastSize()
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 16);
        buf_gain(&buf, 10);
        buf_gain(&buf, 7);
    }

    void GainWrappingPastSize()
    {
        BUF buf = BUF_INIT;
        _buf_fit(&buf, 16);
        buf_gain(&buf, 10);
        buf_gain(&buf, 0xFFFFFFFFu);
    }

    void LosePastPut()
    {
        BUF buf = BUF_INIT;
        buf_printf(&buf, "abc");
        buf_lose(&buf, 4);
    }

    void FreeStackBlockTwice()
    {
        void* block = _malloca(32);
        _freea(block);
        _freea(block);
    }

    void BufOverNothing()
    {
        Buf buf(nullptr, 16, Buf::WAS_MALLOCAD);
    }

    void HelperWithoutReason()
    {
        tabort_helper helper("Fn", "dir/file.cpp", 7, "\"%d\", 1");
    }

    const char* const MARKER_REASON =
        "Assertion failed: \\(_malloca_heap_marker == type\\) \\|\\| "
        "\\(_malloca_stack_marker == type\\)";

    INSTANTIATE_TEST_SUITE_P(
        Rows, AbortTest,
        ::testing::Values(
            AbortCase{ "BytecopyOneTooMany", &CopyOneTooMany, "vireo_memcpy", "vireotools\\.h",
                       "in_destSize = 3 < 4 = in_size_toCopy" },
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
        EXPECT_EXIT(
            {
                vireo_trace_mode = 1;
                CopyOneTooMany();
            },
            ::testing::KilledBySignal(SIGABRT),
            "\n\nvireo_memcpy:[0-9]+\tin_destSize = 3 < 4 = in_size_toCopy\n"
            "in_destSize = 3 < 4 = in_size_toCopy\n"
            "vireo_memcpy:[0-9]+\tCurrent stack trace:\n\tat [^\n]* tid:[0-9]+\n"
            ".*\nCurrent stack trace:\n\tat ");
    }
}
