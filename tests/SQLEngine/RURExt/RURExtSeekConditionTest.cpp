#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURSimpleRowCountResult.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;

namespace
{
    // A condition that counts its live instances, to see a refused seek
    // condition delete the one it took.
    class SeekCountedCondition : public RURExtSimpleColumnCondition
    {
    public:
        static int s_live;

        explicit SeekCountedCondition(RURExtColumnConditionType in_type) : RURExtSimpleColumnCondition(in_type)
        {
            ++s_live;
        }

        ~SeekCountedCondition() override
        {
            --s_live;
        }
    };

    int SeekCountedCondition::s_live = 0;

    AutoPtr<RURExtColumnCondition> SeekLastCondition(int in_kind)
    {
        if (0 == in_kind)
        {
            return AutoPtr<RURExtColumnCondition>();
        }
        return AutoPtr<RURExtColumnCondition>(new SeekCountedCondition(static_cast<RURExtColumnConditionType>(in_kind)));
    }

    class RURExtSeekConditionTest : public ::testing::Test
    {
    protected:
        RURExtSeekConditionTest() :
            m_table(MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR),
                                              TypedColumn("c", SQL_INTEGER), TypedColumn("d", SQL_DOUBLE) })),
            m_index(m_table->AddUseableIndex("k", { "a", "b", "c" }))
        {
        }

        TestSqlDataEngine m_engine;
        DataSourceTablePtr m_table;
        TestUseableIndexMetadata& m_index;
    };

    std::string SeekText(const RURExtKeySegment& in_segment)
    {
        return std::string(static_cast<const char*>(in_segment.m_data), in_segment.m_length);
    }
}

TEST_F(RURExtSeekConditionTest, TheDescriptionDecidesWhatASeekMayAsk)
{
    struct SeekCase
    {
        const char* m_name;
        bool m_partialKeySeek;
        // Condition kinds per key column.
        std::vector<unsigned int> m_kinds;
        vireo_uint16 m_segments;
        // 0 for none.
        int m_condition;
        bool m_accepted;
    };
    const unsigned int ALL = RUREXT_COND_NOT_NULL | RUREXT_COND_RANGE | RUREXT_COND_IN_SET | RUREXT_COND_PREFIX;
    const std::vector<SeekCase> cases = {
        { "whole key", false, { ALL, ALL, ALL }, 3, 0, true },
        { "two of three without partial keys", false, { ALL, ALL, ALL }, 2, 0, false },
        { "two and a range without partial keys", false, { ALL, ALL, ALL }, 2, RUREXT_COND_RANGE, false },
        { "three and a condition", false, { ALL, ALL, ALL }, 3, RUREXT_COND_NOT_NULL, false },
        { "three and a condition with partial keys", true, { ALL, ALL, ALL }, 3, RUREXT_COND_NOT_NULL, false },
        { "nothing", true, { ALL, ALL, ALL }, 0, 0, false },
        { "a prefix on the first column", true, { RUREXT_COND_PREFIX, 0, 0 }, 0, RUREXT_COND_PREFIX, true },
        { "a prefix where none is supported", true, { RUREXT_COND_RANGE, RUREXT_COND_PREFIX, 0 }, 0,
          RUREXT_COND_PREFIX, false },
        { "one and a range on the second", true, { 0, RUREXT_COND_RANGE, 0 }, 1, RUREXT_COND_RANGE, true },
        { "one and a range supported only on the first", true, { RUREXT_COND_RANGE, 0, 0 }, 1, RUREXT_COND_RANGE,
          false },
        { "two of three with partial keys", true, { 0, 0, 0 }, 2, 0, true },
        { "the 16-bit count wraps to 0", true, { ALL, ALL, ALL }, 65535, RUREXT_COND_IN_SET, false },
        { "more segments than key columns", true, { ALL, ALL, ALL }, 4, 0, false },
    };
    for (const SeekCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        m_index.m_partialKeySeek = row.m_partialKeySeek;
        m_index.m_conditionKinds = row.m_kinds;
        if (row.m_accepted)
        {
            RURExtSeekCondition condition(m_index, row.m_segments, SeekLastCondition(row.m_condition));
            EXPECT_EQ(row.m_segments, condition.GetEqualitySegments().size());
            EXPECT_EQ(0 != row.m_condition, condition.HasLastColumnCondition());
            for (const RURExtKeySegment& segment : condition.GetEqualitySegments())
            {
                EXPECT_EQ(nullptr, segment.m_data);
            }
        }
        else
        {
            ExpectInvalidArgument([&] { RURExtSeekCondition condition(m_index, row.m_segments, SeekLastCondition(row.m_condition)); });
        }
        EXPECT_EQ(0, SeekCountedCondition::s_live);
    }
}

TEST_F(RURExtSeekConditionTest, SegmentsTakeTheKeyColumnsTypeAndClonesOwnTheirValues)
{
    m_index.m_partialKeySeek = true;
    m_index.m_conditionKinds = { 0, 0, RUREXT_COND_IN_SET };
    RURExtSeekCondition condition(m_index, 2, AutoPtr<RURExtColumnCondition>());
    const int number = 42;
    char text[] = "key";
    condition.SetSegment(0, RURExtKeySegment(&number, sizeof(number)), false);
    condition.SetSegment(1, RURExtKeySegment(text, 3), false);
    // The integer column copies into its fixed buffer; the character column
    // refers to the caller's bytes.
    EXPECT_NE(static_cast<const void*>(&number), condition.GetEqualitySegments()[0].m_data);
    EXPECT_EQ(static_cast<const void*>(text), condition.GetEqualitySegments()[1].m_data);
    ExpectInvalidOperation([&] { condition.SetSegment(2, RURExtKeySegment(text, 3), false); }, "SetSegment");
    ExpectInvalidArgument([&] { condition.SetSegment(0, RURExtKeySegment(text, 2), false); });

    AutoPtr<RURExtSeekCondition> clone = condition.Clone();
    text[0] = 'j';
    EXPECT_EQ("jey", SeekText(condition.GetEqualitySegments()[1]));
    EXPECT_EQ("key", SeekText(clone->GetEqualitySegments()[1]));
    int cloned = 0;
    std::memcpy(&cloned, clone->GetEqualitySegments()[0].m_data, sizeof(cloned));
    EXPECT_EQ(42, cloned);

    // A copy request replaces the attached buffer; NULL stays NULL.
    condition.SetSegment(1, RURExtKeySegment(text, 3), true);
    text[0] = 'k';
    EXPECT_EQ("jey", SeekText(condition.GetEqualitySegments()[1]));
    condition.SetSegment(1, RURExtKeySegment(), false);
    EXPECT_EQ(nullptr, condition.GetEqualitySegments()[1].m_data);
    EXPECT_EQ(0u, condition.GetEqualitySegments()[1].m_length);

    // A segment never set clones as NULL.
    RURExtSeekCondition unset(m_index, 2, AutoPtr<RURExtColumnCondition>());
    unset.SetSegment(1, RURExtKeySegment(text, 3), false);
    AutoPtr<RURExtSeekCondition> unsetClone = unset.Clone();
    EXPECT_EQ(nullptr, unsetClone->GetEqualitySegments()[0].m_data);
    EXPECT_EQ("key", SeekText(unsetClone->GetEqualitySegments()[1]));
}

TEST_F(RURExtSeekConditionTest, TheLastColumnConditionIsTakenAndExchanged)
{
    m_index.m_partialKeySeek = true;
    m_index.m_conditionKinds = { 0, RUREXT_COND_NOT_NULL, 0 };
    RURExtSeekCondition condition(m_index, 1, SeekLastCondition(RUREXT_COND_NOT_NULL));
    EXPECT_EQ(RUREXT_COND_NOT_NULL, condition.GetLastColumnCondition()->GetConditionType());
    ExpectInvalidOperation([&] { condition.SetLastColumnCondition(SeekLastCondition(RUREXT_COND_NOT_NULL)); },
                           "SetLastColumnCondition");
    EXPECT_EQ(1, SeekCountedCondition::s_live);
    {
        AutoPtr<RURExtSeekCondition> clone = condition.Clone();
        EXPECT_NE(condition.GetLastColumnCondition(), clone->GetLastColumnCondition());
        EXPECT_EQ(RUREXT_COND_NOT_NULL, clone->GetLastColumnCondition()->GetConditionType());
    }
    AutoPtr<RURExtColumnCondition> taken = condition.TakeLastColumnCondition();
    EXPECT_FALSE(taken.IsNull());
    EXPECT_FALSE(condition.HasLastColumnCondition());
    const RURExtSeekCondition& constant = condition;
    ExpectInvalidOperation([&] { constant.GetLastColumnCondition(); }, "GetLastColumnCondition");
    ExpectInvalidOperation([&] { condition.GetLastColumnCondition(); }, "GetLastColumnCondition");
    ExpectInvalidOperation([&] { condition.TakeLastColumnCondition(); }, "TakeLastColumnCondition");
    ExpectInvalidArgument([&] { condition.SetLastColumnCondition(AutoPtr<RURExtColumnCondition>()); });

    // The description is not asked again: the generator may change kinds.
    condition.SetLastColumnCondition(AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(vireo_wstring(L"p"))));
    EXPECT_EQ(RUREXT_COND_PREFIX, condition.GetLastColumnCondition()->GetConditionType());
    taken.Reset(nullptr);
    EXPECT_EQ(0, SeekCountedCondition::s_live);
}

TEST_F(RURExtSeekConditionTest, OpenedIndexesKeepTheirDefaults)
{
    m_index.m_partialKeySeek = true;
    const IUseableIndexMetadata* useable = m_table->GetIndexes()->GetIndexMetadata(0u)->GetAsUseableIndexMetadata();
    ASSERT_EQ(&m_index, useable);
    EXPECT_TRUE(useable->IsUseable());
    EXPECT_EQ(0, useable->GetUpdateSupport());
    EXPECT_EQ(0, useable->GetUpsertSupport());
    EXPECT_EQ(0, useable->GetDeleteSupport());
    EXPECT_FALSE(useable->RequireBookmarkCaching());

    AutoPtr<RURExtIndex> index = m_table->OpenIndex(useable, false, false);
    ASSERT_EQ(1u, m_table->m_openedIndexes.size());
    TestIndex& opened = *m_table->m_openedIndexes[0];
    EXPECT_EQ(useable, index->GetIndexMetadata());
    EXPECT_NE(nullptr, index->GetBookmarkComparator());

    ExpectInvalidOperation([&] { index->DeleteRow(); }, "DeleteRow");
    ExpectInvalidOperation([&] { index->WriteData(0, nullptr, 0, true); }, "WriteData");
    ExpectInvalidOperation([&] { index->GetTableBookmark(); }, "GetTableBookmark");
    const unsigned char bookmark[4] = { 1, 2, 3, 4 };
    opened.SetTableBookmark(bookmark);
    EXPECT_EQ(bookmark, index->GetTableBookmark());

    ExpectAssertion([&] { index->OnStartDMLBatch(RURExtResultSet::DML_INSERT, 1); },
                    "RURExtResultSet::DML_INSERT != in_type");
    index->OnStartDMLBatch(RURExtResultSet::DML_DELETE, 1, std::vector<vireo_uint16>());
    ExpectInvalidArgument([&] { index->OnStartDMLBatch(RURExtResultSet::DML_UPDATE, 1, { 0 }); });
    ExpectAssertion([&] { index->OnStartDMLBatch(RURExtResultSet::DML_INSERT, 1, std::vector<vireo_uint16>()); },
                    "RURExtResultSet::DML_INSERT != in_type");
    index->OnStartRowUpdate();
    index->OnFinishRowUpdate();
    AutoPtr<Vireo::RUR::IResult> held(new Vireo::RUR::RURSimpleRowCountResult(3u));
    index->OnFinishDMLBatch(held);
    EXPECT_TRUE(held.IsNull());

    RURExtSeekCondition condition(m_index, 1, AutoPtr<RURExtColumnCondition>());
    index->Open();
    index->Seek(&condition);
    EXPECT_FALSE(index->MoveToNextRow());
    index->Close();
    EXPECT_EQ(std::vector<std::string>({ "Open", "Seek", "MoveToNextRow", "Close" }), opened.m_calls);
    EXPECT_EQ(&condition, opened.m_lastSeek);
}
