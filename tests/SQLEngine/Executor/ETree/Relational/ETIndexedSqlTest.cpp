#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // The value holders of the seek's data source come from the
    // process-wide data factory, which the driver's start-up installs: the
    // test lends one.
    struct IndexedSqlLentDataFactory
    {
        IndexedSqlLentDataFactory() : m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_factory;
        }
        ~IndexedSqlLentDataFactory()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }
        Vireo::Support::SqlDataFactory m_factory;
        Vireo::Support::SqlDataFactory* m_saved;
    };

    // SELECT a, c FROM u WHERE a = ?, prepared once and executed for each
    // value, through the harness engine (the index road when the
    // parameter is true); u is
    // (1,1), (1,2), (4,1) (the engine's own table).
    class ETIndexedSqlTest : public ::testing::TestWithParam<bool>
    {
    protected:
        ETIndexedSqlTest() :
            m_table(dynamic_cast<TestRowTable*>(
                m_engine.OpenTable(L"", L"", L"u", Vireo::SQLEngine::TABLE_OPEN_READ_ONLY).Get()))
        {
            m_engine.m_scripted = false;
            if (GetParam())
            {
                // Filters reach indexes only when the data engine asks for it.
                m_engine.SetDataEngineProperty(9, "Y");
                m_table->AddUseableIndex("u_a", { "a" }).m_canProduceTableBookmarks = true;
            }
        }

        // The rows of each execution, one per value.
        std::vector<std::vector<std::string>> RunEach(const std::vector<vireo_int32>& in_values)
        {
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor =
                m_engine.PrepareSql("SELECT a, c FROM u WHERE a = ?");
            std::vector<std::vector<std::string>> read;
            for (vireo_int32 value : in_values)
            {
                executor->ClearCancel();
                ExecutionRun run(1);
                run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), { value });
                run.Execute(*executor);
                for (const PostedRecord& record : run.m_listener.m_posted)
                {
                    ADD_FAILURE() << "posted " << record.m_key;
                }
                Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
                if (nullptr == result)
                {
                    ADD_FAILURE() << "no result for " << value;
                    read.emplace_back();
                    continue;
                }
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
                read.push_back(RowsOf(m_engine, *result));
                result->CloseCursor();
            }
            return read;
        }

        // The engine first: it sets up the process-wide type factories the
        // table's columns need.
        IndexedSqlLentDataFactory m_lent;
        ExecutionEngine m_engine;
        RowTablePtr m_table;
    };
}

// The indexed road and the filtered scan give the same rows; through the
// index each value is one seek that serves exactly its rows.
TEST_P(ETIndexedSqlTest, AnEqualityParameterFindsTheSameRowsWithOrWithoutTheIndex)
{
    EXPECT_EQ((std::vector<std::vector<std::string>>{ { "1|1", "1|2" }, { "4|1" }, {} }), RunEach({ 1, 4, 9 }));
    const TestIndexTally& tally = *m_table->m_indexTally;
    if (GetParam())
    {
        EXPECT_EQ(3, tally.m_seeks) << "one seek per set";
        EXPECT_EQ(3, tally.m_rowsServed) << "only the matching rows";
        EXPECT_EQ(0, tally.m_rewinds);
        EXPECT_EQ(0, *m_table->m_scannedRows) << "no scan of u";
        // The journal outlives the statements: what each set asked, and
        // the rows read back by bookmark. The index gives table bookmarks,
        // so it is opened for a bookmark stream, unordered.
        const TestIndexJournal& journal = *m_table->m_indexJournal;
        EXPECT_EQ((std::vector<std::string>{ "u_a 0 1", "u_a 0 1", "u_a 0 1" }), journal.Opens());
        EXPECT_EQ((std::vector<std::string>{ "u_a: =1", "u_a: =4", "u_a: =9" }), journal.Seeks());
        EXPECT_EQ((std::vector<vireo_uint64>{ 0, 1, 2 }), journal.m_bookmarkFetches);
    }
    else
    {
        EXPECT_EQ(0, tally.m_seeks + tally.m_rowsServed) << "no index without one";
        EXPECT_EQ(9, *m_table->m_scannedRows) << "a full scan per set";
        EXPECT_TRUE(m_table->m_indexJournal->m_opens.empty() && m_table->m_indexJournal->m_bookmarkFetches.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ETIndexedSqlTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& in_info) {
                             return in_info.param ? std::string("ThroughTheIndex") : std::string("ByFilter");
                         });
