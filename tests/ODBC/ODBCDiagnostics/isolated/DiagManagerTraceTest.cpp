// The diagnostic manager's trace lines: each posting, and the reads that the
// trace reports. The trace output is chosen once per process, so this runs
// in a process of its own.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"

using namespace Vireo::Support;
using namespace DiagTestDoubles;

namespace
{
    // All tests of the suite write to one trace file, which is never emptied between them. Each
    // count covers the whole run so far, so a new test must look for text that no other test
    // causes.
    class DiagManagerTraceTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // mkdtemp writes the folder's real name over the six X characters, so this has to be a
            // writable array and not a pointer to a literal.
            char pattern[] = "/tmp/vireo_diagtraceXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            s_tracePath = std::string(pattern) + "/trace.log";
            Vireo::_vireo_trace_check(("3f:" + s_tracePath).c_str());
        }

        static void TearDownTestSuite()
        {
            // Nothing of the run stays in /tmp: the trace file, then its folder.
            std::remove(s_tracePath.c_str());
            // Cuts the path at its last slash to get the folder. A folder can only be removed once
            // it is empty.
            std::remove(s_tracePath.substr(0, s_tracePath.rfind('/')).c_str());
        }

        // The number of trace lines so far that hold the text.
        static int CountLines(const std::string& in_text)
        {
            // Flushes all open output streams, since trace lines still held in a buffer would be
            // missing from the file read next.
            fflush(nullptr);
            std::ifstream in(s_tracePath);
            int count = 0;
            for (std::string line; std::getline(in, line);)
            {
                // Counts lines, not occurrences: a line that holds the text twice adds one.
                count += (std::string::npos != line.find(in_text)) ? 1 : 0;
            }
            return count;
        }

        static std::string s_tracePath;

        Utf16Platform m_platform;
        RenderingMessageSource m_source;
        // Built from m_source, which must stay declared before it because members are initialised
        // in order of declaration.
        TestDiagManager m_manager{ m_source };
    };

    std::string DiagManagerTraceTest::s_tracePath;

    TEST_F(DiagManagerTraceTest, PostingsAreTraced)
    {
        // A custom SQLSTATE is posted under the general error state: 63 is the position of
        // DIAG_GENERAL_ERROR in the enumeration, counted from 0.
        m_manager.PostPreformattedError(SQLState("ZZ777"), 41, vireo_wstring("traced text"), 3, 4);
        EXPECT_EQ(1, CountLines("Row=3 Column=4 DiagState=63 SQLState=ZZ777 NativeErrorCode=41 "
                                "Message=traced text"));
    }

    TEST_F(DiagManagerTraceTest, ARowCountBeyondTheFieldIsTraced)
    {
        // All 64 bits set give 18446744073709551615, the number expected in the trace line.
        FakeResult result(Vireo::RUR::ROW_COUNT, true, ~static_cast<vireo_uint64>(0),
                          Vireo::RUR::ExecutedSQLInfo::INSERT);
        m_manager.OnNewResult(result);
        EXPECT_EQ(1, CountLines("Rowcount truncated, originally 18446744073709551615"));
    }

    TEST_F(DiagManagerTraceTest, OnlyReadsBeyondTheNextRecordAreTraced)
    {
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring("a"), -1, -1);
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring("b"), -1, -1);
        const std::string beyond = "Attempted to retrieve (1-based) record";
        EXPECT_EQ(SQL_ERROR, ReadRec(m_manager, 0).m_result);
        EXPECT_EQ(1, CountLines("RecNumber == 0 <= 0"));
        // With two records, reading record 3 is how a caller finds the end, so it gives no data
        // without a trace line. Record 4 gives the same result but is traced.
        EXPECT_EQ(SQL_NO_DATA, ReadRec(m_manager, 3).m_result);
        // Has to be checked before record 4 is read, as lines stay in the file.
        EXPECT_EQ(0, CountLines(beyond));
        EXPECT_EQ(SQL_NO_DATA, ReadRec(m_manager, 4).m_result);
        EXPECT_EQ(1, CountLines(beyond + " 4 even though only 2 reported"));
        EXPECT_EQ(SQL_SUCCESS, ReadRec(m_manager, 2).m_result);
        EXPECT_EQ(1, CountLines("RecNumber == 2"));
        EXPECT_EQ(2, CountOf(m_manager));
        // Only a lower bound, so further lines of this kind do no harm.
        EXPECT_LE(1, CountLines("Reporting 2 records"));
    }
}
