#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoJoinPathsTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // A data store's comparator of integer cells that reads the type it was
    // made for at every comparison, as a store's comparator may: the type
    // must live as long as the comparator.
    class TypeReadingComparator : public ICellComparator
    {
    public:
        explicit TypeReadingComparator(const SqlTypeMetadata& in_type) : m_type(in_type)
        {
        }

        vireo_int32 Compare(const void* in_left, vireo_uint32, const void* in_right, vireo_uint32) const override
        {
            if (SQL_BIGINT == m_type.GetSqlType())
            {
                vireo_int64 left = 0;
                vireo_int64 right = 0;
                std::memcpy(&left, in_left, sizeof(left));
                std::memcpy(&right, in_right, sizeof(right));
                return (left < right) ? -1 : ((left > right) ? 1 : 0);
            }
            vireo_int32 left = 0;
            vireo_int32 right = 0;
            std::memcpy(&left, in_left, sizeof(left));
            std::memcpy(&right, in_right, sizeof(right));
            return (left < right) ? -1 : ((left > right) ? 1 : 0);
        }

    private:
        const SqlTypeMetadata& m_type;
    };

    class TypeReadingComparators : public ICellComparatorFactory
    {
    public:
        ICellComparator* MakeNewCellComparator(const SqlTypeMetadata& in_type) override
        {
            const bool integer = (SQL_BIGINT == in_type.GetSqlType()) || (SQL_INTEGER == in_type.GetSqlType());
            return integer ? new TypeReadingComparator(in_type) : nullptr;
        }
    };

    // Installs a cell-comparator factory on a provider, as a store's own
    // provider subclass would at its Initialize.
    struct JoinPathsComparatorHook : RURExtCustomBehaviorProvider
    {
        static void Install(RURExtCustomBehaviorProvider& io_provider, ICellComparatorFactory* in_factory)
        {
            (io_provider.*(&JoinPathsComparatorHook::m_cellComparatorFactory)).Reset(in_factory);
        }
    };

    // r(b BIGINT), equal to l on 1 and 3.
    RowTablePtr MakeJoinPathsBigints()
    {
        return RowTablePtr(new TestRowTable("r", { TypedColumn("b", SQL_BIGINT) },
                                            { { TextCell("3") }, { TextCell("1") }, { TextCell("7") } }, false));
    }

    class ETVireoMaterializerJoinPathsTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoMaterializerJoinPathsTest()
        {
            EngineTestHelpers::AddJoinPathsTables(m_engine);
            m_engine.AddTable(MakeJoinPathsBigints());
        }

        EngineTestHelpers::JoinPathsRun Joined(const std::string& in_sql,
                                               const std::string& in_dependent = std::string(),
                                               const std::string& in_dependency = std::string())
        {
            return EngineTestHelpers::JoinPathsRunOf(m_engine, in_sql, in_dependent, in_dependency);
        }
    };

    std::vector<std::string> SortedRows(const std::string& in_rows)
    {
        std::vector<std::string> rows;
        for (size_t begin = 0; begin <= in_rows.size();)
        {
            const size_t end = std::min(in_rows.find('|', begin), in_rows.size());
            rows.push_back(in_rows.substr(begin, end - begin));
            begin = end + 1;
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
}

// The hash join compares its keys in the comparison's type long after the
// materializer that chose it is gone: the store's comparators made for that
// type read it at every match (the sanitizer reports a type that died with
// the materialization).
TEST_F(ETVireoMaterializerJoinPathsTest, HashJoinKeyTypesLiveAsLongAsTheJoin)
{
    JoinPathsComparatorHook::Install(*m_engine.GetContext().GetCustomBehaviorProvider(), new TypeReadingComparators());
    EXPECT_NE(std::string::npos, Tree("SELECT k FROM l JOIN r ON l.k = r.b").find("ETConditionedJoin"));
    const struct
    {
        const char* m_sql;
        const char* m_rows;
    } cases[] = {
        { "SELECT k FROM l JOIN r ON l.k = r.b", "1|3" },
        { "SELECT k FROM l RIGHT OUTER JOIN r ON l.k = r.b", "-|1|3" },
        { "SELECT k FROM l LEFT OUTER JOIN r ON l.k = r.b WHERE r.b IS NULL", "2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        EXPECT_EQ(SortedRows(c.m_rows), SortedRows(Rows(c.m_sql)));
    }
}

// An inner join without key pairs is a Hilbert block join while swap files
// are written in clear; an equality is a hash join.
TEST_F(ETVireoMaterializerJoinPathsTest, JoinsWithoutKeysRunAsHilbertBlockJoins)
{
    const EngineTestHelpers::JoinPathsRun less = Joined("SELECT k, c FROM l JOIN m ON l.k < m.c");
    EXPECT_EQ("Hilbert block", less.m_algorithm) << less.m_tree;
    EXPECT_EQ(EngineTestHelpers::JOIN_PATHS_LESS, less.m_rows);
    const EngineTestHelpers::JoinPathsRun equal = Joined("SELECT k, c FROM l JOIN m ON l.k = m.c");
    EXPECT_EQ("hybrid hash", equal.m_algorithm) << equal.m_tree;
    EXPECT_EQ(std::vector<std::string>({ "1|1", "3|3" }), equal.m_rows);
}

// Integer arithmetic is compared in DOUBLE: its whole numbers still key a
// hash join, while BIGINT arithmetic, whose values may lie past 2^52 where
// the floating equality's tolerance takes in neighbours, joins block by
// block; the rows agree.
TEST_F(ETVireoMaterializerJoinPathsTest, AnEqualityOfIntegerArithmeticIsAHashJoin)
{
    const struct
    {
        const char* m_sql;
        const char* m_algorithm;
    } cases[] = {
        { "SELECT k FROM l JOIN m ON l.k = m.c - 2", "hybrid hash" },
        { "SELECT k FROM l JOIN m ON l.k * 3 + 6 = m.c + 6", "hybrid hash" },
        { "SELECT k FROM l JOIN m ON -l.k = 2 - m.c", "hybrid hash" },
        { "SELECT k FROM l JOIN r ON l.k = r.b - 2", "Hilbert block" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const EngineTestHelpers::JoinPathsRun run = Joined(c.m_sql);
        EXPECT_EQ(c.m_algorithm, run.m_algorithm) << run.m_tree;
        EXPECT_EQ(std::vector<std::string>({ "1" }), run.m_rows);
    }
}

// A conjunct of a left join that reads only the outer side stays in the
// join's condition: it decides which rows match, never which outer rows
// come out.
TEST_F(ETVireoMaterializerJoinPathsTest, AnOuterOnlyConjunctOfALeftJoinStaysInItsCondition)
{
    const EngineTestHelpers::JoinPathsRun run = Joined("SELECT k, c FROM l LEFT OUTER JOIN m ON l.k = 3");
    EXPECT_EQ(std::vector<std::string>({ "1|-", "2|-", "3|1", "3|3", "3|7" }), run.m_rows) << run.m_tree;
}

// An inner operand that reports a dependency on the outer relation while
// applying no conjunct: the join is a nested loop over every conjunct, which
// re-reads the inner side per outer row, and no assertion is raised.
TEST_F(ETVireoMaterializerJoinPathsTest, ADependentInnerOperandWithoutHandledConjunctsIsANestedLoop)
{
    for (const char* sql : { "SELECT k, c FROM l JOIN m ON l.k < m.c", "SELECT k, c FROM l JOIN m ON m.c > l.k" })
    {
        SCOPED_TRACE(sql);
        const EngineTestHelpers::JoinPathsRun run = Joined(sql, "m", "l");
        EXPECT_NE(std::string::npos, run.m_tree.find("ETInnerJoin")) << run.m_tree;
        EXPECT_EQ(std::string::npos, run.m_tree.find("ETConditionedJoin")) << run.m_tree;
        EXPECT_EQ(EngineTestHelpers::JOIN_PATHS_LESS, run.m_rows);
    }
    const EngineTestHelpers::JoinPathsRun left = Joined("SELECT k, c FROM l LEFT OUTER JOIN m ON l.k > m.c", "m", "l");
    EXPECT_NE(std::string::npos, left.m_tree.find("ETLeftOuterJoin")) << left.m_tree;
    EXPECT_EQ(std::vector<std::string>({ "1|-", "2|1", "3|1" }), left.m_rows);
}
