// The block join's failures that need a process of their own. The curve
// iterator's allocations fail on demand: the program is linked with
// --wrap=calloc, and the wrapper below refuses the iterator's own blocks
// (its state, its relabelling table) while armed and passes every other
// call through. The row-list tables need plain swap files, and the
// encryption flag an installed driver copies never resets, so each mode
// runs in a process of its own (VIREO_CB_TEST_ENCRYPT is 0 or 1).

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "Support/VireoSettingReader.h"
#include "chilbert.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace CBJoinTests;
using Vireo::Support::AutoPtr;

extern "C" void* __real_calloc(size_t in_count, size_t in_size);

namespace
{
    // Armed: the next calloc of the iterator's state fails.
    std::atomic<bool> g_failCurveState(false);
    // Armed: every calloc of 32-bit words, the relabelling table's, fails.
    std::atomic<bool> g_failCurveTable(false);
    std::atomic<unsigned> g_refused(0);
}

extern "C" void* __wrap_calloc(size_t in_count, size_t in_size)
{
    const bool isState = (1 == in_count) && (sizeof(Vireo::chilbert_s) == in_size);
    const bool isTable = (sizeof(vireo_uint32) == in_size);
    if ((isState && g_failCurveState.exchange(false)) || (isTable && g_failCurveTable.load()))
    {
        ++g_refused;
        errno = ENOMEM;
        return nullptr;
    }
    return __real_calloc(in_count, in_size);
}

namespace
{
    bool CbEncrypted()
    {
        const char* mode = getenv("VIREO_CB_TEST_ENCRYPT");
        return mode && ('1' == mode[0]);
    }

    // The setting every driver of this process reads.
    class CbEncryptionSetting : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::Support::VireoSettingReader::SetSetting("EncryptSwapFile", CbEncrypted() ? "1" : "0", false);
        }
    };

    ::testing::Environment* const g_cbSetting = ::testing::AddGlobalTestEnvironment(new CbEncryptionSetting());

    // Rows for in_blocks blocks, the last one half full.
    vireo_uint64 CbIsolatedRows(vireo_uint32 in_blocks, vireo_int32 in_rowsPerBlock)
    {
        return (0 == in_blocks) ? 0 : in_blocks * static_cast<vireo_uint64>(in_rowsPerBlock) - in_rowsPerBlock / 2;
    }
}

// Without the curve's state the algorithm is not made: the error names the
// errno, and nothing of it is left (the leak check of the sanitizer build
// sees the rest).
TEST(CBJoinCurveAndSwapTest, AFailedCurveCreationNamesTheErrno)
{
    EngineTestHelpers::LentDataFactory factory;
    CbEngine engine;
    AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", 3);
    AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", 3);
    g_refused = 0;
    g_failCurveState = true;
    std::string raised;
    try
    {
        engine.Algorithm(*left, *right);
    }
    catch (const std::runtime_error& e)
    {
        raised = e.what();
    }
    g_failCurveState = false;
    EXPECT_EQ("Vireo::chilbert_create(2) failed: ENOMEM", raised);
    EXPECT_EQ(1u, g_refused.load());
    EXPECT_TRUE(engine.m_scratch.OpenSwapFiles().empty()) << "no table was made";
    EXPECT_EQ(0u, left->m_opens);
}

// Once one input's blocks are all known, the curve relabels the other
// dimension's block numbers through a table of its own; without it the
// pass fails with the engine's ChilbertNextError. Both inputs were read to
// where the pass stood, and closing releases every table.
TEST(CBJoinCurveAndSwapTest, AFailedRelabellingTableIsTheEnginesError)
{
    if (CbEncrypted())
    {
        GTEST_SKIP() << "the row-list tables need plain swap files";
    }
    EngineTestHelpers::LentDataFactory factory;
    CbEngine engine;
    AutoPtr<TestGeneratedRelation> probe = CbFixedRelation("P", CbEngine::HintBytes());
    const vireo_int32 rowsPerBlock = engine.RowsPerBlock(*probe);
    ASSERT_LE(4, rowsPerBlock);
    // 6 x 6 blocks: the smallest square whose pass needs the table.
    const vireo_uint32 blocks = 6;
    AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", CbIsolatedRows(blocks, rowsPerBlock));
    AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", CbIsolatedRows(blocks, rowsPerBlock));
    std::unique_ptr<CBJoinAlgorithm> algorithm = engine.Algorithm(*left, *right);
    algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
    g_refused = 0;
    g_failCurveTable = true;
    EngineTestHelpers::ExpectSqlError([&] { CbReadPairs(*algorithm, rowsPerBlock); }, "HY000", "ChilbertNextError");
    g_failCurveTable = false;
    EXPECT_EQ(1u, g_refused.load());
    // The next pass gets its table and every pair.
    algorithm->Reset();
    const std::vector<CbPair> pairs = CbReadPairs(*algorithm, rowsPerBlock);
    EXPECT_EQ(size_t(blocks * blocks), std::set<CbPair>(pairs.begin(), pairs.end()).size());
    EXPECT_EQ(size_t(blocks * blocks), pairs.size());
    EXPECT_EQ(1u, left->m_opens);
    EXPECT_EQ(1u, right->m_opens);
    algorithm->CloseRelations();
    EXPECT_TRUE(engine.m_scratch.NamedFiles().empty());
}

// With "EncryptSwapFile" 1 the row-list tables are refused before any file
// exists, and the algorithm with them: "FileMapCreationError", nothing in
// the swap folder, nothing left open (nor leaked, for the sanitizer
// build's leak check). With plain swap files each table holds one.
TEST(CBJoinCurveAndSwapTest, RowlistTablesNeedPlainSwapFiles)
{
    EngineTestHelpers::LentDataFactory factory;
    CbEngine engine;
    AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", 3);
    AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", 3);
    if (!CbEncrypted())
    {
        std::unique_ptr<CBJoinAlgorithm> algorithm = engine.Algorithm(*left, *right);
        EXPECT_EQ(2u, engine.m_scratch.OpenSwapFiles().size());
        algorithm.reset();
        EXPECT_TRUE(engine.m_scratch.OpenSwapFiles().empty());
        return;
    }
    try
    {
        engine.Algorithm(*left, *right);
        ADD_FAILURE() << "made over encrypted swap files";
    }
    catch (const Vireo::RUR::RURException& e)
    {
        EngineTestHelpers::ExpectCarries(e, { "HY000", Vireo::Support::RUR_ERROR, "FileMapCreationError", { "" } });
    }
    EXPECT_TRUE(engine.m_scratch.NamedFiles().empty());
    EXPECT_TRUE(engine.m_scratch.OpenSwapFiles().empty());
    EXPECT_EQ(0u, left->m_opens);
}
