// The nested block join's page file in a real swap file, with the swap
// encryption of the process's driver settings: the flag an installed driver
// copies never resets, so each mode runs in a process of its own
// (VIREO_NB_TEST_ENCRYPT is 0 or 1).

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinTestSupport.h"
#include "Support/VireoSettingReader.h"
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace NBJoinTests;

namespace
{
    // A page of the tracker: 32,768 master rows.
    const vireo_uint32 PAGE_ROWS = 32768;
    const size_t PAGE_BYTES = 4096;

    bool Encrypted()
    {
        const char* mode = getenv("VIREO_NB_TEST_ENCRYPT");
        return mode && ('1' == mode[0]);
    }

    // The setting every driver of this process reads.
    class EncryptionSetting : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::Support::VireoSettingReader::SetSetting("EncryptSwapFile", Encrypted() ? "1" : "0", false);
        }
    };

    ::testing::Environment* const g_setting = ::testing::AddGlobalTestEnvironment(new EncryptionSetting());
}

// A FULL join whose master has a row past the tracker's first page, over
// three one-row blocks: pages 0 (every bit set) and 1 go to the page file;
// the rows are the reference join's either way, and the file holds the plain
// pages only when the swap files are not encrypted.
TEST(NBJoinPageFileSwapTest, ThePageFileIsEncryptedAsTheDriverSays)
{
    TestSqlDataEngine engine;
    EngineTestHelpers::LentDataFactory factory;
    TestScratchFiles scratch(2);
    std::atomic<bool> cancel(false);
    const std::vector<std::vector<TestCell>> a = { { IntCell(0), IntCell(1), TextCell("a"), NullCell() },
                                                   { IntCell(1), IntCell(2), TextCell("b"), NullCell() },
                                                   { IntCell(2), NullCell(), TextCell("c"), NullCell() } };
    std::vector<std::vector<TestCell>> b;
    for (vireo_uint32 i = 0; i <= PAGE_ROWS; ++i)
    {
        b.push_back({ IntCell(static_cast<vireo_int32>(i)), IntCell(1), TextCell("b") });
    }
    const std::vector<bool> aNeeded = { true, true, false, false };
    const std::vector<bool> bNeeded = { true, true, false };
    std::unique_ptr<NbJoin> built = BuildNbJoin(engine.GetContext(), AE_FULL_OUTER_JOIN, NbBinaryAColumns(), a, b,
                                                cancel, aNeeded, bNeeded);
    TestMemoryScopeDriver scope(built->m_join->GetRequiredMemory());
    scope.Fund(*built->m_join);
    built->m_join->Open(ETRelationalExpr::Context());
    std::set<int> before;
    for (const TestSwapFile& file : scratch.OpenSwapFiles())
    {
        before.insert(file.m_descriptor);
    }
    const std::vector<vireo_uint16> ids = { 0, 4 };
    EXPECT_EQ(ReferenceJoin({ NbBinaryAColumns(), a }, { JoinTableColumns(JoinTable::B), b }, AE_FULL_OUTER_JOIN,
                            EqualIntegerKeys(1, 1), ids),
              SortedJoinRows(NbReadRows(*built->m_join, ids)));

    std::fflush(nullptr);
    std::vector<TestSwapFile> pageFiles;
    for (const TestSwapFile& file : scratch.OpenSwapFiles())
    {
        if (0 == before.count(file.m_descriptor))
        {
            pageFiles.push_back(file);
        }
    }
    ASSERT_EQ(1u, pageFiles.size()) << "the page file";
    const std::string bytes = TestScratchFiles::ReadSwapFile(pageFiles[0]);
    // The last pass asks for page 0 again (A's NULL key matches nothing), so
    // page 1, with its one matched row, is written too.
    std::string plainPages(2 * PAGE_BYTES, '\0');
    plainPages.replace(0, PAGE_BYTES, PAGE_BYTES, '\xFF');
    plainPages[PAGE_BYTES] = '\x01';
    if (Encrypted())
    {
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(std::string::npos, bytes.find(std::string(64, '\xFF'))) << "no run of the plain page";
    }
    else
    {
        EXPECT_TRUE(plainPages == bytes) << bytes.size() << " bytes";
    }
    built->m_join->Close();
    EXPECT_TRUE(scratch.OpenSwapFiles().empty());
    EXPECT_TRUE(scratch.NamedFiles().empty());
}
