#include "support/TestSqlDataEngine/TestETMaterializerValues.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <sql.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The scope of a correlated subquery, held ahead of the node that
        // borrows it, so that it outlives the node.
        struct ValuesSubQueryScope
        {
            ValuesSubQueryScope() : m_scope(new MemScopeManager({}, AutoVector<MemScopeManager>()))
            {
            }

            AutoPtr<MemScopeManager> m_scope;
        };

        class ValuesScopedSubQuery : private ValuesSubQueryScope, public ETValueSubQuery
        {
        public:
            ValuesScopedSubQuery(AutoPtr<ETRelationalExpr> in_operand, const SqlTypeMetadata& in_metadata) :
                ETValueSubQuery(std::move(in_operand), in_metadata, true, m_scope.Get())
            {
            }
        };

        // Two INTEGER columns compared on their current rows.
        class ValuesColumnPair
        {
        public:
            ValuesColumnPair(SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_right,
                                 SEComparisonType in_op) :
                m_left(std::move(in_left)),
                m_right(std::move(in_right)),
                m_leftValue(SQL_INTEGER, false),
                m_rightValue(SQL_INTEGER, false),
                m_op(in_op)
            {
            }

            ETBoolean Evaluate()
            {
                const bool leftNull = Read(*m_left, m_leftValue);
                const bool rightNull = Read(*m_right, m_rightValue);
                if (leftNull || rightNull)
                {
                    return ET_UNKNOWN;
                }
                const TestCell left = IntCell(*static_cast<const vireo_int32*>(m_leftValue.GetSqlData()->GetBuffer()));
                const TestCell right =
                    IntCell(*static_cast<const vireo_int32*>(m_rightValue.GetSqlData()->GetBuffer()));
                return TestOrderSatisfies(CompareTestCells(left, right, SQL_INTEGER), m_op) ? ET_TRUE : ET_FALSE;
            }

        private:
            // Whether the value is NULL.
            static bool Read(ETValueExpr& io_value, DataRequest& io_request)
            {
                io_request.GetSqlData()->SetNull(false);
                io_request.SetMaxSize(-1);
                io_value.RetrieveData(io_request);
                return io_request.GetSqlData()->IsNull();
            }

            SharedPtr<ETValueExpr> m_left;
            SharedPtr<ETValueExpr> m_right;
            DataRequest m_leftValue;
            DataRequest m_rightValue;
            SEComparisonType m_op;
        };

        bool ValuesIsIntegerColumn(AEValueList& in_list)
        {
            return (1 == in_list.GetChildCount()) && (AE_NT_VX_COLUMN == in_list.GetValueExpr(0)->GetNodeType()) &&
                   (SQL_INTEGER == in_list.GetValueExpr(0)->GetMetadata()->GetSqlType());
        }

        // A projection over a filter that compares two INTEGER columns, one
        // of them the enclosing query's; null for any other relation.
        AutoPtr<ETRelationalExpr> ValuesCorrelatedProjection(
            ETMaterializer& in_materializer, AERelationalExpr& in_relation,
            const TestETMaterializerValues::RelationStep& in_relationStep)
        {
            if (AE_NT_RX_PROJECT != in_relation.GetNodeType())
            {
                return AutoPtr<ETRelationalExpr>();
            }
            AEProject& project = *in_relation.GetAsProject();
            AERelationalExpr& filtered = *project.GetOperand();
            if ((AE_NT_RX_SELECT != filtered.GetNodeType()) ||
                (AE_NT_BX_COMPARISON != filtered.GetAsSelect()->GetSelectCond()->GetNodeType()))
            {
                return AutoPtr<ETRelationalExpr>();
            }
            AESelect& select = *filtered.GetAsSelect();
            AEComparison& comparison = *select.GetSelectCond()->GetAsComparison();
            if (!ValuesIsIntegerColumn(*comparison.GetLeftOperand()) || !ValuesIsIntegerColumn(*comparison.GetRightOperand()))
            {
                return AutoPtr<ETRelationalExpr>();
            }
            // The input first: its columns read the relation it registers.
            AutoPtr<ETRelationalExpr> input = in_relationStep(*select.GetOperand());
            std::shared_ptr<ValuesColumnPair> test(new ValuesColumnPair(
                in_materializer.MaterializeValueExpr(comparison.GetLeftOperand()->GetValueExpr(0)),
                in_materializer.MaterializeValueExpr(comparison.GetRightOperand()->GetValueExpr(0)),
                comparison.GetComparisonOp()));
            AutoPtr<ETRelationalExpr> selected(new ETSelect(
                std::move(input), AutoPtr<ETBooleanExpr>(new TestETBoolean([test] { return test->Evaluate(); }))));
            AEValueList& items = *project.GetProjectionList();
            AutoPtr<ETValueList> list(new ETValueList());
            for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
            {
                list->AddNode(in_materializer.MaterializeValueExpr(items.GetValueExpr(i)));
            }
            return AutoPtr<ETRelationalExpr>(new ETProject(std::move(selected), std::move(list), items));
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerValues::MaterializeValueSubQuery(ETMaterializer& in_materializer,
                                                                              AEValueExpr& in_value,
                                                                              const RelationStep& in_relationStep)
    {
        AEValueSubQuery& subquery = static_cast<AEValueSubQuery&>(in_value);
        AERelationalExpr& relation = *subquery.GetOperand();
        AutoPtr<ETRelationalExpr> op;
        if (subquery.IsCorrelated())
        {
            op = ValuesCorrelatedProjection(in_materializer, relation, in_relationStep);
        }
        if (op.IsNull())
        {
            op = in_relationStep(relation);
        }
        if (1 != op->GetColumnCount())
        {
            throw std::logic_error("the test materializer's scalar subqueries have one column");
        }
        // The operator owns its column, and the node owns the operator.
        const SqlTypeMetadata& metadata = *op->GetColumn(0)->GetMetadata();
        if (subquery.IsCorrelated())
        {
            return SharedPtr<ETValueExpr>(new ValuesScopedSubQuery(std::move(op), metadata));
        }
        return SharedPtr<ETValueExpr>(new ETValueSubQuery(std::move(op), metadata, false, nullptr));
    }
}
}
