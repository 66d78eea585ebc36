#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"
#include "Support/SqlData.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/DataRequest.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;

namespace
{
    // w(a INTEGER, b VARCHAR(10)) with an index on (a, b).
    class TestIndexRowsTest : public EngineTestHelpers::ETSortFixture
    {
    public:
        TestIndexRowsTest() :
            m_table(new TestRowTable("w", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                     { { IntCell(2), TextCell("pb") },
                                       { IntCell(1), TextCell("pa") },
                                       { NullCell(), TextCell("x") },
                                       { IntCell(1), TextCell("qc") },
                                       { IntCell(3), TextCell("pd") } },
                                     false)),
            m_metadata(m_table->AddUseableIndex("w_ab", { "a", "b" }))
        {
            m_metadata.m_partialKeySeek = true;
            m_metadata.m_conditionKinds = { 15u, 15u };
        }

        const Vireo::Support::SqlTypeMetadata& TypeOfA()
        {
            return *m_table->GetSelectColumns()->GetColumn(0)->GetMetadata();
        }

        // The rows (table bookmarks as row numbers) the index stands on in turn.
        static std::vector<vireo_uint32> Rows(TestIndex& io_index)
        {
            std::vector<vireo_uint32> rows;
            while (io_index.MoveToNextRow())
            {
                vireo_uint32 row = 0;
                std::memcpy(&row, io_index.GetTableBookmark(), sizeof(row));
                rows.push_back(row);
            }
            return rows;
        }

        RowTablePtr m_table;
        TestUseableIndexMetadata& m_metadata;
    };

    struct TestIndexSeekCase
    {
        const char* m_name;
        std::function<AutoPtr<RURExtSeekCondition>(TestIndexRowsTest&)> m_make;
        std::vector<vireo_uint32> m_rows;
    };
}

// Each seek kind against the rows it must find, in key order (NULL first).
TEST_F(TestIndexRowsTest, SeeksFindTheMatchingRowsInKeyOrder)
{
    static const vireo_int32 one = 1;
    static const vireo_int32 two = 2;
    static const vireo_int32 three = 3;
    const RURExtKeySegment segOne(&one, 4), segTwo(&two, 4), segThree(&three, 4);
    auto onA = [](TestIndexRowsTest& in_test, AutoPtr<RURExtColumnCondition> in_last) {
        return AutoPtr<RURExtSeekCondition>(new RURExtSeekCondition(in_test.m_metadata, 0, in_last));
    };
    auto range = [&](RURExtRangeEndpointType in_min, const RURExtKeySegment* in_minSeg, RURExtRangeEndpointType in_max,
                     const RURExtKeySegment* in_maxSeg) {
        return [=](TestIndexRowsTest& io_test) {
            AutoPtr<RURExtColumnRangeCondition> condition(new RURExtColumnRangeCondition(io_test.TypeOfA(), in_min, in_max));
            if (nullptr != in_minSeg)
            {
                condition->SetMinimumSegment(*in_minSeg, true);
            }
            if (nullptr != in_maxSeg)
            {
                condition->SetMaximumSegment(*in_maxSeg, true);
            }
            return onA(io_test, AutoPtr<RURExtColumnCondition>(condition.Relinquish()));
        };
    };
    const std::vector<TestIndexSeekCase> cases = {
        { "whole index", [](TestIndexRowsTest&) { return AutoPtr<RURExtSeekCondition>(); }, { 2, 1, 3, 0, 4 } },
        { "a = 1",
          [&](TestIndexRowsTest& io_test) {
              AutoPtr<RURExtSeekCondition> c(new RURExtSeekCondition(io_test.m_metadata, 1, AutoPtr<RURExtColumnCondition>()));
              c->SetSegment(0, segOne, true);
              return c;
          },
          { 1, 3 } },
        { "a = 1 and b prefix q",
          [&](TestIndexRowsTest& io_test) {
              AutoPtr<RURExtSeekCondition> c(new RURExtSeekCondition(
                  io_test.m_metadata, 1, AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(L"q"))));
              c->SetSegment(0, segOne, true);
              return c;
          },
          { 3 } },
        { "a in (3, 1)",
          [&](TestIndexRowsTest& io_test) {
              AutoPtr<RURExtColumnInSetCondition> in(new RURExtColumnInSetCondition(io_test.TypeOfA()));
              in->SetKeyData({ segThree, segOne }, true);
              return onA(io_test, AutoPtr<RURExtColumnCondition>(in.Relinquish()));
          },
          { 1, 3, 4 } },
        { "a > 1 and a <= 3", range(RUREXT_RANGE_EXCLUSIVE, &segOne, RUREXT_RANGE_INCLUSIVE, &segThree), { 0, 4 } },
        { "a >= 2", range(RUREXT_RANGE_INCLUSIVE, &segTwo, RUREXT_RANGE_INFINITE, nullptr), { 0, 4 } },
        { "a < 3", range(RUREXT_RANGE_INFINITE, nullptr, RUREXT_RANGE_EXCLUSIVE, &segThree), { 1, 3, 0 } },
        { "a not null",
          [&](TestIndexRowsTest& io_test) {
              return onA(io_test, AutoPtr<RURExtColumnCondition>(new RURExtSimpleColumnCondition(RUREXT_COND_NOT_NULL)));
          },
          { 1, 3, 0, 4 } },
    };
    for (const TestIndexSeekCase& seek : cases)
    {
        SCOPED_TRACE(seek.m_name);
        AutoPtr<RURExtIndex> opened = m_table->OpenIndex(&m_metadata, false, false);
        TestIndex& index = static_cast<TestIndex&>(*opened);
        EXPECT_EQ(&index, m_table->m_openedIndexes->back());
        AutoPtr<RURExtSeekCondition> condition = seek.m_make(*this);
        index.Seek(condition.Get());
        EXPECT_EQ(seek.m_rows, Rows(index));
        EXPECT_THROW(index.GetTableBookmark(), SEInvalidOperationException) << "past the end";
        // A rewind replays the same rows.
        index.Reset();
        EXPECT_EQ(seek.m_rows, Rows(index));
        EXPECT_EQ(1, index.m_seeks);
        EXPECT_EQ(1, index.m_rewinds);
        EXPECT_EQ(static_cast<int>(2 * seek.m_rows.size()), index.m_rowsServed);
    }
}

// The index delivers its key columns of the row it stands on; a clone of
// the table opens the same index with its switches.
TEST_F(TestIndexRowsTest, KeyColumnsAreReadOffTheIndexAndClonesKeepTheIndex)
{
    m_metadata.m_canProduceTableBookmarks = true;
    m_metadata.m_conditionKinds = { 0u, RUREXT_COND_PREFIX };
    AutoPtr<RURExtIndex> opened = m_table->OpenIndex(&m_metadata, false, false);
    opened->Seek(nullptr);
    ASSERT_TRUE(opened->MoveToNextRow());
    ASSERT_TRUE(opened->MoveToNextRow());
    Vireo::Support::DataRequest aRequest(SQL_INTEGER, false);
    Vireo::Support::SqlData* a = aRequest.GetSqlData();
    EXPECT_FALSE(opened->RetrieveData(0, a, 0, -1));
    EXPECT_FALSE(a->IsNull());
    EXPECT_EQ(1, *static_cast<const vireo_int32*>(a->GetBuffer()));
    Vireo::Support::DataRequest bRequest(SQL_VARCHAR, false);
    Vireo::Support::SqlData* b = bRequest.GetSqlData();
    EXPECT_TRUE(opened->RetrieveData(1, b, 0, 1)) << "one byte of 'pa', more remain";
    EXPECT_EQ("p", std::string(static_cast<const char*>(b->GetBuffer()), b->GetLength()));

    Vireo::Support::SharedPtr<RURExtResultSet> clone = m_table->Clone();
    const IUseableIndexMetadata* cloned = dynamic_cast<const IUseableIndexMetadata*>(clone->GetIndexes()->GetIndexMetadata(0));
    ASSERT_NE(nullptr, cloned);
    EXPECT_TRUE(cloned->CanProduceTableBookmarks());
    EXPECT_TRUE(cloned->IsColumnConditionSupported(RUREXT_COND_PREFIX, 1));
    AutoPtr<RURExtIndex> again = clone->OpenIndex(cloned, false, false);
    EXPECT_EQ(2u, m_table->m_openedIndexes->size()) << "a clone records in the same list";
    // An index the table did not add is refused as the simple store does.
    TestDataSourceTable other("", "", "o", { TypedColumn("a", SQL_INTEGER) });
    EXPECT_ANY_THROW(m_table->OpenIndex(&other.AddUseableIndex("o_a", { "a" }), false, false));
}
