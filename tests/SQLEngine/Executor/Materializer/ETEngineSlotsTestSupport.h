/*
 * Takes SQL text to result rows that a test can compare as strings, with arithmetic and UNPIVOT
 * nodes built by the engine's own materializers and the rest left to the harness. Constructing an
 * EngineSlotsStatementT builds and optimizes the statement, lets an optional hook see the tree,
 * and then materializes it. Rows() runs the materialized query through an ETResultSet and formats
 * each cell with TypedCellText. FindEngineSlotNode searches an AE tree, such as the one the hook
 * or GetAeStatement() gives out, for a node to inspect. The executor's context ties the parts
 * together: the materializer is created on it and the warning listener is set on it before
 * anything is materialized.
 */
#ifndef VIREO_TESTS_ETENGINESLOTSTESTSUPPORT_H
#define VIREO_TESTS_ETENGINESLOTSTESTSUPPORT_H

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETArithmeticExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETUnpivotMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/ILogger.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZExactNumericType.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace EngineTestHelpers
{
    // The harness's materializer (building mode) with the engine's own
    // arithmetic and UNPIVOT behind those slots: the operands come from the
    // harness, the nodes under test from the engine.
    class EngineSlotsMaterializer : public Vireo::TestSqlEngine::TestETMaterializer
    {
    public:
        explicit EngineSlotsMaterializer(Vireo::SQLEngine::RURExtExecutorContext* in_context) :
            TestETMaterializer(in_context)
        {
            m_unpivotThroughSlot = true;
        }

        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> MaterializeAdd(Vireo::SQLEngine::AEAdd* in_node) override
        {
            // The engine's materializer gets this object, not a fresh one, so operands it hands
            // back are built with these same overrides: in a + b * c the product can reach
            // MaterializeMultiply. The temporary lives only until the return expression is done.
            return Vireo::SQLEngine::ETArithmeticExprMaterializer(this).Materialize(in_node,
                                                                                   Vireo::SQLEngine::SE_ARITH_ADDITION);
        }

        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> MaterializeSubtract(
            Vireo::SQLEngine::AESubtract* in_node) override
        {
            return Vireo::SQLEngine::ETArithmeticExprMaterializer(this).Materialize(
                in_node, Vireo::SQLEngine::SE_ARITH_SUBTRACTION);
        }

        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> MaterializeMultiply(
            Vireo::SQLEngine::AEMultiply* in_node) override
        {
            return Vireo::SQLEngine::ETArithmeticExprMaterializer(this).Materialize(
                in_node, Vireo::SQLEngine::SE_ARITH_MULTIPLICATION);
        }

        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> MaterializeDivide(
            Vireo::SQLEngine::AEDivide* in_node) override
        {
            return Vireo::SQLEngine::ETArithmeticExprMaterializer(this).Materialize(in_node,
                                                                                   Vireo::SQLEngine::SE_ARITH_DIVISION);
        }

        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> MaterializeNegate(
            Vireo::SQLEngine::AENegate* in_node) override
        {
            // Negation has a single operand, so this is the overload that takes no SE_ARITH
            // constant.
            return Vireo::SQLEngine::ETArithmeticExprMaterializer(this).Materialize(in_node);
        }

        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETRelationalExpr> MaterializeUnpivot(
            Vireo::SQLEngine::AEUnpivot* in_node) override
        {
            // Unlike the value nodes above, which are shared, the relational node is returned in
            // an AutoPtr, so the caller becomes its one owner.
            return Vireo::SQLEngine::ETUnpivotMaterializer(*this).Materialize(in_node);
        }
    };

    // The first node of the tree (depth first, the node itself first) of
    // one of the types; null when there is none.
    inline Vireo::SQLEngine::AENode* FindEngineSlotNode(Vireo::SQLEngine::AENode* in_node,
                                                       const std::vector<Vireo::SQLEngine::AENodeType>& in_types)
    {
        // This also covers null children, since the recursion below passes GetChild(i) on
        // untested.
        if (nullptr == in_node)
        {
            return nullptr;
        }
        // The order of in_types does not matter: the position in the tree decides which node is
        // found, and an empty list finds nothing.
        for (Vireo::SQLEngine::AENodeType type : in_types)
        {
            if (type == in_node->GetNodeType())
            {
                return in_node;
            }
        }
        // Children are searched only after the node itself has failed to match, so an outer node
        // wins over those inside it: for (a + b) * c, a search for both additions and
        // multiplications returns the multiplication.
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            if (Vireo::SQLEngine::AENode* found = FindEngineSlotNode(in_node->GetChild(i), in_types))
            {
                // The pointer leads into the searched tree and passes no ownership, so it is good
                // only while that tree lives.
                return found;
            }
        }
        return nullptr;
    }

    // The current row's cell read whole in its column's type: an exact
    // number as its text, a DOUBLE as "%g" writes it, INTEGER, SMALLINT and
    // BIGINT in decimal, characters as their bytes, NULL as "-".
    inline std::string TypedCellText(Vireo::RUR::IResult& io_result, vireo_uint16 in_column,
                                     const Vireo::Support::SqlTypeMetadata& in_type,
                                     Vireo::Support::SqlDataFactory& in_factory)
    {
        Vireo::Support::AutoPtr<Vireo::Support::SqlData> cell = in_factory.CreateNewSqlData(in_type);
        // Offset 0 with a size of -1 asks for the whole value rather than a piece of it.
        io_result.RetrieveData(in_column, cell.Get(), 0, -1);
        // NULL has to be ruled out before the buffer is read, as the casts below take it to hold a
        // value.
        if (cell->IsNull())
        {
            return "-";
        }
        switch (in_type.GetSqlType())
        {
            case SQL_DOUBLE:
            {
                char text[32];
                // "%g" keeps six significant digits, so 1.0 / 3 gives 0.333333 and 2.5 gives 2.5.
                // Doubles that differ only beyond that compare equal as text.
                std::snprintf(text, sizeof(text), "%g", *static_cast<const double*>(cell->GetBuffer()));
                return text;
            }
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()));
            case SQL_SMALLINT:
                return std::to_string(*static_cast<const vireo_int16*>(cell->GetBuffer()));
            case SQL_BIGINT:
                return std::to_string(*static_cast<const vireo_int64*>(cell->GetBuffer()));
            default:
                break;
        }
        // DOUBLE and the three integer types have already returned, so their plain C buffers never
        // reach this cast.
        if (in_type.IsExactNumericType())
        {
            return static_cast<const Vireo::Support::ZUZExactNumericType*>(cell->GetBuffer())->ToString(true);
        }
        // The length comes from the cell, so no terminator is needed and embedded zero bytes are
        // kept. Every type not handled above ends here as raw bytes.
        return std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
    }

    // A statement built from SQL text, optimized and materialized by
    // EngineSlotsMaterializer (or the materializer given) over the harness
    // engine; the parts live as long as this object.
    template <typename Materializer = EngineSlotsMaterializer>
    class EngineSlotsStatementT
    {
    public:
        // in_beforeMaterializing, when given, sees the optimized statement
        // first; in_log, when given, is the executor's log.
        EngineSlotsStatementT(
            Vireo::TestSqlEngine::TestSqlDataEngine& io_engine, const std::string& in_sql,
            const std::function<void(Vireo::SQLEngine::AEStatement&)>& in_beforeMaterializing = nullptr,
            Vireo::Support::ILogger* in_log = nullptr) :
            m_engine(io_engine),
            m_executor(Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
                       Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()),
                       in_log),
            m_build(Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql)),
            m_materializer(m_executor.GetContext())
        {
            // Conversions are made with the listener of the execution.
            m_executor.GetContext()->SetWarningListener(&m_listener);
            // An empty function tests false, so the default nullptr skips the call. The hook has
            // to run before Materialize for its changes to the tree to show in the result.
            if (in_beforeMaterializing)
            {
                in_beforeMaterializing(*m_build.GetStatement());
            }
            // Materializing in the constructor means that an error thrown here leaves no object: a
            // test that expects one must wrap the construction, not Rows().
            m_statement = m_materializer.Materialize(m_build.GetStatement());
        }

        // The statement stays owned by m_build, so the pointer must not be used after this object
        // is gone.
        Vireo::SQLEngine::AEStatement* GetAeStatement()
        {
            return m_build.GetStatement();
        }

        // Every row, its cells joined by "|": an exact number as its text, a
        // DOUBLE as "%g" writes it, INTEGER, SMALLINT and BIGINT in decimal,
        // characters as their bytes, NULL as "-".
        std::vector<std::string> Rows()
        {
            // The statement must be a query: neither GetAsQuery() result is tested before use.
            Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery> query(m_statement->GetAsQuery());
            Vireo::SQLEngine::ETResultSet result(m_build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result.GetSelectColumns();
            std::vector<std::string> rows;
            // The cursor starts before the first row, so the first Move lands on it, and an empty
            // result gives an empty vector.
            while (result.Move(Vireo::RUR::RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                {
                    // Columns count from 0 and the separator goes before all but the first: 1,
                    // NULL and 'ab' give "1|-|ab". A character cell holding "-" looks the same as
                    // NULL.
                    row += ((0 == i) ? "" : "|") + CellText(result, i, *columns->GetColumn(i)->GetMetadata());
                }
                rows.push_back(row);
            }
            result.CloseCursor();
            return rows;
        }

    private:
        std::string CellText(Vireo::SQLEngine::ETResultSet& io_result, vireo_uint16 in_column,
                             const Vireo::Support::SqlTypeMetadata& in_type)
        {
            return TypedCellText(io_result, in_column, in_type, *m_engine.GetConnection().GetSqlDataFactory());
        }

        // Held by reference, so the engine must outlive this object.
        Vireo::TestSqlEngine::TestSqlDataEngine& m_engine;
        // Members are built in this order and destroyed in reverse. The listener comes before the
        // executor whose context points to it, and the executor before the materializer that is
        // constructed from that context, so neither is left pointing at a destroyed member.
        TypedDataTestFakes::RecordingWarningListener m_listener;
        Vireo::SQLEngine::RURExtQueryExecutor m_executor;
        Vireo::TestSqlEngine::TestStatementBuild m_build;
        Materializer m_materializer;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> m_statement;
    };

    using EngineSlotsStatement = EngineSlotsStatementT<>;
}

#endif
