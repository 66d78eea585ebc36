// The default materializer's joins while swap files must be encrypted: the
// flag an installed driver copies from "EncryptSwapFile" never resets, so
// this runs in a process of its own.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoJoinPathsTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/AttributeData.h"
#include "Support/VireoSettingReader.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

namespace
{
    // The setting every driver of this process reads when installed.
    class EncryptedSwapSetting : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::Support::VireoSettingReader::SetSetting("EncryptSwapFile", "1", false);
        }
    };

    ::testing::Environment* const g_encryptedSwapSetting =
        ::testing::AddGlobalTestEnvironment(new EncryptedSwapSetting());

    // Before the engine: the driver reads the swap folder when installed,
    // and swap files (strategy 2) are written there.
    struct EncryptedSwapFolder
    {
        TestScratchFiles m_scratch{ 2 };
    };

    class ETVireoJoinEncryptedSwapTest : public EncryptedSwapFolder,
                                         public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoJoinEncryptedSwapTest()
        {
            EngineTestHelpers::AddJoinPathsTables(m_engine);
        }
    };
}

// No block-join row list may be written in clear: the inner join without
// key pairs runs as a nested block join, with the rows the Hilbert join
// gives, and leaves no named file in the swap folder.
TEST_F(ETVireoJoinEncryptedSwapTest, AJoinWithoutKeysRunsAsANestedBlockJoin)
{
    Vireo::RUR::IDriver* driver = Vireo::RUR::RURDriverSingleton::GetRURDriver();
    ASSERT_NE(nullptr, driver);
    const Vireo::Support::AttributeData* encrypt = driver->GetProperty(Vireo::RUR::RUR_DRIVER_ENCRYPT_SWAP_FILE);
    ASSERT_NE(nullptr, encrypt);
    ASSERT_EQ(1u, encrypt->GetUInt32Value());
    const EngineTestHelpers::JoinPathsRun run =
        EngineTestHelpers::JoinPathsRunOf(m_engine, "SELECT k, c FROM l JOIN m ON l.k < m.c");
    EXPECT_EQ("nested block", run.m_algorithm) << run.m_tree;
    EXPECT_EQ(EngineTestHelpers::JOIN_PATHS_LESS, run.m_rows);
    EXPECT_EQ(std::vector<std::string>(), m_scratch.NamedFiles());
}
