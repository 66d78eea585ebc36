#include "support/TestSqlDataEngine/TestETMaterializerConditionedJoins.h"

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <utility>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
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
    int s_nbJoinScopes = 0;
    vireo_uint64 s_nbJoinBytes = 0;
    int s_cbJoinScopes = 0;

    // The INTEGER column's number among the join's columns, or -1 when it
    // is not a column of one of the two tables.
    vireo_int32 JoinColumnOf(AEValueList& in_operand, AEBinaryRelationalExpr& in_join)
    {
        if ((1 != in_operand.GetChildCount()) || (AE_NT_VX_COLUMN != in_operand.GetValueExpr(0)->GetNodeType()))
        {
            return -1;
        }
        AEColumn& column = *in_operand.GetValueExpr(0)->GetAsColumn();
        if (SQL_INTEGER != column.GetMetadata()->GetSqlType())
        {
            return -1;
        }
        const vireo_int32 number = column.GetColumnInfo().GetColumnNumberInNamedRelationalExpr();
        AENode* table = column.GetNamedRelationalExpr();
        if (table == in_join.GetLeftOperand())
        {
            return number;
        }
        if (table == in_join.GetRightOperand())
        {
            return number + in_join.GetLeftOperand()->GetColumnCount();
        }
        return -1;
    }

    // Two INTEGER columns of the join compared on its current row; NULL is
    // UNKNOWN.
    class JoinColumnsComparison
    {
    public:
        JoinColumnsComparison(ETRelationalExpr& in_join, vireo_uint16 in_left, vireo_uint16 in_right,
                              SEComparisonType in_op) :
            m_join(in_join), m_left(in_left), m_right(in_right), m_leftRequest(SQL_INTEGER, false),
            m_rightRequest(SQL_INTEGER, false), m_op(in_op)
        {
        }

        ETBoolean Evaluate()
        {
            vireo_int32 left = 0;
            vireo_int32 right = 0;
            if (!Read(m_left, m_leftRequest, left) || !Read(m_right, m_rightRequest, right))
            {
                return ET_UNKNOWN;
            }
            return TestOrderSatisfies((left < right) ? -1 : ((left == right) ? 0 : 1), m_op) ? ET_TRUE : ET_FALSE;
        }

    private:
        bool Read(vireo_uint16 in_column, DataRequest& io_request, vireo_int32& out_value)
        {
            io_request.SetOffset(0);
            io_request.SetMaxSize(-1);
            io_request.GetSqlData()->SetNull(false);
            m_join.RetrieveData(in_column, io_request);
            if (io_request.GetSqlData()->IsNull())
            {
                return false;
            }
            std::memcpy(&out_value, io_request.GetSqlData()->GetBuffer(), sizeof(out_value));
            return true;
        }

        ETRelationalExpr& m_join;
        vireo_uint16 m_left;
        vireo_uint16 m_right;
        DataRequest m_leftRequest;
        DataRequest m_rightRequest;
        SEComparisonType m_op;
    };
}

    TestETMaterializerConditionedJoins::Scope::Scope(vireo_uint64 in_bytesBeyondRequirement) :
        m_savedBytes(s_nbJoinBytes)
    {
        ++s_nbJoinScopes;
        s_nbJoinBytes = in_bytesBeyondRequirement;
    }

    TestETMaterializerConditionedJoins::Scope::~Scope()
    {
        --s_nbJoinScopes;
        s_nbJoinBytes = m_savedBytes;
    }

    TestETMaterializerConditionedJoins::BlockJoinScope::BlockJoinScope()
    {
        ++s_cbJoinScopes;
    }

    TestETMaterializerConditionedJoins::BlockJoinScope::~BlockJoinScope()
    {
        --s_cbJoinScopes;
    }

    AutoPtr<ETRelationalExpr> TestETMaterializerConditionedJoins::Materialize(ETMaterializer& in_materializer,
                                                                             AERelationalExpr& in_relation,
                                                                             const RelationStep& in_relationStep)
    {
        if (((0 == s_nbJoinScopes) && (0 == s_cbJoinScopes)) || (AE_NT_RX_JOIN != in_relation.GetNodeType()))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEJoin& join = *in_relation.GetAsJoin();
        const bool isBlockJoin = (0 != s_cbJoinScopes) && (AE_INNER_JOIN == join.GetJoinType());
        if ((0 == s_nbJoinScopes) && !isBlockJoin)
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEBooleanExpr* condition = join.GetJoinCond();
        if ((AE_NT_RX_TABLE != join.GetLeftOperand()->GetNodeType()) ||
            (AE_NT_RX_TABLE != join.GetRightOperand()->GetNodeType()) || (nullptr == condition) ||
            (AE_NT_BX_COMPARISON != condition->GetNodeType()))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEComparison& comparison = *condition->GetAsComparison();
        const vireo_int32 left = JoinColumnOf(*comparison.GetLeftOperand(), join);
        const vireo_int32 right = JoinColumnOf(*comparison.GetRightOperand(), join);
        if ((left < 0) || (right < 0))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AutoPtr<ETRelationalExpr> leftInput = in_relationStep(*join.GetLeftOperand());
        AutoPtr<ETRelationalExpr> rightInput = in_relationStep(*join.GetRightOperand());
        RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
        const std::atomic<bool>& isCanceled = context.IsCanceled();
        AutoPtr<IJoinAlgorithmAdapter> algorithm(
            isBlockJoin ? static_cast<IJoinAlgorithmAdapter*>(new CBJoinAlgorithm(
                              context, *context.GetMemoryContext(), *leftInput, *rightInput, join.GetJoinType()))
                        : new NBJoinAlgorithm(*context.GetMemoryContext(), *context.GetDataEngineContext(), *leftInput,
                                              *rightInput, join.GetJoinType(), isCanceled));
        AutoPtr<ETBooleanExpr> noCondition;
        AutoPtr<ETConditionedJoin> node(
            new ETConditionedJoin(noCondition, std::move(leftInput), std::move(rightInput), algorithm, isCanceled));
        std::shared_ptr<JoinColumnsComparison> test(
            new JoinColumnsComparison(*node, static_cast<vireo_uint16>(left), static_cast<vireo_uint16>(right),
                                      comparison.GetComparisonOp()));
        node->SetJoinCondition(AutoPtr<ETBooleanExpr>(new TestETBoolean([test] { return test->Evaluate(); })));
        // As a memory scope deals: the requirement, then the surplus.
        node->RegisterManagerAgent(nullptr);
        node->Assign(node->GetRequiredMemory());
        if (0 != s_nbJoinBytes)
        {
            node->Assign(s_nbJoinBytes);
        }
        // The columns read above the join find it here.
        in_relation.SetMaterializedExpr(node.Get());
        return AutoPtr<ETRelationalExpr>(node.Relinquish());
    }
}
}
