// The swap file of a spilling GROUP BY, seen from the process's descriptor
// table while the rows are fetched: a deleted file of mode 0600 in
// "SWAPFILEPATH", closed with the cursor; under "EncryptSwapFile" 1 its bytes
// never hold the aggregated names in clear. Native build only (the descriptor
// table of a 32-bit program under the user-mode emulator is the emulator's).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"
#include "EngineSwapFiles.h"

namespace
{
    using EngineDriverTests::OpenSwapFile;
    using EngineDriverTests::OpenSwapFiles;

    // One group per row, each with a MAX of about 70 bytes: more than the
    // hash table's first 2 MB row buffer holds, which a limit of 8 MB does
    // not let it grow.
    constexpr std::int32_t SWAP_ROWS = 60000;
    // 64 characters that every name begins with. The MAX states keep the
    // names as they are; a group key would be kept as its sort key.
    const char* const SWAP_KEY = "VireoSwapFileProbe-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHI";

    class EngineSwapFileTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineSwapFileTest, SpillingGroupByKeepsItsSwapFilePrivateUntilTheCursorCloses)
    {
        const bool encrypted = ("1" == EngineDriverTests::EngineDriverFolder::Setting("EncryptSwapFile"));
        Run("CREATE TABLE swap_t (id INTEGER, k INTEGER, name VARCHAR(100))");
        InsertRows("swap_t", SWAP_ROWS, 10, SWAP_KEY);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, EngineDriverTests::SPILLING_GROUP_BY)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();

        const std::vector<OpenSwapFile> files = OpenSwapFiles();
        ASSERT_FALSE(files.empty()) << "the GROUP BY did not spill";
        bool keyInClear = false;
        for (const OpenSwapFile& file : files)
        {
            SCOPED_TRACE(file.m_target);
            const std::string deleted = " (deleted)";
            EXPECT_TRUE((file.m_target.size() > deleted.size()) &&
                        (0 == file.m_target.compare(file.m_target.size() - deleted.size(), deleted.size(), deleted)));
            EXPECT_EQ(0600u, static_cast<unsigned>(file.m_mode));
            EXPECT_FALSE(file.m_bytes.empty());
            keyInClear = keyInClear || (std::string::npos != file.m_bytes.find(SWAP_KEY));
        }
        // The plain run shows that the keys do reach the file, so that the
        // encrypted run's absence of them means something.
        EXPECT_EQ(!encrypted, keyInClear);

        SQLRETURN rc;
        std::int32_t groups = 1;
        while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
        {
            ++groups;
        }
        EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
        EXPECT_EQ(SWAP_ROWS, groups);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE)));
        EXPECT_TRUE(OpenSwapFiles().empty()) << "the swap file outlives the cursor";
        Run("DROP TABLE swap_t");
    }
}
