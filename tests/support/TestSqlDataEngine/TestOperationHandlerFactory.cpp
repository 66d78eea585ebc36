/*
 * Acts as a small in-memory data store that takes over relational operations from the engine. The
 * factory logs each request and gives a handler when the switches allow it and the table, where
 * one is passed, has a form the handler can read. Most handlers decode what they are offered into
 * small items such as predicates, projected columns or sort keys, and TakeResult computes the rows
 * from them; DISTINCT, TOP and the set operations compute within Passdown. The handlers share the
 * TestHandlerSwitches by reference, for the recorder and the scripted failures, so the switches
 * must outlive them.
 */
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <sql.h>

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/RURExt/IDistinctHandler.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/INativeQueryHandler.h"
#include "SQLEngine/RURExt/IPivotHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/IUnpivotHandler.h"
#include "SQLEngine/RURExt/RURExtAbstractProjectionHandler.h"
#include "SQLEngine/RURExt/RURExtAbstractTopHandler.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/RURExt/RURExtSimpleAggregationHandler.h"
#include "SQLEngine/RURExt/RURExtSimpleBooleanExprHandler.h"
#include "SQLEngine/SESqlEngineException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestPivotHandler.h"
#include "support/TestSqlDataEngine/TestUnpivotHandler.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace TestSqlEngine
{
namespace
{
    // A row holds one cell per column and carries no types; the column specs that travel beside it
    // supply them and must have the same order.
    typedef std::vector<TestCell> StoreRow;
    typedef std::vector<StoreRow> StoreRows;

    // Indexed directly by SEComparisonType, so the order here must follow that enumeration.
    const char* const STORE_OPERATORS[] = { "=", "<>", ">", ">=", "<", "<=" };
    // Indexed directly by SEAggrFunctionID, so the order must follow that enumeration. The texts
    // also become the column names of COUNT and SUM results.
    const char* const STORE_FUNCTIONS[] = { "AVG", "COUNT", "COUNT(*)", "MAX", "MIN",
                                            "STDDEV", "STDDEV_POP", "SUM", "VAR", "VAR_POP" };

    // Gives null for a table of another class; callers take that as a reason to decline the
    // operation, since they need direct access to the rows.
    TestRowTable* StoreRowsOf(const SharedPtr<RURExtResultSet>& in_table)
    {
        return dynamic_cast<TestRowTable*>(in_table.Get());
    }

    // Copies the rows whose entry in the parallel m_deleted is not set. Handlers may therefore
    // sort, drop or extend what they get without touching the source table.
    StoreRows StoreLiveRows(const TestRowTable& in_table)
    {
        StoreRows rows;
        for (size_t i = 0; i < in_table.m_rows.size(); ++i)
        {
            if (!in_table.m_deleted[i])
            {
                rows.push_back(in_table.m_rows[i]);
            }
        }
        return rows;
    }

    std::string StoreTableName(TestRowTable& in_table)
    {
        vireo_wstring name;
        in_table.GetTableName(name);
        return name.GetAsUTF8();
    }

    // Compares as many cells as the left row has, so the right row and the specs must be at least
    // that long. Two empty rows are equal, which an aggregation without grouping relies on: its
    // empty key finds the one group made beforehand.
    bool StoreRowsEqual(const StoreRow& in_left, const StoreRow& in_right, const std::vector<TestColumnSpec>& in_specs)
    {
        for (size_t i = 0; i < in_left.size(); ++i)
        {
            if (0 != CompareTestCells(in_left[i], in_right[i], in_specs[i].m_sqlType))
            {
                return false;
            }
        }
        return true;
    }

    bool StoreContainsRow(const StoreRows& in_rows, const StoreRow& in_row, const std::vector<TestColumnSpec>& in_specs)
    {
        return in_rows.end() != std::find_if(in_rows.begin(), in_rows.end(), [&](const StoreRow& in_other) {
                   return StoreRowsEqual(in_other, in_row, in_specs);
               });
    }

    // Keeps the first of equal rows and the order of first appearance: 3, 1, 3, 2 becomes 3, 1, 2.
    // Each row is compared with those kept so far, which suits small test tables.
    StoreRows StoreDistinctRows(const StoreRows& in_rows, const std::vector<TestColumnSpec>& in_specs)
    {
        StoreRows distinct;
        for (const StoreRow& row : in_rows)
        {
            if (!StoreContainsRow(distinct, row, in_specs))
            {
                distinct.push_back(row);
            }
        }
        return distinct;
    }

    // A literal as a cell of the column type; false when it is of another.
    bool StoreLiteralCell(const AELiteral& in_literal, bool in_isNegated, vireo_int16 in_sqlType, TestCell& out_cell)
    {
        const std::string text = in_literal.GetLiteralValue().GetAsUTF8();
        // A numeric literal may have been retyped to fit an operand; its text
        // decides.
        const bool isNumeric = (PS_LITERAL_USINT == in_literal.GetLiteralType()) ||
                               (PS_LITERAL_DECIMAL == in_literal.GetLiteralType()) ||
                               (PS_LITERAL_APPROXNUM == in_literal.GetLiteralType());
        // At most nine digits means at most 999999999, which fits a 32-bit integer, so std::stoi
        // cannot overflow. Digits alone are accepted: "12" passes, while "1.5" and an empty text
        // do not. A minus sign arrives separately as in_isNegated.
        const bool isWholeNumber = !text.empty() && (text.size() < 10) &&
                                   (text.end() == std::find_if(text.begin(), text.end(), [](char in_char) {
                                        return (in_char < '0') || (in_char > '9');
                                    }));
        if ((SQL_INTEGER == in_sqlType) && isNumeric && isWholeNumber)
        {
            out_cell = IntCell(in_isNegated ? -std::stoi(text) : std::stoi(text));
            return true;
        }
        // A character literal is taken for a VARCHAR column and for no other type; a negated one
        // is refused.
        if ((SQL_VARCHAR == in_sqlType) && (PS_LITERAL_CHARSTR == in_literal.GetLiteralType()) && !in_isNegated)
        {
            out_cell = TextCell(text);
            return true;
        }
        // out_cell is left as it was, so callers must look at the answer before they use the cell.
        return false;
    }

    // The tables a handler gives: rows computed at once. A joined table also
    // tells which of its columns carries a column of one of its inputs.
    class StoreResultTable : public TestRowTable
    {
    public:
        StoreResultTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_specs,
                         const StoreRows& in_rows, RURExtResultSet* in_left = nullptr,
                         RURExtResultSet* in_right = nullptr, vireo_uint16 in_leftWidth = 0) :
            TestRowTable(in_name, in_specs, in_rows, false),
            m_name(in_name),
            m_left(in_left),
            m_right(in_right),
            m_leftWidth(in_leftWidth)
        {
        }

        // The inputs and the left width go along, because without them the copy of a joined table
        // could no longer resolve a column of its inputs.
        SharedPtr<RURExtResultSet> Clone() override
        {
            return SharedPtr<RURExtResultSet>(
                new StoreResultTable(m_name, GetColumnSpecs(), m_rows, m_left, m_right, m_leftWidth));
        }

        // Maps a column of a join input to its place in the joined row. With three columns on the
        // left, column 1 of the right input is column 4 here. A table that is not a join has null
        // inputs and refuses each request.
        vireo_uint16 ResolveColumn(SharedPtr<RURExtResultSet> in_other, vireo_uint16 in_column) override
        {
            if ((nullptr != m_left) && (in_other.Get() == m_left))
            {
                return in_column;
            }
            if ((nullptr != m_right) && (in_other.Get() == m_right))
            {
                return static_cast<vireo_uint16>(m_leftWidth + in_column);
            }
            return SE_INVALID_COLUMN_NUMBER;
        }

    private:
        std::string m_name;
        // The inputs are held as plain pointers that serve for comparing addresses; this class
        // neither reads through them nor releases them.
        RURExtResultSet* m_left;
        RURExtResultSet* m_right;
        vireo_uint16 m_leftWidth;
    };

    // Logs the row count and wraps the rows in a table. The join does not use this helper, because
    // its table also has to know the two inputs, so it writes the same kind of line itself.
    SharedPtr<RURExtResultSet> StoreResult(TestHandlerSwitches& io_switches, const std::string& in_prefix,
                                           const std::string& in_name, const std::vector<TestColumnSpec>& in_specs,
                                           const StoreRows& in_rows)
    {
        io_switches.m_recorder.push_back(in_prefix + " result " + std::to_string(in_rows.size()) + " rows");
        return SharedPtr<RURExtResultSet>(new StoreResultTable(in_name, in_specs, in_rows));
    }

    // Raises the store's failure when the kind was told to fail, once.
    void StoreFailOnce(TestHandlerSwitches& io_switches, TestHandlerKind in_kind, const std::string& in_prefix)
    {
        // The erase both tests and clears the switch: it returns 0 when the kind was not told to
        // fail. The next attempt of the same kind therefore goes through.
        if (0 == io_switches.m_failOnce.erase(in_kind))
        {
            return;
        }
        io_switches.m_recorder.push_back(in_prefix + " fails");
        throw SESqlEngineException(Support::DIAG_GENERAL_ERROR, vireo_wstring(L"PassdownFailed"), -1, -1);
    }

    std::string StoreAnswer(bool in_taken)
    {
        return in_taken ? "true" : "false";
    }

    // Takes the text of the node's log string before the first colon, so "A: b" gives "A". Without
    // a colon, find returns npos and substr keeps the whole string.
    std::string StoreKindOf(const AENode& in_node)
    {
        const std::string log = in_node.GetLogString().GetAsUTF8();
        return log.substr(0, log.find(':'));
    }

    // One decoded condition over a row of the columns it was decoded for.
    struct StorePredicate
    {
        enum Kind
        {
            COMPARE_LITERAL,
            COMPARE_COLUMNS,
            IN_LIST,
            NULL_TEST
        };

        // The kind decides which other fields count: m_other for COMPARE_COLUMNS, m_op for the two
        // comparisons, m_values for a literal (one cell) or an IN list, and m_isNull for
        // NULL_TEST. The rest hold fillers.
        Kind m_kind;
        vireo_uint16 m_column;
        vireo_uint16 m_other;
        SEComparisonType m_op;
        std::vector<TestCell> m_values;
        bool m_isNull;
        // The type both sides are compared as. The hooks start it at 0 and Keep sets it from
        // m_column once the condition is taken.
        vireo_int16 m_sqlType;

        // Follows the SQL rule that a comparison with NULL is not true: a NULL cell fails the
        // comparisons and the IN list, and just the NULL test can accept it. UNKNOWN and FALSE
        // need no distinction, because both drop the row.
        bool Holds(const StoreRow& in_row) const
        {
            const TestCell& cell = in_row[m_column];
            switch (m_kind)
            {
                case COMPARE_LITERAL:
                    // The comparison yields an order, which the operator then judges: 5 against
                    // the literal 7 gives a negative order, which satisfies "<" and "<>" but not
                    // "=".
                    return !cell.m_isNull && TestOrderSatisfies(CompareTestCells(cell, m_values[0], m_sqlType), m_op);
                case COMPARE_COLUMNS:
                    return !cell.m_isNull && !in_row[m_other].m_isNull &&
                           TestOrderSatisfies(CompareTestCells(cell, in_row[m_other], m_sqlType), m_op);
                case IN_LIST:
                    return !cell.m_isNull &&
                           (m_values.end() != std::find_if(m_values.begin(), m_values.end(), [&](const TestCell& in_value) {
                                return 0 == CompareTestCells(cell, in_value, m_sqlType);
                            }));
                // Covers IS NULL and IS NOT NULL with one test: for IS NOT NULL m_isNull is false,
                // which matches the cells that hold a value.
                default:
                    return m_isNull == cell.m_isNull;
            }
        }
    };

    // The predicates are joined by AND. An empty list accepts each row, so a join that took
    // nothing but TRUE yields the full cross product.
    bool StorePredicatesHold(const std::vector<StorePredicate>& in_predicates, const StoreRow& in_row)
    {
        return std::all_of(in_predicates.begin(), in_predicates.end(),
                           [&](const StorePredicate& in_predicate) { return in_predicate.Holds(in_row); });
    }

    // The one input of a row of several: its table and where its columns
    // start in the row.
    struct StoreInput
    {
        // Identifies the input by its address. In a join the left input starts at 0 and the right
        // one at the width of the left, for example 3 after three columns.
        RURExtResultSet* m_table;
        vireo_uint16 m_offset;
    };

    // Decodes the simple conditions over the columns of its inputs into
    // predicates over their joined row; a column of another table refuses.
    class StorePredicateCollector : public RURExtSimpleBooleanExprHandler
    {
    public:
        // in_specs must describe the whole row, with the columns of all inputs one after the
        // other, because located column numbers index it with the offset already added.
        StorePredicateCollector(TestHandlerSwitches& io_switches, const std::string& in_prefix,
                                const std::vector<StoreInput>& in_inputs, const std::vector<TestColumnSpec>& in_specs) :
            m_switches(io_switches), m_prefix(in_prefix), m_specs(in_specs), m_inputs(in_inputs)
        {
        }

        // Each further clause that is taken is one more predicate the row must meet, so there is
        // no limit to reach.
        bool CanHandleMoreClauses() override
        {
            return true;
        }

        // The collector has predicates but no rows of its own. The filter overrides this, and the
        // join reads m_predicates instead.
        SharedPtr<RURExtResultSet> TakeResult() override
        {
            return SharedPtr<RURExtResultSet>();
        }

        bool PassdownSimpleComparison(const RURExtColumnRef& in_column, AELiteral* in_literal, bool in_isNegated,
                                      SEComparisonType in_compOp) override
        {
            // The value list starts with one cell, so that StoreLiteralCell has a place to write
            // to.
            StorePredicate predicate{ StorePredicate::COMPARE_LITERAL, 0, 0, in_compOp, { TestCell() }, false, 0 };
            // The column must be located first: its number is what Type looks up, and the short
            // circuit skips that lookup for a column of another table.
            const bool taken = Locate(in_column, predicate.m_column) &&
                               StoreLiteralCell(*in_literal, in_isNegated, Type(predicate.m_column),
                                                predicate.m_values[0]);
            Record("PassdownSimpleComparison(" + Name(in_column) + ", " + in_literal->GetLiteralValue().GetAsUTF8() +
                       ", " + StoreAnswer(in_isNegated) + ", " + STORE_OPERATORS[in_compOp] + ")",
                   taken);
            return Keep(taken, predicate);
        }

        bool PassdownColumnComparison(const RURExtColumnRef& in_left, const RURExtColumnRef& in_right,
                                      SEComparisonType in_compOp) override
        {
            StorePredicate predicate{ StorePredicate::COMPARE_COLUMNS, 0, 0, in_compOp, {}, false, 0 };
            // Both columns must have the same SQL type, because Holds compares the two cells under
            // a single type. An INTEGER against a VARCHAR column is therefore left to the engine.
            const bool taken = Locate(in_left, predicate.m_column) && Locate(in_right, predicate.m_other) &&
                               (Type(predicate.m_column) == Type(predicate.m_other));
            Record("PassdownColumnComparison(" + Name(in_left) + ", " + Name(in_right) + ", " +
                       STORE_OPERATORS[in_compOp] + ")",
                   taken);
            return Keep(taken, predicate);
        }

        bool PassdownSimpleInPredicate(const RURExtColumnRef& in_column, const std::vector<InValue>& in_values) override
        {
            StorePredicate predicate{ StorePredicate::IN_LIST, 0, 0, SE_COMP_EQ, {}, false, 0 };
            bool taken = Locate(in_column, predicate.m_column);
            std::string values;
            // One value that does not fit the column refuses the whole list. The loop still runs
            // to its end so that the recorder shows all values, and the cells gathered by then are
            // dropped with the predicate.
            for (const InValue& value : in_values)
            {
                TestCell cell;
                taken = taken && StoreLiteralCell(*value.m_literal, value.m_isNegated, Type(predicate.m_column), cell);
                predicate.m_values.push_back(cell);
                values += (values.empty() ? "" : ", ") + std::string(value.m_isNegated ? "-" : "") +
                          value.m_literal->GetLiteralValue().GetAsUTF8();
            }
            Record("PassdownSimpleInPredicate(" + Name(in_column) + ", (" + values + "))", taken);
            return Keep(taken, predicate);
        }

        bool PassdownSimpleNullPredicate(const RURExtColumnRef& in_column, bool in_isNull) override
        {
            StorePredicate predicate{ StorePredicate::NULL_TEST, 0, 0, SE_COMP_EQ, {}, in_isNull, 0 };
            // There is no literal to convert, so a column of any type will do as long as it
            // belongs to an input.
            const bool taken = Locate(in_column, predicate.m_column);
            Record("PassdownSimpleNullPredicate(" + Name(in_column) + ", " + StoreAnswer(in_isNull) + ")", taken);
            return Keep(taken, predicate);
        }

        std::vector<StorePredicate> m_predicates;

    protected:
        void Record(const std::string& in_what, bool in_taken)
        {
            m_switches.m_recorder.push_back(m_prefix + " " + in_what + " -> " + StoreAnswer(in_taken));
        }

        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        std::vector<TestColumnSpec> m_specs;

    private:
        // Finds the input by table address and shifts the column by its offset: column 1 of an
        // input that starts at 3 is column 4 of the row. On false out_column is not written.
        bool Locate(const RURExtColumnRef& in_ref, vireo_uint16& out_column) const
        {
            for (const StoreInput& input : m_inputs)
            {
                if (in_ref.GetTable().Get() == input.m_table)
                {
                    out_column = static_cast<vireo_uint16>(input.m_offset + in_ref.GetColumnIndex());
                    return true;
                }
            }
            return false;
        }

        vireo_int16 Type(vireo_uint16 in_column) const
        {
            return m_specs[in_column].m_sqlType;
        }

        // Also called for conditions that are refused, so a column of another table yields "?"
        // instead of a lookup in the specs.
        std::string Name(const RURExtColumnRef& in_ref) const
        {
            vireo_uint16 column = 0;
            return Locate(in_ref, column) ? m_specs[column].m_name : "?";
        }

        // The common end of the hooks: a taken predicate gets its type and is stored, a refused
        // one leaves no trace but its recorder line. Type may be asked here because taken implies
        // a located column.
        bool Keep(bool in_taken, StorePredicate& io_predicate)
        {
            if (in_taken)
            {
                io_predicate.m_sqlType = Type(io_predicate.m_column);
                m_predicates.push_back(io_predicate);
            }
            return in_taken;
        }

        std::vector<StoreInput> m_inputs;
    };

    class StoreFilterHandler : public StorePredicateCollector
    {
    public:
        // With a single input at offset 0, the row the predicates see is the row of the table
        // itself.
        StoreFilterHandler(TestHandlerSwitches& io_switches, TestRowTable& in_table) :
            StorePredicateCollector(io_switches, "filter(" + StoreTableName(in_table) + ")", { { &in_table, 0 } },
                                    in_table.GetColumnSpecs()),
            m_table(in_table)
        {
        }

        // The base takes the condition apart and calls the hooks above, which write their own
        // lines, so the "offer" line with the overall answer comes after them. A scripted failure
        // leaves before anything is decoded.
        bool Passdown(AEBooleanExpr* in_node) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::FILTER, m_prefix);
            const bool taken = StorePredicateCollector::Passdown(in_node);
            Record("offer " + StoreKindOf(*in_node), taken);
            return taken;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            // Nothing taken means no result table, which differs from a filter that was taken and
            // matched no row: that one gives an empty table.
            if (m_predicates.empty())
            {
                return SharedPtr<RURExtResultSet>();
            }
            StoreRows rows;
            for (const StoreRow& row : StoreLiveRows(m_table))
            {
                if (StorePredicatesHold(m_predicates, row))
                {
                    rows.push_back(row);
                }
            }
            return StoreResult(m_switches, m_prefix, StoreTableName(m_table), m_specs, rows);
        }

    private:
        TestRowTable& m_table;
    };

    class StoreJoinHandler : public IJoinHandler
    {
    public:
        StoreJoinHandler(TestHandlerSwitches& io_switches, TestRowTable& in_left, TestRowTable& in_right,
                         AEJoinType in_joinType) :
            m_switches(io_switches),
            m_prefix("join(" + StoreTableName(in_left) + ", " + StoreTableName(in_right) + ")"),
            m_left(in_left),
            m_right(in_right),
            m_joinType(in_joinType),
            m_leftWidth(static_cast<vireo_uint16>(in_left.GetColumnSpecs().size())),
            m_decoder(io_switches, m_prefix, { { &in_left, 0 }, { &in_right, m_leftWidth } }, JoinedSpecs())
        {
        }

        bool CanHandleMoreClauses() override
        {
            return true;
        }

        // A condition is taken whole or not at all. If the left side of an AND is decoded and the
        // right side refused, the predicate of the left side is already stored, and cutting the
        // list back to its earlier length removes it. Clauses taken before stay.
        bool Passdown(AEBooleanExpr* in_condition) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::JOIN, m_prefix);
            const size_t kept = m_decoder.m_predicates.size();
            const bool taken = Decode(in_condition);
            if (!taken)
            {
                m_decoder.m_predicates.resize(kept);
            }
            // Kept apart from the predicate list, because the condition TRUE is taken without
            // leaving a predicate.
            m_taken = m_taken || taken;
            m_switches.m_recorder.push_back(m_prefix + " offer " + StoreKindOf(*in_condition) + " -> " +
                                       StoreAnswer(taken));
            return taken;
        }

        // Tries each left row with each right row and then adds the unmatched rows an outer join
        // keeps. With 1, 2 on the left, 2, 3 on the right and equality, an inner join gives (2,
        // 2), a left outer join also (1, NULL), and a full outer join (NULL, 3) as well.
        SharedPtr<RURExtResultSet> TakeResult() override
        {
            if (!m_taken)
            {
                return SharedPtr<RURExtResultSet>();
            }
            const StoreRows left = StoreLiveRows(m_left);
            const StoreRows right = StoreLiveRows(m_right);
            const bool keepLeft = (AE_LEFT_OUTER_JOIN == m_joinType) || (AE_FULL_OUTER_JOIN == m_joinType);
            const bool keepRight = (AE_RIGHT_OUTER_JOIN == m_joinType) || (AE_FULL_OUTER_JOIN == m_joinType);
            // Remembers across all left rows which right rows found a partner; the right outer
            // part below can tell this just after the main loop has ended.
            std::vector<bool> rightMatched(right.size(), false);
            StoreRows rows;
            for (const StoreRow& leftRow : left)
            {
                bool matched = false;
                for (size_t j = 0; j < right.size(); ++j)
                {
                    // The predicates use column numbers of the joined row, so the row is put
                    // together before they are asked.
                    StoreRow row = leftRow;
                    row.insert(row.end(), right[j].begin(), right[j].end());
                    if (StorePredicatesHold(m_decoder.m_predicates, row))
                    {
                        rows.push_back(row);
                        matched = true;
                        rightMatched[j] = true;
                    }
                }
                if (keepLeft && !matched)
                {
                    // The missing right side is filled with NULL cells to its full width, so each
                    // result row has the same columns.
                    StoreRow row = leftRow;
                    row.resize(leftRow.size() + m_right.GetColumnSpecs().size(), NullCell());
                    rows.push_back(row);
                }
            }
            // keepRight stands in the loop condition, so inner and left outer joins skip this
            // pass. The rows it adds come after all the others, with NULL for the left columns.
            for (size_t j = 0; keepRight && (j < right.size()); ++j)
            {
                if (!rightMatched[j])
                {
                    StoreRow row(m_leftWidth, NullCell());
                    row.insert(row.end(), right[j].begin(), right[j].end());
                    rows.push_back(row);
                }
            }
            m_switches.m_recorder.push_back(m_prefix + " result " + std::to_string(rows.size()) + " rows");
            return SharedPtr<RURExtResultSet>(new StoreResultTable("join", JoinedSpecs(), rows, &m_left, &m_right,
                                                                   m_leftWidth));
        }

    private:
        // Left columns first, then right ones; the rows in TakeResult and the offsets given to
        // m_decoder follow the same order.
        std::vector<TestColumnSpec> JoinedSpecs() const
        {
            std::vector<TestColumnSpec> specs = m_left.GetColumnSpecs();
            specs.insert(specs.end(), m_right.GetColumnSpecs().begin(), m_right.GetColumnSpecs().end());
            return specs;
        }

        // TRUE, a simple condition over the two inputs, or an AND of those.
        bool Decode(AEBooleanExpr* in_condition)
        {
            // An AND is taken when both sides are. The short circuit means that after a refused
            // left side the right side is neither decoded nor recorded. Whatever is neither TRUE
            // nor AND goes to the collector.
            switch (in_condition->GetNodeType())
            {
                case AE_NT_BX_BOOLEANTRUE:
                    return true;
                case AE_NT_BX_AND:
                    return Decode(in_condition->GetChild(0)->GetAsBooleanExpr()) &&
                           Decode(in_condition->GetChild(1)->GetAsBooleanExpr());
                default:
                    return m_decoder.Passdown(in_condition);
            }
        }

        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        TestRowTable& m_left;
        TestRowTable& m_right;
        AEJoinType m_joinType;
        vireo_uint16 m_leftWidth;
        // Must stay declared after the prefix, the two tables and the left width, because members
        // are initialized in declaration order and its constructor arguments use all of them.
        StorePredicateCollector m_decoder;
        bool m_taken = false;
    };

    // One result column of a projection: a source column, a literal, or the
    // product of two of those.
    struct StoreProjected
    {
        enum Kind
        {
            COLUMN,
            LITERAL,
            PRODUCT
        };

        // Decides which fields count: m_column for COLUMN, m_literal for LITERAL, and the factor
        // fields for PRODUCT, where m_literal serves as the left literal.
        Kind m_kind;
        vireo_uint16 m_column;
        TestCell m_literal;
        // The factors of a product: a column's number, or -1 for m_literal.
        vireo_int32 m_left;
        // Works like m_left, but a value of -1 points to m_rightLiteral.
        vireo_int32 m_right;
        TestCell m_rightLiteral;
    };

    class StoreProjectionHandler : public RURExtAbstractProjectionHandler
    {
    public:
        // in_table null: the projection over the one-row table.
        StoreProjectionHandler(TestHandlerSwitches& io_switches, TestRowTable* in_table) :
            m_switches(io_switches),
            m_prefix("projection(" + ((nullptr == in_table) ? std::string() : StoreTableName(*in_table)) + ")"),
            m_table(in_table)
        {
        }

        // The base walks the projection and reports its expressions through the hooks below, which
        // collect them in m_items. The scripted failure comes first, so a failed attempt collects
        // nothing.
        AutoPtr<AETable> Passdown(AEProject* in_node) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::PROJECTION, m_prefix);
            return RURExtAbstractProjectionHandler::Passdown(in_node);
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            if (m_items.empty())
            {
                return SharedPtr<RURExtResultSet>();
            }
            std::vector<TestColumnSpec> specs;
            for (size_t i = 0; i < m_items.size(); ++i)
            {
                const StoreProjected& item = m_items[i];
                // A source column keeps its own spec, name included. Literals and products are
                // named by their position counted from 0, so a product in second place is EXPR1.
                // Products are INTEGER, as Factor admits no other operands.
                specs.push_back((StoreProjected::COLUMN == item.m_kind)
                                    ? m_table->GetColumnSpecs()[item.m_column]
                                    : TypedColumn("EXPR" + std::to_string(i),
                                                  ((StoreProjected::LITERAL == item.m_kind) && !item.m_literal.m_text.empty())
                                                      ? SQL_VARCHAR
                                                      : SQL_INTEGER));
            }
            // Without a table the source is a single empty row, so the loop runs once and gives
            // one result row. Literals are computed without reading it.
            const StoreRows source = (nullptr == m_table) ? StoreRows(1) : StoreLiveRows(*m_table);
            StoreRows rows;
            for (const StoreRow& sourceRow : source)
            {
                StoreRow row;
                for (const StoreProjected& item : m_items)
                {
                    row.push_back(Compute(item, sourceRow));
                }
                rows.push_back(row);
            }
            return StoreResult(m_switches, m_prefix, "projection", specs, rows);
        }

        bool PassdownColumn(AEColumn* in_node, const vireo_wstring*) override
        {
            // A column of any type is accepted, since its cell is merely copied. The item goes in
            // before Record, which logs the position of the newest one.
            m_items.push_back(StoreProjected{ StoreProjected::COLUMN, in_node->GetColumnNum(), TestCell(), 0, 0, TestCell() });
            Record("PassdownColumn(" + m_table->GetColumnSpecs()[in_node->GetColumnNum()].m_name + ")");
            return true;
        }

        bool PassdownLiteral(AELiteral* in_node, const vireo_wstring*) override
        {
            TestCell cell;
            // Tries the literal as an integer and then as a character string. Its own literal type
            // lets at most one of the two succeed; a literal such as 1.5 fails both and is
            // refused.
            const bool taken = StoreLiteralCell(*in_node, false, SQL_INTEGER, cell) ||
                               StoreLiteralCell(*in_node, false, SQL_VARCHAR, cell);
            if (taken)
            {
                m_items.push_back(StoreProjected{ StoreProjected::LITERAL, 0, cell, 0, 0, TestCell() });
            }
            Answer("PassdownLiteral(" + in_node->GetLiteralValue().GetAsUTF8() + ")", taken);
            return taken;
        }

        bool PassdownMultiply(AEMultiply* in_node, const vireo_wstring*) override
        {
            // Both factors start at -1, which means "use the literal", and Factor writes a column
            // number over it where it finds one. For column 2 times 3 the item ends with m_left 2,
            // m_right -1 and 3 in m_rightLiteral.
            StoreProjected item{ StoreProjected::PRODUCT, 0, TestCell(), -1, -1, TestCell() };
            const bool taken = Factor(in_node->GetLeftOperand(), item.m_left, item.m_literal) &&
                               Factor(in_node->GetRightOperand(), item.m_right, item.m_rightLiteral);
            if (taken)
            {
                m_items.push_back(item);
            }
            Answer("PassdownMultiply", taken);
            return taken;
        }

        bool PassdownAdd(AEAdd*, const vireo_wstring*) override
        {
            // Additions are refused but recorded, so a test can see that they were offered.
            Answer("PassdownAdd", false);
            return false;
        }

        bool PassdownParameter(AEParameter*, const vireo_wstring*) override
        {
            Answer("PassdownParameter", false);
            return false;
        }

    private:
        // Prints the index of the last item as the answer, so it must be called after the item was
        // added: the first one logs 0.
        void Record(const std::string& in_what)
        {
            m_switches.m_recorder.push_back(m_prefix + " " + in_what + " -> " + std::to_string(m_items.size() - 1));
        }

        void Answer(const std::string& in_what, bool in_taken)
        {
            if (in_taken)
            {
                Record(in_what);
                return;
            }
            m_switches.m_recorder.push_back(m_prefix + " " + in_what + " -> false");
        }

        // An INTEGER column of the table, or an integer literal.
        bool Factor(AEValueExpr* in_value, vireo_int32& out_column, TestCell& out_literal) const
        {
            // A literal leaves out_column at the -1 the caller put there, which is how Compute
            // later tells it from a column.
            if (AE_NT_VX_LITERAL == in_value->GetNodeType())
            {
                return StoreLiteralCell(*in_value->GetAsLiteral(), false, SQL_INTEGER, out_literal);
            }
            RURExtColumnRef ref;
            // The order of the tests matters: ref is filled by GetTableColRef, and its column
            // index may be used for the specs just after the reference is known to point into this
            // table. Without a table, no column can be a factor.
            if ((nullptr == m_table) || !GetTableColRef(in_value, ref) || (ref.GetTable().Get() != m_table) ||
                (SQL_INTEGER != m_table->GetColumnSpecs()[ref.GetColumnIndex()].m_sqlType))
            {
                return false;
            }
            out_column = ref.GetColumnIndex();
            return true;
        }

        static TestCell Compute(const StoreProjected& in_item, const StoreRow& in_row)
        {
            switch (in_item.m_kind)
            {
                case StoreProjected::COLUMN:
                    return in_row[in_item.m_column];
                case StoreProjected::LITERAL:
                    return in_item.m_literal;
                default:
                {
                    // Each factor comes from the row when its number is 0 or more and from the
                    // stored literal otherwise. A NULL on either side makes the product NULL.
                    const TestCell left = (0 <= in_item.m_left) ? in_row[static_cast<size_t>(in_item.m_left)]
                                                                : in_item.m_literal;
                    const TestCell right = (0 <= in_item.m_right) ? in_row[static_cast<size_t>(in_item.m_right)]
                                                                  : in_item.m_rightLiteral;
                    return (left.m_isNull || right.m_isNull) ? NullCell() : IntCell(left.m_number * right.m_number);
                }
            }
        }

        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        TestRowTable* m_table;
        std::vector<StoreProjected> m_items;
    };

    // One result column of an aggregation: a grouping column, or a function
    // over a column (COUNT(*): none).
    struct StoreAggregate
    {
        // For a grouping column m_function is a filler that is not read. A negative m_column
        // stands for no argument, as in COUNT(*).
        bool m_isGrouping;
        SEAggrFunctionID m_function;
        vireo_int32 m_column;
        bool m_isDistinct;
    };

    class StoreAggregationHandler : public RURExtSimpleAggregationHandler
    {
    public:
        StoreAggregationHandler(TestHandlerSwitches& io_switches, TestRowTable& in_table) :
            m_switches(io_switches), m_prefix("aggregation(" + StoreTableName(in_table) + ")"), m_table(in_table)
        {
        }

        using RURExtSimpleAggregationHandler::SetAggregateColumn;
        using RURExtSimpleAggregationHandler::SetAggregateFn;
        using RURExtSimpleAggregationHandler::SetAggregateLiteral;

        // The base takes the node apart and reports grouping columns and functions through the
        // hooks below; m_items keeps them in the order they arrive, which is also the column order
        // of the result.
        SharedPtr<RURExtResultSet> Passdown(AEAggregate* in_node) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::AGGREGATION, m_prefix);
            return RURExtSimpleAggregationHandler::Passdown(in_node);
        }

        SharedPtr<RURExtResultSet> TakeResult() override;

        bool SetAggregateFn(SEAggrFunctionID in_function, AEValueExpr& in_argument, bool in_isDistinct,
                            const Support::SqlTypeMetadata& in_resultType) override
        {
            // The base may refuse an argument without calling a column or literal hook. The flag,
            // cleared here and set by those hooks, tells the two cases apart, so each offer gets
            // one line: from the hook when it ran, else from here.
            m_hookCalled = false;
            const bool taken =
                RURExtSimpleAggregationHandler::SetAggregateFn(in_function, in_argument, in_isDistinct, in_resultType);
            if (!m_hookCalled)
            {
                Record(std::string("SetAggregateFn(") + STORE_FUNCTIONS[in_function] + ", " + StoreKindOf(in_argument) +
                           ")",
                       taken);
            }
            return taken;
        }

        bool SetAggregateFn(SEAggrFunctionID in_function) override
        {
            // Stored with column -1, which makes Fold count the rows of the group, NULLs included.
            m_items.push_back(StoreAggregate{ false, in_function, -1, false });
            Record(std::string("SetAggregateFn(") + STORE_FUNCTIONS[in_function] + ")", true);
            return true;
        }

        bool SetAggregateColumn(SEAggrFunctionID in_function, vireo_uint16 in_column, bool in_isDistinct) override
        {
            m_hookCalled = true;
            const vireo_int16 type = m_table.GetColumnSpecs()[in_column].m_sqlType;
            // COUNT, MIN and MAX work for any type, since they need no more than the NULL flag and
            // a comparison. SUM adds the integer member of the cells and is limited to INTEGER
            // columns. The other functions, such as AVG, are refused.
            const bool taken = (SE_FUNCT_COUNT == in_function) || (SE_FUNCT_MIN == in_function) ||
                               (SE_FUNCT_MAX == in_function) || ((SE_FUNCT_SUM == in_function) && (SQL_INTEGER == type));
            if (taken)
            {
                m_items.push_back(StoreAggregate{ false, in_function, in_column, in_isDistinct });
            }
            Record(std::string("SetAggregateColumn(") + STORE_FUNCTIONS[in_function] + ", " +
                       m_table.GetColumnSpecs()[in_column].m_name + ", " + StoreAnswer(in_isDistinct) + ")",
                   taken);
            return taken;
        }

        bool SetAggregateLiteral(SEAggrFunctionID in_function, AELiteral* in_literal, bool) override
        {
            // Set although the literal is refused, because the hook writes its own line and
            // SetAggregateFn must not add a second one.
            m_hookCalled = true;
            Record(std::string("SetAggregateLiteral(") + STORE_FUNCTIONS[in_function] + ", " +
                       in_literal->GetLiteralValue().GetAsUTF8() + ")",
                   false);
            return false;
        }

        bool SetGroupingExpr(AEValueExpr* in_expr) override
        {
            // The same flag as for functions: a grouping expression that never reaches
            // SetGroupingColumn is recorded here by its node kind.
            m_hookCalled = false;
            const bool taken = RURExtSimpleAggregationHandler::SetGroupingExpr(in_expr);
            if (!m_hookCalled)
            {
                Record("SetGroupingExpr(" + StoreKindOf(*in_expr) + ")", taken);
            }
            return taken;
        }

        bool SetGroupingColumn(vireo_uint16 in_column) override
        {
            m_hookCalled = true;
            // Grouping columns share the list with the functions, so a result can have them in any
            // mixture and order.
            m_items.push_back(StoreAggregate{ true, SE_FUNCT_COUNT, in_column, false });
            Record("SetGroupingColumn(" + m_table.GetColumnSpecs()[in_column].m_name + ")", true);
            return true;
        }

    private:
        void Record(const std::string& in_what, bool in_taken)
        {
            m_switches.m_recorder.push_back(m_prefix + " " + in_what + " -> " + StoreAnswer(in_taken));
        }

        TestCell Fold(const StoreAggregate& in_item, const StoreRows& in_group) const;

        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        TestRowTable& m_table;
        std::vector<StoreAggregate> m_items;
        bool m_hookCalled = false;
    };

    // Computes one function over one group; the order of the steps carries the NULL rules. For 5,
    // NULL, 5 COUNT(*) is 3, COUNT is 2, COUNT DISTINCT is 1, SUM is 10 and SUM DISTINCT is 5.
    TestCell StoreAggregationHandler::Fold(const StoreAggregate& in_item, const StoreRows& in_group) const
    {
        if (in_item.m_column < 0)
        {
            return IntCell(static_cast<vireo_int32>(in_group.size()));
        }
        const size_t column = static_cast<size_t>(in_item.m_column);
        const TestColumnSpec& spec = m_table.GetColumnSpecs()[column];
        StoreRows values;
        for (const StoreRow& row : in_group)
        {
            if (!row[column].m_isNull)
            {
                // Each value becomes a row of one cell, so that StoreDistinctRows can serve for
                // DISTINCT with just the spec of this column.
                values.push_back(StoreRow{ row[column] });
            }
        }
        if (in_item.m_isDistinct)
        {
            values = StoreDistinctRows(values, { spec });
        }
        if (SE_FUNCT_COUNT == in_item.m_function)
        {
            return IntCell(static_cast<vireo_int32>(values.size()));
        }
        // Comes after COUNT, which answers 0 for a group without values, while SUM, MIN and MAX
        // answer NULL. It also guards the access to the first value below.
        if (values.empty())
        {
            return NullCell();
        }
        if (SE_FUNCT_SUM == in_item.m_function)
        {
            vireo_int32 sum = 0;
            for (const StoreRow& value : values)
            {
                sum += value[0].m_number;
            }
            return IntCell(sum);
        }
        // Starts from the first value and replaces it when a later one is strictly better, so
        // among equal values the earliest stays.
        TestCell result = values[0][0];
        for (const StoreRow& value : values)
        {
            const int order = CompareTestCells(value[0], result, spec.m_sqlType);
            if (((SE_FUNCT_MAX == in_item.m_function) && (order > 0)) ||
                ((SE_FUNCT_MIN == in_item.m_function) && (order < 0)))
            {
                result = value[0];
            }
        }
        return result;
    }

    // Works in three passes: the items give the result columns and the grouping columns, the rows
    // are then sorted into groups, and each group finally yields one row.
    SharedPtr<RURExtResultSet> StoreAggregationHandler::TakeResult()
    {
        std::vector<TestColumnSpec> specs;
        std::vector<TestColumnSpec> groupingSpecs;
        std::vector<size_t> groupingColumns;
        for (const StoreAggregate& item : m_items)
        {
            if (item.m_isGrouping)
            {
                groupingColumns.push_back(static_cast<size_t>(item.m_column));
                groupingSpecs.push_back(m_table.GetColumnSpecs()[groupingColumns.back()]);
                specs.push_back(groupingSpecs.back());
                continue;
            }
            // MIN and MAX return a value of the column and so keep its spec. COUNT and SUM get an
            // INTEGER column named after the function.
            const bool keepsType = (SE_FUNCT_MIN == item.m_function) || (SE_FUNCT_MAX == item.m_function);
            specs.push_back(keepsType ? m_table.GetColumnSpecs()[static_cast<size_t>(item.m_column)]
                                      : TypedColumn(STORE_FUNCTIONS[item.m_function], SQL_INTEGER));
        }
        // Groups in the order their first rows come; without grouping one
        // group, even over no rows.
        StoreRows keys;
        std::vector<StoreRows> groups;
        // Without grouping columns the one group is made in advance, so a table with no rows still
        // gives a row, with COUNT 0 and SUM NULL. With grouping columns an empty table gives no
        // rows.
        if (groupingColumns.empty())
        {
            groups.push_back(StoreRows());
            keys.push_back(StoreRow());
        }
        for (const StoreRow& row : StoreLiveRows(m_table))
        {
            StoreRow key;
            for (size_t column : groupingColumns)
            {
                key.push_back(row[column]);
            }
            // Searches the known keys from the start. Reaching the end means a new group, and keys
            // and groups grow together because they are matched by index.
            size_t group = 0;
            while ((group < keys.size()) && !StoreRowsEqual(keys[group], key, groupingSpecs))
            {
                ++group;
            }
            if (group == keys.size())
            {
                keys.push_back(key);
                groups.push_back(StoreRows());
            }
            groups[group].push_back(row);
        }
        StoreRows rows;
        for (size_t group = 0; group < groups.size(); ++group)
        {
            StoreRow row;
            // Counts the grouping items passed so far, since a key holds just those. For the items
            // a, COUNT(*), b the key is (a, b): a takes cell 0 and b takes cell 1.
            size_t grouping = 0;
            for (const StoreAggregate& item : m_items)
            {
                row.push_back(item.m_isGrouping ? keys[group][grouping++] : Fold(item, groups[group]));
            }
            rows.push_back(row);
        }
        return StoreResult(m_switches, m_prefix, "aggregation", specs, rows);
    }

    class StoreTopHandler : public RURExtAbstractTopHandler
    {
    public:
        // Gets the table twice: the shared pointer is what the base works with, and in_rows is the
        // same table in the form whose rows can be read.
        StoreTopHandler(TestHandlerSwitches& io_switches, const SharedPtr<RURExtResultSet>& in_table, TestRowTable& in_rows) :
            RURExtAbstractTopHandler(in_table),
            m_switches(io_switches),
            m_prefix("top(" + StoreTableName(in_rows) + ")"),
            m_rows(in_rows)
        {
        }

        SharedPtr<RURExtResultSet> Passdown(AETop* in_node) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::TOP, m_prefix);
            // A percentage is refused before the base sees the node, because the hooks below deal
            // in row counts.
            if (in_node->IsPercent())
            {
                m_switches.m_recorder.push_back(m_prefix + " PERCENT -> false");
                return SharedPtr<RURExtResultSet>();
            }
            return RURExtAbstractTopHandler::Passdown(in_node);
        }

        SharedPtr<RURExtResultSet> PassdownTopN(const SharedPtr<RURExtResultSet>& in_table, vireo_uint64 in_count) override
        {
            // A plain TOP is a skip of 0, so the recorder shows both forms as PassdownSkipMTopN.
            return PassdownSkipMTopN(in_table, 0, in_count);
        }

        SharedPtr<RURExtResultSet> PassdownSkipMTopN(const SharedPtr<RURExtResultSet>&, vireo_uint64 in_skip,
                                                     vireo_uint64 in_count) override
        {
            m_switches.m_recorder.push_back(m_prefix + " PassdownSkipMTopN(" + std::to_string(in_skip) + ", " +
                                       std::to_string(in_count) + ") -> true");
            const StoreRows all = StoreLiveRows(m_rows);
            StoreRows rows;
            for (size_t i = 0; i < all.size(); ++i)
            {
                // The first test keeps the unsigned difference from wrapping, and comparing the
                // difference avoids the sum of skip and count, which could overflow for a very
                // large count. Of five rows, skip 1 and count 2 keep the second and the third.
                if ((i >= in_skip) && (i - in_skip < in_count))
                {
                    rows.push_back(all[i]);
                }
            }
            return StoreResult(m_switches, m_prefix, "top", m_rows.GetColumnSpecs(), rows);
        }

    private:
        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        TestRowTable& m_rows;
    };

    class StoreSortHandler : public ISortHandler
    {
    public:
        StoreSortHandler(TestHandlerSwitches& io_switches, TestRowTable& in_table) :
            m_switches(io_switches), m_prefix("sort(" + StoreTableName(in_table) + ")"), m_table(in_table)
        {
        }

        // Answers how many leading keys it can apply; the first key whose column lies outside the
        // table ends the count. For keys on columns 1, 7 and 0 of a three-column table the answer
        // is 1. The sort itself waits for TakeResult.
        vireo_uint16 Passdown(AESort* in_node, vireo_int32&) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::SORT, m_prefix);
            m_keys = in_node->GetSortSpecs();
            vireo_uint16 applied = 0;
            while ((applied < m_keys.size()) && (m_keys[applied].m_colNumber < m_table.GetColumnSpecs().size()))
            {
                ++applied;
            }
            m_switches.m_recorder.push_back(m_prefix + " Passdown(" + std::to_string(m_keys.size()) + " keys) -> " +
                                       std::to_string(applied));
            return applied;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            StoreRows rows = StoreLiveRows(m_table);
            const std::vector<TestColumnSpec>& specs = m_table.GetColumnSpecs();
            // The first key that differs decides, and a descending key turns its order round. Rows
            // equal in all keys must compare as false, as the algorithm requires of its predicate;
            // being stable, the sort then leaves them in table order.
            std::stable_sort(rows.begin(), rows.end(), [&](const StoreRow& in_left, const StoreRow& in_right) {
                for (const SESortSpec& key : m_keys)
                {
                    const int order =
                        CompareTestCells(in_left[key.m_colNumber], in_right[key.m_colNumber], specs[key.m_colNumber].m_sqlType);
                    if (0 != order)
                    {
                        return key.m_isAscending ? (order < 0) : (order > 0);
                    }
                }
                return false;
            });
            return StoreResult(m_switches, m_prefix, "sort", specs, rows);
        }

    private:
        TestHandlerSwitches& m_switches;
        std::string m_prefix;
        TestRowTable& m_table;
        std::vector<SESortSpec> m_keys;
    };

    // The operand table of a node as rows; null for a table without rows.
    TestRowTable* StoreOperandRows(AERelationalExpr* in_operand)
    {
        // The node type is tested before GetAsTable. An operand that is still an operation of its
        // own, not yet a table, gives null, and the caller declines.
        return (AE_NT_RX_TABLE == in_operand->GetNodeType()) ? StoreRowsOf(in_operand->GetAsTable()->GetTable())
                                                             : nullptr;
    }

    class StoreDistinctHandler : public IDistinctHandler
    {
    public:
        explicit StoreDistinctHandler(TestHandlerSwitches& io_switches) : m_switches(io_switches)
        {
        }

        // The factory makes this handler without a table, so the operand is examined here. Null
        // tells the engine that the operation was not taken.
        SharedPtr<RURExtResultSet> Passdown(AEDistinct* in_node) override
        {
            TestRowTable* table = StoreOperandRows(in_node->GetOperand());
            if (nullptr == table)
            {
                return SharedPtr<RURExtResultSet>();
            }
            const std::string prefix = "distinct(" + StoreTableName(*table) + ")";
            // Comes after the operand check, so a scripted failure stays pending when the operand
            // has no readable rows.
            StoreFailOnce(m_switches, TestHandlerKind::DISTINCT, prefix);
            return StoreResult(m_switches, prefix, "distinct", table->GetColumnSpecs(),
                               StoreDistinctRows(StoreLiveRows(*table), table->GetColumnSpecs()));
        }

    private:
        TestHandlerSwitches& m_switches;
    };

    // UNION, EXCEPT and INTERSECT, with or without ALL: the rows kept from
    // each input, by whether the other holds them.
    template <typename HandlerT, typename NodeT>
    class StoreSetOperationHandler : public HandlerT
    {
    public:
        StoreSetOperationHandler(TestHandlerSwitches& io_switches, TestHandlerKind in_kind) :
            m_switches(io_switches), m_kind(in_kind)
        {
        }

        // For 1, 1, 2 on the left and 1, 3 on the right: UNION ALL gives 1, 1, 2, 1, 3 and UNION
        // gives 1, 2, 3; EXCEPT ALL gives 1, 2 and EXCEPT gives 2; INTERSECT and INTERSECT ALL
        // both give 1.
        SharedPtr<RURExtResultSet> Passdown(NodeT* in_node) override
        {
            TestRowTable* left = StoreOperandRows(in_node->GetLeftOperand());
            TestRowTable* right = StoreOperandRows(in_node->GetRightOperand());
            // The rows are compared cell by cell under the specs of the left input, which also
            // name the result columns. Both inputs must therefore agree in the number and SQL
            // types of their columns.
            if ((nullptr == left) || (nullptr == right) || !SameTypes(*left, *right))
            {
                return SharedPtr<RURExtResultSet>();
            }
            const std::string name = TestHandlerKindName(m_kind);
            const std::string prefix = name + "(" + StoreTableName(*left) + ", " + StoreTableName(*right) + ")";
            StoreFailOnce(m_switches, m_kind, prefix);
            const std::vector<TestColumnSpec>& specs = left->GetColumnSpecs();
            const StoreRows leftRows = StoreLiveRows(*left);
            // Not const like the left rows, because the ALL forms use up the right rows as they
            // are matched.
            StoreRows rightRows = StoreLiveRows(*right);
            StoreRows rows;
            if (TestHandlerKind::UNION == m_kind)
            {
                rows = leftRows;
                rows.insert(rows.end(), rightRows.begin(), rightRows.end());
            }
            else
            {
                for (const StoreRow& row : leftRows)
                {
                    const auto match = std::find_if(rightRows.begin(), rightRows.end(), [&](const StoreRow& in_other) {
                        return StoreRowsEqual(row, in_other, specs);
                    });
                    const bool found = (rightRows.end() != match);
                    // One test serves both operations: INTERSECT keeps a row that has a match,
                    // EXCEPT one that has none.
                    if (found == (TestHandlerKind::INTERSECT == m_kind))
                    {
                        rows.push_back(row);
                    }
                    if (found && in_node->IsAllOptPresent())
                    {
                        // ALL pairs each row of the right input with one row of the left.
                        rightRows.erase(match);
                    }
                }
            }
            // Without ALL, duplicates are removed at the end and in one place for all three
            // operations.
            return StoreResult(m_switches, prefix, name, specs, in_node->IsAllOptPresent() ? rows : StoreDistinctRows(rows, specs));
        }

    private:
        static bool SameTypes(TestRowTable& in_left, TestRowTable& in_right)
        {
            const std::vector<TestColumnSpec>& left = in_left.GetColumnSpecs();
            const std::vector<TestColumnSpec>& right = in_right.GetColumnSpecs();
            // The sizes are compared first, because std::equal reads as many right elements as the
            // left list has.
            return (left.size() == right.size()) &&
                   std::equal(left.begin(), left.end(), right.begin(),
                              [](const TestColumnSpec& in_a, const TestColumnSpec& in_b) {
                                  return in_a.m_sqlType == in_b.m_sqlType;
                              });
        }

        TestHandlerSwitches& m_switches;
        TestHandlerKind m_kind;
    };

    class StoreNativeQueryHandler : public INativeQueryHandler
    {
    public:
        explicit StoreNativeQueryHandler(TestHandlerSwitches& io_switches) : m_switches(io_switches)
        {
        }

        SharedPtr<RURExtResultSet> Passdown(AENativeRelationalExpr*) override
        {
            StoreFailOnce(m_switches, TestHandlerKind::NATIVE_QUERY, "native()");
            m_switches.m_recorder.push_back(std::string("native() offer -> ") + StoreAnswer(!m_switches.m_nativeResult.IsNull()));
            // Hands out a clone, so that the prepared table stays with the switches for further
            // offers. With no table prepared, the query is refused. Nothing of the node is looked
            // at.
            return m_switches.m_nativeResult.IsNull() ? SharedPtr<RURExtResultSet>() : m_switches.m_nativeResult->Clone();
        }

    private:
        TestHandlerSwitches& m_switches;
    };
}

    // Built once on the first call and returned by reference. Pivot and unpivot are not in the
    // list; they are steered by a TestHandlerMode of their own.
    const std::vector<TestHandlerKind>& AllTestHandlerKinds()
    {
        static const std::vector<TestHandlerKind> kinds = {
            TestHandlerKind::AGGREGATION, TestHandlerKind::FILTER,   TestHandlerKind::JOIN,
            TestHandlerKind::PROJECTION,  TestHandlerKind::TOP,      TestHandlerKind::SORT,
            TestHandlerKind::DISTINCT,    TestHandlerKind::UNION,    TestHandlerKind::EXCEPT,
            TestHandlerKind::INTERSECT,   TestHandlerKind::NATIVE_QUERY
        };
        return kinds;
    }

    // Indexed by the value of the enumerator, so the names must stay in the order of
    // TestHandlerKind. The set operations use them as the prefix of their recorder lines and as
    // the name of their result table.
    const char* TestHandlerKindName(TestHandlerKind in_kind)
    {
        static const char* const NAMES[] = { "aggregation", "filter", "join",   "projection", "top",   "sort",
                                             "distinct",    "union",  "except", "intersect",  "native" };
        return NAMES[static_cast<int>(in_kind)];
    }

    // Keeps a reference, so switches changed by a test take effect on the next request without a
    // new factory.
    TestOperationHandlerFactory::TestOperationHandlerFactory(TestHandlerSwitches& io_switches) :
        m_switches(io_switches)
    {
    }

    TestOperationHandlerFactory::~TestOperationHandlerFactory()
    {
    }

    // Records the request even when the kind is switched off, so a test can tell "asked and
    // declined" from "not asked". The methods below call it as the first operand of their
    // conditions; behind the table check, a table of another class would leave no line.
    bool TestOperationHandlerFactory::IsTaking(TestHandlerKind in_kind, const char* in_request)
    {
        m_switches.m_recorder.push_back(in_request);
        return 0 != m_switches.m_taking.count(in_kind);
    }

    // Noted for the test and still passed on, so the base keeps its own handling of the count.
    void TestOperationHandlerFactory::SetParameterSetCount(vireo_uint32 in_count)
    {
        m_switches.m_parameterSetCounts.push_back(in_count);
        RURExtOperationHandlerFactory::SetParameterSetCount(in_count);
    }

    // An empty pointer means that the store does not take part. The handler refers to the rows
    // without holding a share of in_table, so the table must stay alive as long as the handler
    // does.
    AutoPtr<IAggregationHandler> TestOperationHandlerFactory::CreateAggregationHandler(
        const SharedPtr<RURExtResultSet>& in_table)
    {
        TestRowTable* rows = StoreRowsOf(in_table);
        if (!IsTaking(TestHandlerKind::AGGREGATION, "create aggregation") || (nullptr == rows))
        {
            return AutoPtr<IAggregationHandler>();
        }
        return AutoPtr<IAggregationHandler>(new StoreAggregationHandler(m_switches, *rows));
    }

    AutoPtr<IBooleanExprHandler> TestOperationHandlerFactory::CreateFilterHandler(const SharedPtr<RURExtResultSet>& in_table)
    {
        TestRowTable* rows = StoreRowsOf(in_table);
        if (!IsTaking(TestHandlerKind::FILTER, "create filter") || (nullptr == rows))
        {
            return AutoPtr<IBooleanExprHandler>();
        }
        return AutoPtr<IBooleanExprHandler>(new StoreFilterHandler(m_switches, *rows));
    }

    // Both inputs must be readable as rows; one table of another class is enough to decline the
    // join.
    AutoPtr<IJoinHandler> TestOperationHandlerFactory::CreateJoinHandler(const SharedPtr<RURExtResultSet>& in_left,
                                                                         const SharedPtr<RURExtResultSet>& in_right,
                                                                         AEJoinType in_joinType)
    {
        TestRowTable* left = StoreRowsOf(in_left);
        TestRowTable* right = StoreRowsOf(in_right);
        if (!IsTaking(TestHandlerKind::JOIN, "create join") || (nullptr == left) || (nullptr == right))
        {
            return AutoPtr<IJoinHandler>();
        }
        return AutoPtr<IJoinHandler>(new StoreJoinHandler(m_switches, *left, *right, in_joinType));
    }

    // No table is known yet at this point, so the handler checks its operands when the node is
    // passed down.
    AutoPtr<IUnionHandler> TestOperationHandlerFactory::CreateUnionHandler()
    {
        return AutoPtr<IUnionHandler>(IsTaking(TestHandlerKind::UNION, "create union")
                                          ? new StoreSetOperationHandler<IUnionHandler, AEUnion>(m_switches,
                                                                                                 TestHandlerKind::UNION)
                                          : nullptr);
    }

    // Has three settings: ABSENT gives no handler, TAKING one that accepts, and any other mode one
    // that is present but told not to take. This lets a test tell a missing handler from a
    // refusing one.
    AutoPtr<IUnpivotHandler> TestOperationHandlerFactory::CreateUnpivotHandler(
        const SharedPtr<RURExtResultSet>& in_table)
    {
        m_switches.m_recorder.push_back("create unpivot");
        if (TestHandlerMode::ABSENT == m_switches.m_unpivot)
        {
            return AutoPtr<IUnpivotHandler>();
        }
        return AutoPtr<IUnpivotHandler>(new TestUnpivotHandler(
            in_table, TestHandlerMode::TAKING == m_switches.m_unpivot, m_switches.m_recorder));
    }

    AutoPtr<IExceptHandler> TestOperationHandlerFactory::CreateExceptHandler()
    {
        return AutoPtr<IExceptHandler>(IsTaking(TestHandlerKind::EXCEPT, "create except")
                                           ? new StoreSetOperationHandler<IExceptHandler, AEExcept>(m_switches,
                                                                                                    TestHandlerKind::EXCEPT)
                                           : nullptr);
    }

    AutoPtr<IIntersectHandler> TestOperationHandlerFactory::CreateIntersectHandler()
    {
        return AutoPtr<IIntersectHandler>(
            IsTaking(TestHandlerKind::INTERSECT, "create intersect")
                ? new StoreSetOperationHandler<IIntersectHandler, AEIntersect>(m_switches, TestHandlerKind::INTERSECT)
                : nullptr);
    }

    // The form for a projection over a table; the overload without arguments serves a projection
    // that has none.
    AutoPtr<IProjectionHandler> TestOperationHandlerFactory::CreateProjectionHandler(
        const SharedPtr<RURExtResultSet>& in_table)
    {
        TestRowTable* rows = StoreRowsOf(in_table);
        if (!IsTaking(TestHandlerKind::PROJECTION, "create projection") || (nullptr == rows))
        {
            return AutoPtr<IProjectionHandler>();
        }
        return AutoPtr<IProjectionHandler>(new StoreProjectionHandler(m_switches, rows));
    }

    // The null table makes the handler compute a single row, as for a SELECT of literals without a
    // FROM clause.
    AutoPtr<IProjectionHandler> TestOperationHandlerFactory::CreateProjectionHandler()
    {
        return AutoPtr<IProjectionHandler>(IsTaking(TestHandlerKind::PROJECTION, "create projection")
                                               ? new StoreProjectionHandler(m_switches, nullptr)
                                               : nullptr);
    }

    // Uses the same three settings as unpivot, with a switch of its own. The table goes on as it
    // came, without the check for readable rows.
    AutoPtr<IPivotHandler> TestOperationHandlerFactory::CreatePivotHandler(const SharedPtr<RURExtResultSet>& in_table)
    {
        m_switches.m_recorder.push_back("create pivot");
        if (TestHandlerMode::ABSENT == m_switches.m_pivot)
        {
            return AutoPtr<IPivotHandler>();
        }
        return AutoPtr<IPivotHandler>(
            new TestPivotHandler(in_table, TestHandlerMode::TAKING == m_switches.m_pivot, m_switches.m_recorder));
    }

    AutoPtr<IDistinctHandler> TestOperationHandlerFactory::CreateDistinctHandler()
    {
        return AutoPtr<IDistinctHandler>(IsTaking(TestHandlerKind::DISTINCT, "create distinct")
                                             ? new StoreDistinctHandler(m_switches)
                                             : nullptr);
    }

    // The switch decides whether a handler exists; whether it answers a table depends on
    // m_nativeResult at the time of the offer.
    AutoPtr<INativeQueryHandler> TestOperationHandlerFactory::CreateNativeQueryHandler()
    {
        return AutoPtr<INativeQueryHandler>(IsTaking(TestHandlerKind::NATIVE_QUERY, "create native query")
                                                ? new StoreNativeQueryHandler(m_switches)
                                                : nullptr);
    }

    // The table is handed on in both forms, since the base class of the handler is built on the
    // shared pointer.
    AutoPtr<ITopHandler> TestOperationHandlerFactory::CreateTopHandler(const SharedPtr<RURExtResultSet>& in_table)
    {
        TestRowTable* rows = StoreRowsOf(in_table);
        if (!IsTaking(TestHandlerKind::TOP, "create top") || (nullptr == rows))
        {
            return AutoPtr<ITopHandler>();
        }
        return AutoPtr<ITopHandler>(new StoreTopHandler(m_switches, in_table, *rows));
    }

    AutoPtr<ISortHandler> TestOperationHandlerFactory::CreateSortHandler(const SharedPtr<RURExtResultSet>& in_table)
    {
        TestRowTable* rows = StoreRowsOf(in_table);
        if (!IsTaking(TestHandlerKind::SORT, "create sort") || (nullptr == rows))
        {
            return AutoPtr<ISortHandler>();
        }
        return AutoPtr<ISortHandler>(new StoreSortHandler(m_switches, *rows));
    }
}
}
