/*
 * Checks how seek condition generators turn the values of their data sources into the condition
 * for an index seek, and which status GenerateSeekCondition returns. Scripted sources play back
 * one pass per update, so a script reads as a series of generations over the two-column index that
 * the fixture describes. The base generator installs equalities on the leading columns, ETInSCG
 * adds a set of values and ETRangeSCG a range on the column after them. The condition can be read
 * only after a generation that did not end in no match. The last test takes a data source alone
 * and counts how often it reads its expression.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sqlext.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETInSCG.h"
#include "SQLEngine/Executor/ETRangeSCG.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSeekTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::TestSqlEngine::TestETConstant;

using namespace EngineTestHelpers;

namespace
{
    // Reads a key segment back as an integer. Copying the bytes avoids relying on their type or
    // alignment. The length check does not stop the copy, and the segment of a NULL has no data
    // pointer, so it must not be passed here.
    vireo_int32 ScgValue(const RURExtKeySegment& in_segment)
    {
        EXPECT_EQ(4u, in_segment.m_length);
        vireo_int32 value = 0;
        std::memcpy(&value, in_segment.m_data, sizeof(value));
        return value;
    }

    class ETSeekConditionGeneratorTest : public ::testing::Test
    {
    protected:
        ETSeekConditionGeneratorTest() :
            m_columns(Vireo::TestSqlEngine::MakeTestColumns(
                "", "", "t",
                { Vireo::TestSqlEngine::TypedColumn("a", SQL_INTEGER), Vireo::TestSqlEngine::TypedColumn("b", SQL_INTEGER) }))
        {
            AutoVector<RURExtIndexColumn> keys;
            keys.push_back(new RURExtIndexColumn(m_columns->GetColumn(0), RUREXT_SORT_ASCENDING));
            keys.push_back(new RURExtIndexColumn(m_columns->GetColumn(1), RUREXT_SORT_ASCENDING));
            m_metadata.reset(new Vireo::TestSqlEngine::TestUseableIndexMetadata("t_ab", keys, { 0, 1 }));
            // One entry per key column: a takes no condition besides equality, b takes all three
            // kinds. This is why the tests put an equality on a and the list or range on b.
            m_metadata->m_conditionKinds = { 0, RUREXT_COND_RANGE | RUREXT_COND_IN_SET | RUREXT_COND_NOT_NULL };
            m_metadata->m_partialKeySeek = true;
        }

        // Sources owned by the vector; out_sources keeps reaching them.
        void Sources(const std::vector<std::vector<ScgPass>>& in_scripts, AutoVector<ETSeekConditionDataSource>& sources,
                     std::vector<ScgScriptedSource*>* out_sources = nullptr)
        {
            // Each inner list becomes one source, whose passes are its successive updates. The
            // pointers put in out_sources are borrowed and are good only as long as the sources'
            // owner keeps them.
            for (const std::vector<ScgPass>& script : in_scripts)
            {
                ScgScriptedSource* source = new ScgScriptedSource(IntType(), script);
                sources.push_back(source);
                if (out_sources)
                {
                    out_sources->push_back(source);
                }
            }
        }

        const Vireo::Support::SqlTypeMetadata& IntType() const
        {
            // Both columns are INTEGER, so the type of a serves for sources on b as well.
            return *m_columns->GetColumn(0)->GetMetadata();
        }

        ScgScriptedSource* Scripted(std::vector<ScgPass> in_passes) const
        {
            return new ScgScriptedSource(IntType(), std::move(in_passes));
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // Installs the process-wide data factory for the life of the fixture. It is declared
        // before the columns and the metadata, so it is in place when they are made and still
        // there when they are destroyed.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        std::unique_ptr<Vireo::RUR::RURResultSetColumns> m_columns;
        // Declared after m_columns, so it is destroyed before the columns its keys were made from.
        std::unique_ptr<Vireo::TestSqlEngine::TestUseableIndexMetadata> m_metadata;
    };
}

TEST_F(ETSeekConditionGeneratorTest, EqualitySegmentsFollowTheirSourcesValues)
{
    std::vector<ScgScriptedSource*> sources;
    AutoVector<ETSeekConditionDataSource> equalities;
    // The first script covers five generations: 7, 7 unchanged, 8, NULL and a value that does not
    // fit. The second needs only three passes, because the last two generations end at the first
    // source.
    Sources({ { ScgExact(7), ScgExact(7, false), ScgExact(8), ScgNull(), ScgPass{ true, 2, false, 0 } },
                  { ScgExact(1), ScgExact(1, false), ScgExact(1, false) } }, equalities, &sources);
    // The empty pointer means no condition on a further column, so the result consists of equality
    // segments alone.
    ETSeekConditionGenerator generator(*m_metadata, equalities, AutoPtr<RURExtColumnCondition>());
    EXPECT_EQ(ET_NT_SEEK_CONDITION_GENERATOR, generator.GetNodeType());
    EXPECT_EQ(2u, generator.GetChildCount());
    EXPECT_EQ(2, generator.GetDataSourceCount());
    // Two children have the indexes 0 and 1, so 2 is the first one refused.
    EXPECT_THROW(generator.GetChild(2), SEInvalidArgumentException);
    EXPECT_THROW(generator.GetGeneratedSeekCondition(), SEInvalidOperationException) << "nothing generated yet";

    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, generator.GenerateSeekCondition());
    const RURExtSeekCondition& condition = generator.GetGeneratedSeekCondition();
    ASSERT_EQ(2u, condition.GetEqualitySegments().size());
    EXPECT_EQ(7, ScgValue(condition.GetEqualitySegments()[0]));
    EXPECT_EQ(1, ScgValue(condition.GetEqualitySegments()[1]));
    EXPECT_FALSE(condition.HasLastColumnCondition());

    EXPECT_EQ(ET_SEEK_CONDITION_UNCHANGED, generator.GenerateSeekCondition());
    // The first source changed: the second is still updated.
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, generator.GenerateSeekCondition());
    // Three generations made three updates. Stopping at the first changed source would leave the
    // count below 3 and could leave an old value in a later segment.
    EXPECT_EQ(3u, sources[1]->m_updates);
    EXPECT_EQ(8, ScgValue(generator.GetGeneratedSeekCondition().GetEqualitySegments()[0]));

    // NULL, then a value out of the column type's range: no match, and the
    // later source is not asked.
    EXPECT_EQ(ET_SEEK_CONDITION_NO_MATCH, generator.GenerateSeekCondition());
    // A no match also withdraws the earlier condition: the segments with 8 and 1 can no longer be
    // read.
    EXPECT_THROW(generator.GetGeneratedSeekCondition(), SEInvalidOperationException);
    EXPECT_EQ(ET_SEEK_CONDITION_NO_MATCH, generator.GenerateSeekCondition());
    EXPECT_EQ(3u, sources[1]->m_updates);
}

TEST_F(ETSeekConditionGeneratorTest, AnInListInstallsItsValuesAscendingWithoutNullsOrRepeats)
{
    struct Case
    {
        // One script per list entry, each with a single pass, as every case generates once.
        std::vector<std::vector<ScgPass>> m_list;
        ETSeekConditionStatus m_status;
        std::vector<vireo_int32> m_installed;
    };
    // In the first case 3, NULL, 1, 3 is installed as 1, 3. A NULL matches nothing and is dropped,
    // and a list of NULLs alone leaves nothing to seek. In the third case the values with statuses
    // 1 and 2 lie outside the column's range and are dropped as well, leaving 5.
    const std::vector<Case> cases = {
        { { { ScgExact(3) }, { ScgNull() }, { ScgExact(1) }, { ScgExact(3) } }, ET_SEEK_CONDITION_CHANGED, { 1, 3 } },
        { { { ScgNull() } }, ET_SEEK_CONDITION_NO_MATCH, {} },
        { { { ScgPass{ true, 1, false, 0 } }, { ScgExact(5) }, { ScgPass{ true, 2, false, 0 } } },
          ET_SEEK_CONDITION_CHANGED,
          { 5 } },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        AutoVector<ETSeekConditionDataSource> equalities;
    Sources({ { ScgExact(9) } }, equalities);
        AutoVector<ETSeekConditionDataSource> list;
    Sources(cases[i].m_list, list);
        // The 1 is the index of the key column the list applies to, here b, right after the one
        // equality on a.
        ETInSCG generator(*m_metadata, equalities, 1, list, m_engine.GetContext().GetCustomBehaviorProvider());
        EXPECT_EQ(1u + cases[i].m_list.size(), generator.GetChildCount());
        EXPECT_EQ(cases[i].m_status, generator.GenerateSeekCondition());
        // Without a match there is no condition to look into; asking for it would throw.
        if (ET_SEEK_CONDITION_NO_MATCH == cases[i].m_status)
        {
            continue;
        }
        const RURExtColumnInSetCondition* inSet =
            generator.GetGeneratedSeekCondition().GetLastColumnCondition()->GetAsColumnInSet();
        ASSERT_NE(nullptr, inSet);
        std::vector<vireo_int32> installed;
        for (const RURExtKeySegment& value : inSet->GetKeyData())
        {
            installed.push_back(ScgValue(value));
        }
        EXPECT_EQ(cases[i].m_installed, installed);
    }

    std::vector<ScgScriptedSource*> sources;
    AutoVector<ETSeekConditionDataSource> equalities;
    Sources({ { ScgExact(9) , ScgExact(9, false) } }, equalities);
    AutoVector<ETSeekConditionDataSource> list;
    // Three generations: the set is 4, 6, then unchanged, then 2, 6 once the first entry changes.
    Sources({ { ScgExact(4), ScgExact(4, false), ScgExact(2) }, { ScgExact(6), ScgExact(6, false) } }, list, &sources);
    ETInSCG generator(*m_metadata, equalities, 1, list, m_engine.GetContext().GetCustomBehaviorProvider());
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(ET_SEEK_CONDITION_UNCHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, generator.GenerateSeekCondition());
    // The equality was created without out_sources, so sources holds just the list entries and
    // index 1 is the one that yields 6.
    EXPECT_EQ(3u, sources[1]->m_updates) << "every list source is updated";
    const std::vector<RURExtKeySegment>& values =
        generator.GetGeneratedSeekCondition().GetLastColumnCondition()->GetAsColumnInSet()->GetKeyData();
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(2, ScgValue(values[0]));
    // The 6 did not change in this generation but still belongs to the set, which is rebuilt from
    // all entries and not only from the changed ones.
    EXPECT_EQ(6, ScgValue(values[1]));

    AutoVector<ETSeekConditionDataSource> noEqualities;
    AutoVector<ETSeekConditionDataSource> empty;
    // An empty list is refused on construction, not reported later as a no match.
    EXPECT_THROW(ETInSCG(*m_metadata, noEqualities, 0, empty, m_engine.GetContext().GetCustomBehaviorProvider()),
                 SEInvalidArgumentException);
    AutoVector<ETSeekConditionDataSource> more;
    Sources({ { ScgExact(1) } }, more);
    // The index has the key columns 0 and 1, so there is no column 2 to put the list on.
    EXPECT_THROW(ETInSCG(*m_metadata, noEqualities, 2, more, m_engine.GetContext().GetCustomBehaviorProvider()),
                 std::out_of_range);
}

// Range bounds by conversion status, each against the status and the
// condition installed.
TEST_F(ETSeekConditionGeneratorTest, RangeBoundsFollowTheirConversionStatuses)
{
    struct Case
    {
        RURExtRangeEndpointType m_minimumType;
        ScgPass m_minimum;
        RURExtRangeEndpointType m_maximumType;
        ScgPass m_maximum;
        ETSeekConditionStatus m_status;
        // With a range: its endpoints (type 2 for none) and values.
        bool m_isRange;
        // Can differ from the requested type, as statuses 3 and 4 decide it. A minimum of 4 with
        // status 3 becomes exclusive and one of 5 with status 4 inclusive, whichever was asked
        // for. Over integers x > 4 and x >= 5 select the same rows, as x > 4.5 would. For a
        // maximum it is the reverse: 4 becomes inclusive and 5 exclusive.
        RURExtRangeEndpointType m_minimumInstalled;
        vireo_int32 m_minimumValue;
        RURExtRangeEndpointType m_maximumInstalled;
        vireo_int32 m_maximumValue;
    };
    const RURExtRangeEndpointType IN = RUREXT_RANGE_INCLUSIVE;
    const RURExtRangeEndpointType EX = RUREXT_RANGE_EXCLUSIVE;
    const RURExtRangeEndpointType NO = RUREXT_RANGE_INFINITE;
    // Fills the place of a bound whose type is infinite; no source is made from it.
    const ScgPass none = ScgExact(0);
    const ETSeekConditionStatus CH = ET_SEEK_CONDITION_CHANGED;
    const ETSeekConditionStatus NM = ET_SEEK_CONDITION_NO_MATCH;
    // A NULL on either side matches nothing. Status 1 on the minimum drops that bound: alone it
    // leaves the not-null condition, with a maximum of 9 only the upper end. Status 2 on the
    // minimum means no match. For the maximum the two swap roles: 1 is the no match and 2 drops
    // the bound.
    const std::vector<Case> cases = {
        { IN, ScgExact(3), EX, ScgExact(9), CH, true, IN, 3, EX, 9 },
        { EX, ScgExact(3), NO, none, CH, true, EX, 3, NO, 0 },
        { IN, ScgNull(), NO, none, NM, false, NO, 0, NO, 0 },
        { NO, none, IN, ScgNull(), NM, false, NO, 0, NO, 0 },
        // Minimum statuses 1 to 4.
        { IN, ScgPass{ true, 1, false, 0 }, NO, none, CH, false, NO, 0, NO, 0 },
        { IN, ScgPass{ true, 1, false, 0 }, IN, ScgExact(9), CH, true, NO, 0, IN, 9 },
        { IN, ScgPass{ true, 2, false, 0 }, IN, ScgExact(9), NM, false, NO, 0, NO, 0 },
        { IN, ScgPass{ true, 3, false, 4 }, NO, none, CH, true, EX, 4, NO, 0 },
        { EX, ScgPass{ true, 3, false, 4 }, NO, none, CH, true, EX, 4, NO, 0 },
        { EX, ScgPass{ true, 4, false, 5 }, NO, none, CH, true, IN, 5, NO, 0 },
        // Maximum statuses 1 to 4.
        { NO, none, IN, ScgPass{ true, 1, false, 0 }, NM, false, NO, 0, NO, 0 },
        { NO, none, IN, ScgPass{ true, 2, false, 0 }, CH, false, NO, 0, NO, 0 },
        { NO, none, EX, ScgPass{ true, 3, false, 4 }, CH, true, NO, 0, IN, 4 },
        { NO, none, IN, ScgPass{ true, 4, false, 5 }, CH, true, NO, 0, EX, 5 },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        AutoVector<ETSeekConditionDataSource> equalities;
    Sources({ { ScgExact(9) } }, equalities);
        // An infinite end must come without a source, and a finite one needs it.
        AutoPtr<ETSeekConditionDataSource> minimum(NO == c.m_minimumType ? nullptr
                                                                         : Scripted({ c.m_minimum }));
        AutoPtr<ETSeekConditionDataSource> maximum(NO == c.m_maximumType ? nullptr
                                                                         : Scripted({ c.m_maximum }));
        // A new generator for each case, so no status depends on what an earlier case installed.
        ETRangeSCG generator(*m_metadata, equalities, c.m_minimumType, minimum, c.m_maximumType, maximum);
        EXPECT_EQ(c.m_status, generator.GenerateSeekCondition());
        if (NM == c.m_status)
        {
            continue;
        }
        const RURExtColumnCondition* last = generator.GetGeneratedSeekCondition().GetLastColumnCondition();
        ASSERT_NE(nullptr, last);
        if (!c.m_isRange)
        {
            // With both bounds gone a condition is still installed, because a comparison with NULL
            // is never true in SQL and rows with a NULL in b must stay out.
            EXPECT_EQ(RUREXT_COND_NOT_NULL, last->GetConditionType());
            continue;
        }
        const RURExtColumnRangeCondition* range = last->GetAsColumnRange();
        ASSERT_NE(nullptr, range);
        EXPECT_EQ(c.m_minimumInstalled, range->GetMinimumType());
        EXPECT_EQ(c.m_maximumInstalled, range->GetMaximumType());
        // An infinite end has no value to read; the 0 in the table is only a filler there.
        if (NO != c.m_minimumInstalled)
        {
            EXPECT_EQ(c.m_minimumValue, ScgValue(range->GetMinimumSegment()));
        }
        if (NO != c.m_maximumInstalled)
        {
            EXPECT_EQ(c.m_maximumValue, ScgValue(range->GetMaximumSegment()));
        }
    }
}

TEST_F(ETSeekConditionGeneratorTest, ARangeRebuildsOnlyOnChangeAndRefusesWhatItCannotSeek)
{
    // A range with no bounds: always the not-null condition, unchanged.
    AutoVector<ETSeekConditionDataSource> equalities;
    Sources({ { ScgExact(9), ScgExact(9, false) } }, equalities);
    // With no bound to watch, a change can come only from the equality.
    ETRangeSCG open(*m_metadata, equalities, RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>(),
                    RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>());
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, open.GenerateSeekCondition()) << "the equality changed";
    EXPECT_EQ(ET_SEEK_CONDITION_UNCHANGED, open.GenerateSeekCondition());
    EXPECT_EQ(RUREXT_COND_NOT_NULL, open.GetGeneratedSeekCondition().GetLastColumnCondition()->GetConditionType());

    // Below the range, then back in it: the range returns.
    AutoPtr<ETSeekConditionDataSource> minimum(
        Scripted({ ScgPass{ true, 1, false, 0 }, ScgExact(2), ScgExact(2, false) }));
    AutoVector<ETSeekConditionDataSource> equality;
    // Unchanged from its first pass, so the changes reported below come from the minimum alone.
    Sources({ { ScgExact(9, false) } }, equality);
    // The three passes of the minimum are status 1, then 2, then 2 unchanged. The condition on b
    // goes from not-null to a range and stays there, so dropping a bound must not lose its
    // requested type for later generations.
    ETRangeSCG moving(*m_metadata, equality, RUREXT_RANGE_INCLUSIVE, minimum, RUREXT_RANGE_INFINITE,
                      AutoPtr<ETSeekConditionDataSource>());
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, moving.GenerateSeekCondition());
    EXPECT_EQ(RUREXT_COND_NOT_NULL, moving.GetGeneratedSeekCondition().GetLastColumnCondition()->GetConditionType());
    EXPECT_EQ(ET_SEEK_CONDITION_CHANGED, moving.GenerateSeekCondition());
    EXPECT_EQ(RUREXT_COND_RANGE, moving.GetGeneratedSeekCondition().GetLastColumnCondition()->GetConditionType());
    EXPECT_EQ(ET_SEEK_CONDITION_UNCHANGED, moving.GenerateSeekCondition());

    AutoVector<ETSeekConditionDataSource> e1;
    Sources({ { ScgExact(9) } }, e1);
    EXPECT_THROW(ETRangeSCG(*m_metadata, e1, RUREXT_RANGE_INCLUSIVE, AutoPtr<ETSeekConditionDataSource>(),
                            RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>()),
                 SEInvalidArgumentException)
        << "a bound type without its source";
    AutoVector<ETSeekConditionDataSource> e2;
    // Without equalities the range would fall on the first key column, whose condition kinds are
    // 0.
    EXPECT_THROW(ETRangeSCG(*m_metadata, e2, RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>(),
                            RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>()),
                 SEInvalidArgumentException)
        << "no range on column a";
    AutoVector<ETSeekConditionDataSource> minimumStatus;
    Sources({ { ScgExact(9) } }, minimumStatus);
    // Construction accepts the source, since a status is seen only when a generation updates it.
    // The 7 is none of the statuses the range knows, and the generation throws instead of guessing
    // a bound.
    ETRangeSCG odd(*m_metadata, minimumStatus, RUREXT_RANGE_INCLUSIVE,
                   AutoPtr<ETSeekConditionDataSource>(Scripted({ ScgPass{ true, 7, false, 0 } })),
                   RUREXT_RANGE_INFINITE, AutoPtr<ETSeekConditionDataSource>());
    EXPECT_THROW(odd.GenerateSeekCondition(), SEInvalidOperationException);
}

// The source that does not convert reads its expression only after an input
// changed.
TEST_F(ETSeekConditionGeneratorTest, ADataSourceReadsItsValueOnlyAfterAChange)
{
    Vireo::Support::SharedPtr<TestETConstant> constant = TestETConstant::Integer(42);
    ETConversionlessSeekConditionDataSource source(Vireo::Support::SharedPtr<ETValueExpr>(constant.Get()), IntType(), false);
    // Starts with a status other than the expected one, so the check below proves that UpdateData
    // wrote it.
    ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_ROUNDED_UP;
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status);
    EXPECT_EQ(42, ScgValue(source.GetData()));
    EXPECT_FALSE(source.UpdateData(status));
    // The second UpdateData returned false without touching the expression, so the count is still
    // 1.
    EXPECT_EQ(1, constant->m_retrievals);
    // Stands for a changed input. Without this call the source would go on returning its stored
    // value.
    source.SetCacheInvalid(true);
    // The value is 42 again, yet a change is reported: it is the invalidation that counts, not a
    // comparison of the old and new values.
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(2, constant->m_retrievals);

    Vireo::Support::SharedPtr<TestETConstant> null = TestETConstant::Null();
    ETConversionlessSeekConditionDataSource nullSource(Vireo::Support::SharedPtr<ETValueExpr>(null.Get()), IntType(), false);
    EXPECT_TRUE(nullSource.UpdateData(status));
    // A NULL is a segment without a data pointer, which is how a reader of the segment tells it
    // from a value. The update itself still reports a change.
    EXPECT_EQ(nullptr, nullSource.GetData().m_data);
}
