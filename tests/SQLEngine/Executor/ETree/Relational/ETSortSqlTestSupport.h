#ifndef VIREO_TESTS_ETSORTSQLTESTSUPPORT_H
#define VIREO_TESTS_ETSORTSQLTESTSUPPORT_H

#include <sql.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// The ORDER BY and DISTINCT statements over big(a INTEGER, b VARCHAR) of
// 5,000 generated rows, and their std::sort references.
namespace EngineTestHelpers
{
    const int SORT_SQL_ROWS = 5000;

    // b NULL for every seventh row, else one of a few hundred texts, so that
    // keys repeat.
    struct SortSqlRow
    {
        vireo_int32 m_a;
        bool m_bIsNull;
        std::string m_b;
    };

    inline std::vector<SortSqlRow> SortSqlRows()
    {
        std::vector<SortSqlRow> rows;
        for (int i = 0; i < SORT_SQL_ROWS; ++i)
        {
            const int scrambled = (i * 7919) % SORT_SQL_ROWS;
            rows.push_back({ scrambled, 0 == (i % 7), "k" + std::to_string((scrambled * 31) % 397) });
        }
        return rows;
    }

    inline std::string SortSqlText(const SortSqlRow& in_row)
    {
        return in_row.m_bIsNull ? "-" : in_row.m_b;
    }

    // The table big, b of in_bWidth characters at most (0: the default).
    inline void AddSortSqlTable(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine, vireo_uint32 in_bWidth)
    {
        std::vector<std::vector<Vireo::TestSqlEngine::TestCell>> cells;
        for (const SortSqlRow& row : SortSqlRows())
        {
            cells.push_back({ Vireo::TestSqlEngine::IntCell(row.m_a),
                              row.m_bIsNull ? Vireo::TestSqlEngine::NullCell()
                                            : Vireo::TestSqlEngine::TextCell(row.m_b) });
        }
        Vireo::TestSqlEngine::TestColumnSpec b = Vireo::TestSqlEngine::TypedColumn("b", SQL_VARCHAR);
        if (0 != in_bWidth)
        {
            b.m_length = in_bWidth;
        }
        io_engine.AddTable(Vireo::TestSqlEngine::RowTablePtr(new Vireo::TestSqlEngine::TestRowTable(
            "big", { Vireo::TestSqlEngine::TypedColumn("a", SQL_INTEGER), b }, cells, false)));
    }

    // "SELECT a, b FROM big ORDER BY b DESC, a": NULL b last under both
    // null collations tested (low puts it last on a descending key).
    inline std::vector<std::string> SortSqlOrderByBDescendingThenA()
    {
        std::vector<SortSqlRow> reference = SortSqlRows();
        std::sort(reference.begin(), reference.end(), [](const SortSqlRow& in_l, const SortSqlRow& in_r) {
            if (in_l.m_bIsNull != in_r.m_bIsNull)
            {
                return in_r.m_bIsNull;
            }
            if (!in_l.m_bIsNull && (in_l.m_b != in_r.m_b))
            {
                return in_l.m_b > in_r.m_b;
            }
            return in_l.m_a < in_r.m_a;
        });
        std::vector<std::string> expected;
        for (const SortSqlRow& row : reference)
        {
            expected.push_back(std::to_string(row.m_a) + "|" + SortSqlText(row));
        }
        return expected;
    }

    // "SELECT DISTINCT b FROM big ORDER BY b": every value once, NULL first
    // when in_nullFirst, else last.
    inline std::vector<std::string> SortSqlDistinctB(bool in_nullFirst)
    {
        std::vector<std::string> expected;
        for (const SortSqlRow& row : SortSqlRows())
        {
            expected.push_back(SortSqlText(row));
        }
        std::sort(expected.begin(), expected.end(), [in_nullFirst](const std::string& in_l, const std::string& in_r) {
            if (("-" == in_l) != ("-" == in_r))
            {
                return in_nullFirst ? ("-" == in_l) : ("-" == in_r);
            }
            return ("-" != in_l) && (in_l < in_r);
        });
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        return expected;
    }

    // The rows of a statement built, materialized and read forward only;
    // the tree is gone when this returns.
    inline std::vector<std::string> SortSqlRowsOf(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine,
                                                  Vireo::SQLEngine::RURExtQueryExecutor& io_executor,
                                                  const std::string& in_sql)
    {
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql);
        Vireo::TestSqlEngine::TestETMaterializer materializer(io_executor.GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery> query(statement->GetAsQuery());
        Vireo::SQLEngine::ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
        result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        const std::vector<std::string> rows = Vireo::TestSqlEngine::RowsOf(io_engine, result);
        result.CloseCursor();
        return rows;
    }
}

#endif
