// The GROUP BY the engine test driver runs in its own engine goes through
// the product driver to the service as its text: the product driver never
// builds the engine, so it writes no execution-tree log and its log names
// no class of the engine, even asked for the tree log at the highest level.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "SQLEngine/isolated/driver/EngineSwapFiles.h"
#include "VozoroEmulator.h"
#include "Vozoro/TQStatementJournal.h"
#include "Vozoro/isolated/DriverLibraryHelpers.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    const char* const GROUP_BY = EngineDriverTests::SPILLING_GROUP_BY;

    class EngineVozoroGroupByTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/vireo-engine-vozoro-XXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_logs = pattern;
            UnixOdbcStatementFixture::SetUp();
        }

        void TearDown() override
        {
            UnixOdbcStatementFixture::TearDown();
            const std::string command = "rm -rf '" + m_logs + "'";
            EXPECT_EQ(0, system(command.c_str()));
        }

        std::string ConnectionKeys() const override
        {
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(emulator.Port("api")) +
                   ";UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=6;LogPath=" +
                   m_logs + ";ETreeLog=Y;";
        }

        std::string m_logs;
    };

    TEST_F(EngineVozoroGroupByTest, TheGroupByReachesTheServiceAsTextAndNoEngineRuns)
    {
        VireoTest::PostControl(Emulator(), "/script",
                               std::string(R"({"text":)") + VireoTest::JsonString(GROUP_BY) +
                                   R"(,"columns":["id","_col1"],"rows":[["1","a"],["2","b"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(GROUP_BY))) << StatementDiagnostic();
        int rows = 0;
        while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
        {
            ++rows;
        }
        EXPECT_EQ(2, rows);
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        EXPECT_EQ((std::vector<std::string>{ std::string("Start: ") + GROUP_BY }),
                  VozoroTestHelpers::StatementCalls(Emulator()));

        // The engine's classes are ET (execution tree), AE (algebra), PS
        // (parser) and RURExt (data engine) names.
        const std::regex engineClass(R"(\b(ET|AE|PS)[A-Z][a-z][A-Za-z]+|\bRURExt[A-Z]|SQLEngine)");
        const std::vector<std::string> files = DriverLibraryHelpers::FilesIn(m_logs);
        ASSERT_FALSE(files.empty()) << "the driver wrote no log";
        std::string logs;
        for (const std::string& name : files)
        {
            EXPECT_EQ(std::string::npos, name.find("ETree")) << name;
            std::ifstream file(m_logs + "/" + name);
            std::stringstream text;
            text << file.rdbuf();
            logs += text.str();
        }
        std::smatch found;
        EXPECT_FALSE(std::regex_search(logs, found, engineClass)) << found.str();
        EXPECT_NE(std::string::npos, logs.find(GROUP_BY)) << "the log does not show the statement";
    }
}
