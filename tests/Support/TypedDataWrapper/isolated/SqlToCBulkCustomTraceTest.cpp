// The trace that the bulk converters' custom-segment refusal writes before it
// throws, once per process and setting of "TR4CE": off, level 1 into a file,
// and absent with the switch put back to its unset start value. The error is
// the same in every case.

#include <sqltypes.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AbstractColumnSegment.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"
#include "Support/ZUZType.h"
#include "tools.h"

using namespace Vireo;
using namespace Vireo::Support;

namespace
{
    // The file the level-1 case names in "TR4CE", in the working directory:
    // a folder of the process's own (tests/isolated.cmake).
    const char* const TRACE_FILE = "bulk-custom-trace.log";
    const int UNSET = 0x7FFFFFFF;

    std::string ReadFile(const char* in_name)
    {
        std::ifstream file(in_name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Standard error into a file for the life of the object.
    class CapturedStandardError
    {
    public:
        CapturedStandardError() : m_path("bulk-custom-trace-stderr-" + std::to_string(getpid()))
        {
            std::fflush(stderr);
            m_saved = dup(fileno(stderr));
            const int file = open(m_path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
            dup2(file, fileno(stderr));
            close(file);
        }

        std::string Finish()
        {
            std::fflush(stderr);
            dup2(m_saved, fileno(stderr));
            close(m_saved);
            const std::string text = ReadFile(m_path.c_str());
            unlink(m_path.c_str());
            return text;
        }

    private:
        std::string m_path;
        int m_saved;
    };

    // A custom segment through a converter of the range; the error is the
    // refusal with its three parameters, and nothing was touched.
    void ConvertACustomSegment()
    {
        SqlToCBulkConverter<SqlToCFunctor<ZUZ_SQL_FLOAT, ZUZ_C_INTERVAL_YEAR_TO_MONTH>, false> converter;
        AbstractColumnSegment segment;
        segment.m_kind = 0x8000;
        segment.m_rowCount = 1;
        SQLLEN slot = 7;
        TypedDataTestFakes::RecordingBulkListener listener;
        listener.m_rowNumber = 5;
        try
        {
            converter.Convert(segment, nullptr, 28, 28, &slot, sizeof(slot), listener);
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ("SqlToCBulkConverter::ConvertCustom", params[0].GetAsUTF8());
            EXPECT_EQ("../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter", params[1].GetAsUTF8());
            EXPECT_EQ("369", params[2].GetAsUTF8());
        }
        EXPECT_EQ(7, slot);
        EXPECT_EQ(5u, listener.m_rowNumber);
    }

    std::string Setting()
    {
        const char* setting = std::getenv("TR4CE");
        return setting ? setting : "";
    }
}

// With the switch at 0 nothing is written.
TEST(SqlToCBulkCustomTraceTest, TheTraceOffWritesNothing)
{
    if ("0" != Setting())
    {
        GTEST_SKIP() << "for TR4CE=0";
    }
    ASSERT_EQ(0, vireo_trace_mode.load());
    CapturedStandardError captured;
    ConvertACustomSegment();
    EXPECT_EQ("", captured.Finish());
}

// At level 1 the line of the throw, then the stack, go to the trace file.
TEST(SqlToCBulkCustomTraceTest, LevelOneTracesTheThrowAndTheStack)
{
    if (std::string("1:") + TRACE_FILE != Setting())
    {
        GTEST_SKIP() << "for TR4CE=1:" << TRACE_FILE;
    }
    ASSERT_EQ(1, vireo_trace_mode.load() & 0xFF);
    // The start line of the trace is already out.
    std::fflush(nullptr);
    const std::size_t before = ReadFile(TRACE_FILE).size();

    ConvertACustomSegment();
    std::fflush(nullptr);

    const std::string written = ReadFile(TRACE_FILE).substr(before);
    unlink(TRACE_FILE);
    std::vector<std::string> lines;
    std::istringstream stream(written);
    for (std::string line; std::getline(stream, line);)
    {
        lines.push_back(line);
    }
    ASSERT_LE(3u, lines.size()) << written;
    EXPECT_EQ(0u, lines[0].find("ConvertCustom:369\tThrowing: InvalidOperationException(")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("SqlToCBulkConverter")) << lines[0];
    EXPECT_EQ(0u, lines[1].find("ConvertCustom:369\tCurrent stack trace:")) << lines[1];
    EXPECT_EQ(0u, lines[2].find("\tat ")) << lines[2];
}

// Absent "TR4CE", the first trace call settles an unset switch to 0, and
// neither the line nor the stack is written.
TEST(SqlToCBulkCustomTraceTest, AnUnsetSwitchSettlesToOffFirst)
{
    if (!Setting().empty())
    {
        GTEST_SKIP() << "for TR4CE unset";
    }
    vireo_trace_mode.store(UNSET);
    CapturedStandardError captured;
    ConvertACustomSegment();
    EXPECT_EQ("", captured.Finish());
    EXPECT_EQ(0, vireo_trace_mode.load());
}
