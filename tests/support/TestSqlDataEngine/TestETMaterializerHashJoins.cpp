/*
 * Replaces an equality join of two tables by a hash join node while at least one Scope is alive.
 * Materialize first checks the join's shape and returns null at the first mismatch, before
 * anything is built. It then materializes both inputs through the caller's step, builds the key
 * lists and the algorithm over them, wraps all of it in a conditioned join and assigns its memory.
 * Scopes pass their block count through file-level state, so they must end in the reverse order of
 * their creation.
 */
#include "support/TestSqlDataEngine/TestETMaterializerHashJoins.h"

#include <sqlext.h>

#include <utility>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
namespace
{
    // A count and not a flag, so that the end of an inner Scope leaves the outer one in force.
    int s_hashJoinScopes = 0;
    vireo_uint64 s_hashJoinBlocks = 0;

    // The INTEGER column of one of the join's two tables: (is left, column
    // in its table), or column -1.
    std::pair<bool, vireo_int32> HashJoinColumnOf(AEValueList& in_operand, AEBinaryRelationalExpr& in_join)
    {
        // Column -1 stands for every refusal, and the flag beside it then means nothing.
        if ((1 != in_operand.GetChildCount()) || (AE_NT_VX_COLUMN != in_operand.GetValueExpr(0)->GetNodeType()))
        {
            return std::make_pair(false, -1);
        }
        AEColumn& column = *in_operand.GetValueExpr(0)->GetAsColumn();
        if (SQL_INTEGER != column.GetMetadata()->GetSqlType())
        {
            return std::make_pair(false, -1);
        }
        const vireo_int32 number = column.GetColumnInfo().GetColumnNumberInNamedRelationalExpr();
        AENode* table = column.GetNamedRelationalExpr();
        // The side is found by node identity, not by table name, so the two sides of a self-join
        // can be told apart.
        if (table == in_join.GetLeftOperand())
        {
            return std::make_pair(true, number);
        }
        if (table == in_join.GetRightOperand())
        {
            return std::make_pair(false, number);
        }
        return std::make_pair(false, -1);
    }
}

    // The old count is saved before the body overwrites it. With Scope(20) around Scope(14), the
    // inner one saves 20 and puts it back when it ends.
    TestETMaterializerHashJoins::Scope::Scope(vireo_uint64 in_blocks) : m_savedBlocks(s_hashJoinBlocks)
    {
        ++s_hashJoinScopes;
        s_hashJoinBlocks = in_blocks;
    }

    TestETMaterializerHashJoins::Scope::~Scope()
    {
        --s_hashJoinScopes;
        s_hashJoinBlocks = m_savedBlocks;
    }

    AutoPtr<ETRelationalExpr> TestETMaterializerHashJoins::Materialize(ETMaterializer& in_materializer,
                                                                      AERelationalExpr& in_relation,
                                                                      const RelationStep& in_relationStep)
    {
        if ((0 == s_hashJoinScopes) || (AE_NT_RX_JOIN != in_relation.GetNodeType()))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEJoin& join = *in_relation.GetAsJoin();
        AEBooleanExpr* condition = join.GetJoinCond();
        // The null test must precede the node type test, as a join may have no condition.
        if ((AE_NT_RX_TABLE != join.GetLeftOperand()->GetNodeType()) ||
            (AE_NT_RX_TABLE != join.GetRightOperand()->GetNodeType()) || (nullptr == condition) ||
            (AE_NT_BX_COMPARISON != condition->GetNodeType()) ||
            (SE_COMP_EQ != condition->GetAsComparison()->GetComparisonOp()))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEComparison& comparison = *condition->GetAsComparison();
        std::pair<bool, vireo_int32> first = HashJoinColumnOf(*comparison.GetLeftOperand(), join);
        std::pair<bool, vireo_int32> second = HashJoinColumnOf(*comparison.GetRightOperand(), join);
        // Each side must supply one column. For T1.A = T1.B both flags are true, so the join is
        // refused. Refusing negatives here also keeps -1 from becoming 65535 in the casts below.
        if ((first.second < 0) || (second.second < 0) || (first.first == second.first))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        // The equality may be written either way round. ON T2.C1 = T1.C0 gives (false, 1) and
        // (true, 0), which become left column 0 and right column 1.
        const vireo_uint16 leftColumn = static_cast<vireo_uint16>(first.first ? first.second : second.second);
        const vireo_uint16 rightColumn = static_cast<vireo_uint16>(first.first ? second.second : first.second);
        AutoPtr<ETRelationalExpr> leftInput = in_relationStep(*join.GetLeftOperand());
        AutoPtr<ETRelationalExpr> rightInput = in_relationStep(*join.GetRightOperand());
        RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
        RURExtDataEngineContext& engine = *context.GetDataEngineContext();
        AutoPtr<ETValueList> leftExprs(new ETValueList());
        // The reference is to the input object itself, which stays where it is when its AutoPtr is
        // moved into the join node later.
        leftExprs->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*leftInput, leftColumn, false)));
        AutoPtr<ETValueList> rightExprs(new ETValueList());
        rightExprs->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*rightInput, rightColumn, false)));
        AutoVector<SqlTypeMetadata> types;
        AutoVector<RUR::RURColumnMetadata> metas;
        types.reserve(1);
        metas.reserve(1);
        // One key column, described by the left input alone; both columns have already been found
        // to be INTEGER. The vectors own what they hold, hence the clones.
        types.push_back(leftInput->GetColumn(leftColumn)->GetMetadata()->Clone());
        metas.push_back(leftInput->GetColumn(leftColumn)->GetColumnMetadata()->Clone());
        // Conversions of plain column copies warn of nothing.
        static TypedDataTestFakes::RecordingWarningListener s_listener;
        // This must come before the inputs are moved into the join node, since they are
        // dereferenced here. The raw pointer is kept because the block size is needed after the
        // AutoPtr has been passed on.
        HybridHashJoinAlgorithm* hashJoin = new HybridHashJoinAlgorithm(
            context, *leftInput, *rightInput, std::move(leftExprs), std::move(rightExprs), join.GetJoinType(), types,
            metas, s_listener, engine,
            *engine.GetCustomBehaviorProvider()->GetFunctorFactory(), context.IsCanceled());
        AutoPtr<IJoinAlgorithmAdapter> algorithm(hashJoin);
        AutoPtr<ETBooleanExpr> noCondition;
        AutoPtr<ETConditionedJoin> node(new ETConditionedJoin(noCondition, std::move(leftInput), std::move(rightInput),
                                                              algorithm, context.IsCanceled()));
        // As a memory scope deals: the requirement, then the blocks beyond.
        node->RegisterManagerAgent(nullptr);
        node->Assign(node->GetRequiredMemory());
        // The subtraction is unsigned and would wrap for a smaller count, so at or below the
        // minimum just the requirement is assigned. With a minimum of 12, Scope(20) adds 8 blocks
        // of the algorithm's block size.
        if (s_hashJoinBlocks > HashJoinBlockBudget::MIN_TOTAL_BLOCKS)
        {
            node->Assign((s_hashJoinBlocks - HashJoinBlockBudget::MIN_TOTAL_BLOCKS) *
                         static_cast<vireo_uint64>(hashJoin->GetMemoryBlockSize()));
        }
        // The tree node gets a plain pointer while the AutoPtr still holds the join; the next line
        // empties it and gives ownership to the caller.
        in_relation.SetMaterializedExpr(node.Get());
        return AutoPtr<ETRelationalExpr>(node.Relinquish());
    }
}
}
