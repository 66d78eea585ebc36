#ifndef VIREO_TESTS_TESTJOINREFERENCE_H
#define VIREO_TESTS_TESTJOINREFERENCE_H

#include <functional>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Executor/ETree/ETBoolean.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

// The join tests' oracle: a naive nested loop over the rows of both sides
// that gives the multiset of output rows of the four join types, and the
// reader that renders a join's output the same way, so that the two compare
// as sorted vectors of strings.
namespace Vireo
{
namespace TestSqlEngine
{
    // One input of the reference join: its columns and rows.
    struct TestJoinSide
    {
        std::vector<TestColumnSpec> m_columns;
        std::vector<std::vector<TestCell>> m_rows;
    };

    typedef std::function<SQLEngine::ETBoolean(const std::vector<TestCell>& in_left,
                                               const std::vector<TestCell>& in_right)>
        TestJoinPredicate;

    // left[in_leftColumn] = right[in_rightColumn] on INTEGER cells: UNKNOWN
    // when either is NULL, so NULL keys never join.
    TestJoinPredicate EqualIntegerKeys(vireo_uint16 in_leftColumn, vireo_uint16 in_rightColumn);

    // One cell as the reader renders it: NULL "-", an INTEGER in decimal,
    // character data as its text.
    std::string RenderJoinCell(const TestCell& in_cell, vireo_int16 in_sqlType);

    // The output rows, sorted: each pair the predicate calls TRUE, then for
    // LEFT and FULL each left row with no such pair (right cells NULL), for
    // RIGHT and FULL each such right row (left cells NULL). A row renders as
    // its cells joined by "|", the left columns first; in_outputColumns
    // (joined numbering, empty: all) picks and orders the cells.
    std::vector<std::string> ReferenceJoin(const TestJoinSide& in_left, const TestJoinSide& in_right,
                                           SQLEngine::AEJoinType in_joinType, const TestJoinPredicate& in_predicate,
                                           const std::vector<vireo_uint16>& in_outputColumns = {});

    // Every further row of an open relation moved with next, in the order it
    // came, rendered as ReferenceJoin renders: each value read whole, wide
    // characters narrowed to ASCII.
    std::vector<std::string> ReadJoinRows(SQLEngine::ETRelationalExpr& io_relation);

    // The cell of the relation's current row, rendered.
    std::string ReadJoinCell(SQLEngine::ETRelationalExpr& io_relation, vireo_uint16 in_column);

    std::vector<std::string> SortedJoinRows(std::vector<std::string> in_rows);
}
}

#endif
