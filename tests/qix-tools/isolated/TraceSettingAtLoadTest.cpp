// Runs in a process of its own, once per value of "TR4CE" in the
// environment: the library reads the setting while it is loaded, before any
// trace call. A file named there is relative to a working directory of the
// process's own (tests/isolated.cmake).

#include "tools.h"

#include "support/LoadedModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace Vireo;

namespace
{
    struct LoadCase
    {
        const char* setting;    // null: unset
        int mode;
        const char* file;       // null: standard error
        const char* fieldRegex; // the option fields of a line, with their tab
    };

    const LoadCase LOAD_CASES[] = {
        { "3", 3, nullptr, "" },
        { "2ft:drv", 2 | VIREO_TRACE_FLUSH | VIREO_TRACE_THREAD, "drv.log", "\t tid:[0-9]+" },
        { "2:drv.LOG", 2, "drv.LOG", "" },
        // The lock is only for a named file.
        { "1l", 1, nullptr, "" },
        { nullptr, 0, nullptr, "" },
    };

    const LoadCase* ThisCase()
    {
        const char* setting = getenv("TR4CE");
        for (const LoadCase& c : LOAD_CASES)
        {
            if ((!setting && !c.setting) || (setting && c.setting && !strcmp(setting, c.setting)))
            {
                return &c;
            }
        }
        return nullptr;
    }

    std::string ReadFile(const char* in_name)
    {
        std::ifstream file(in_name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    class TraceSettingAtLoadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_case = ThisCase();
            if (!m_case)
            {
                GTEST_SKIP() << "no case for TR4CE=" << getenv("TR4CE");
            }
        }

        const LoadCase* m_case = nullptr;
    };

    // Nothing has traced yet, so an unread setting would still show as unset.
    TEST_F(TraceSettingAtLoadTest, ModeWordIsSetBeforeTheFirstCall)
    {
        EXPECT_EQ(m_case->mode, vireo_trace_mode.load());
    }

    TEST_F(TraceSettingAtLoadTest, LinesGoToTheChosenOutput)
    {
        const int pid = static_cast<int>(getpid());
        const int level = m_case->mode & VIREO_TRACE_LEVEL_MASK;
        if (m_case->file)
        {
            vireo_trace(level, "Fn", "dir/f.cpp", 7, "marker %d", pid);
            vireo_trace(level + 1, "Fn", "dir/f.cpp", 8, "hidden");
            fflush(nullptr);
            const std::string text = ReadFile(m_case->file);
            const std::string start =
                std::string("_vireo_trace_check:[0-9]+\tStarting to trace with TR4CE=\"") +
                m_case->setting + "\" from PID=" + std::to_string(pid) +
                " and Module=" +
                VireoTest::NameOfFileHoldingAsRegex(reinterpret_cast<const void*>(&vireo_trace)) +
                "\t [0-9]{2}:[0-9]{2}:[0-9]{2} tid:[0-9]+\n";
            const std::string marker =
                "Fn:7\tmarker " + std::to_string(pid) + m_case->fieldRegex + " f\\.cpp\n";
            EXPECT_THAT(text, ::testing::ContainsRegex(start + marker));
            EXPECT_EQ(std::string::npos, text.find("hidden"));
            unlink(m_case->file);
            return;
        }
        ::testing::internal::CaptureStderr();
        if (level)
        {
            vireo_trace(level, "Fn", "dir/f.cpp", 7, "marker %d", pid);
        }
        vireo_trace(level + 1, "Fn", "dir/f.cpp", 8, "hidden");
        const std::string text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(level ? "Fn:7\tmarker " + std::to_string(pid) + " f.cpp\n" : std::string(),
                  text);
    }
}
