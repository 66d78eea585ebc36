#include "SQLEngine/AEOptimizer/AEPassdownJoin.h"

#include <vector>

#include "RUR/IColumn.h"
#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PASSDOWN_JOIN_SOURCE = "AEOptimizer/AEPassdownJoin";

    // The join handler answers the same three questions as a filter handler,
    // so the condition offer is shared.
    class JoinHandlerOffer : public IBooleanExprHandler
    {
    public:
        explicit JoinHandlerOffer(IJoinHandler& in_handler) : m_handler(in_handler)
        {
        }

        bool CanHandleMoreClauses() override
        {
            return m_handler.CanHandleMoreClauses();
        }

        bool Passdown(AEBooleanExpr* in_condition) override
        {
            return m_handler.Passdown(in_condition);
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            return m_handler.TakeResult();
        }

    private:
        IJoinHandler& m_handler;
    };

    // One column re-bound to the joined table, with what it was bound to.
    struct JoinColumnRebinding
    {
        AEColumn* m_column;
        AENamedRelationalExpr* m_oldRelation;
        vireo_uint16 m_oldColumnNum;
    };

    typedef std::vector<JoinColumnRebinding> JoinRebindings;

    void RebindJoinColumn(AEColumn* in_column, AETable* in_newTable, const SharedPtr<RURExtResultSet>& in_oldRurTable,
                          const SharedPtr<RURExtResultSet>& in_newRurTable, JoinRebindings& io_done)
    {
        const vireo_uint16 oldNum = in_column->GetColumnNum();
        const vireo_uint16 newNum = in_newRurTable->ResolveColumn(in_oldRurTable, oldNum);
        if (0xFFFF == newNum)
        {
            SE_THROW_LOGIC_ERROR(PASSDOWN_JOIN_SOURCE);
        }
        io_done.push_back(JoinColumnRebinding{in_column, in_column->GetNamedRelationalExpr(), oldNum});
        in_column->SetNamedRelationalExpr(in_newTable);
        in_column->SetColumnNum(newNum);
    }

    // Binds to in_newTable every column reference to in_oldTable, recording
    // each in io_done so that an abandoned replacement can undo it.
    void ResolveColumns(AETable* in_oldTable, AETable* in_newTable, JoinRebindings& io_done)
    {
        VIREO_ASSERT(in_oldTable);
        VIREO_ASSERT(in_newTable);
        const SharedPtr<RURExtResultSet> oldRurTable = in_oldTable->GetTable();
        const SharedPtr<RURExtResultSet> newRurTable = in_newTable->GetTable();
        VIREO_ASSERT(!oldRurTable.IsNull());
        VIREO_ASSERT(!newRurTable.IsNull());

        AETreeWalker walker(AEFindQueryRoot(in_oldTable));
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            VIREO_ASSERT(node);
            if (node == in_oldTable)
            {
                // References from outside the walked query.
                while (!in_oldTable->GetReferencedColumns().empty())
                {
                    RebindJoinColumn(in_oldTable->GetReferencedColumns().front(), in_newTable, oldRurTable,
                                     newRurTable, io_done);
                }
                continue;
            }
            if (AE_NT_VX_COLUMN != node->GetNodeType())
            {
                continue;
            }
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            VIREO_ASSERT(column);
            if (column->GetNamedRelationalExpr() == in_oldTable)
            {
                RebindJoinColumn(column, in_newTable, oldRurTable, newRurTable, io_done);
            }
        }
    }

    // Both inputs' references, left first.
    void ResolveJoinColumns(AEBinaryRelationalExpr& in_node, AETable* in_newTable, JoinRebindings& io_done)
    {
        ResolveColumns(AEGetLeftOperandAsTable(&in_node), in_newTable, io_done);
        ResolveColumns(AEGetRightOperandAsTable(&in_node), in_newTable, io_done);
    }

    void UndoJoinRebindings(const JoinRebindings& in_done)
    {
        for (JoinRebindings::const_reverse_iterator it = in_done.rbegin(); it != in_done.rend(); ++it)
        {
            it->m_column->SetNamedRelationalExpr(it->m_oldRelation);
            it->m_column->SetColumnNum(it->m_oldColumnNum);
        }
    }

    bool IsOuterJoin(const AEJoin* in_node)
    {
        return AE_INNER_JOIN != in_node->GetJoinType();
    }

    // The whole condition or nothing; taken, it leaves the join.
    SharedPtr<RURExtResultSet> PassdownOuterJoin(AEJoin& in_node, IJoinHandler& in_handler)
    {
        VIREO_ASSERT(IsOuterJoin(&in_node));
        if (!in_handler.Passdown(in_node.GetJoinCond()))
        {
            return SharedPtr<RURExtResultSet>();
        }
        // The condition leaves the join once the replacement is complete.
        return in_handler.TakeResult();
    }

    // Offered whole, then clause by clause; what is not taken goes back
    // into the join, also when the handler throws.
    SharedPtr<RURExtResultSet> PassdownInnerJoin(AEJoin& in_node, IJoinHandler& in_handler)
    {
        VIREO_ASSERT(AE_INNER_JOIN == in_node.GetJoinType());
        AutoPtr<AEBooleanExpr> joinCond = in_node.TakeJoinCond();
        JoinHandlerOffer offer(in_handler);
        SharedPtr<RURExtResultSet> joinResult;
        try
        {
            joinResult = AEPassdownFilter(&offer).Passdown(joinCond);
        }
        catch (...)
        {
            in_node.SetJoinCond(std::move(joinCond));
            throw;
        }
        VIREO_ASSERT(!joinResult.IsNull() || !joinCond.IsNull());
        if (!joinCond.IsNull())
        {
            in_node.SetJoinCond(std::move(joinCond));
        }
        return joinResult;
    }
}

    AEPassdownJoin::AEPassdownJoin(RURExtOperationHandlerFactory& in_factory) : m_factory(in_factory)
    {
    }

    AutoPtr<AERelationalExpr> AEPassdownJoin::Passdown(AECrossJoin& in_node)
    {
        VIREO_ASSERT(in_node.GetNodeType() == AE_NT_RX_CROSSJOIN);
        VIREO_ASSERT(in_node.GetLeftOperand());
        VIREO_ASSERT(in_node.GetRightOperand());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetLeftOperand()->GetNodeType());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetRightOperand()->GetNodeType());

        AutoPtr<IJoinHandler> handler =
            m_factory.CreateJoinHandler(AEGetLeftTableOperand(&in_node), AEGetRightTableOperand(&in_node), AE_INNER_JOIN);
        if (handler.IsNull())
        {
            return AutoPtr<AERelationalExpr>();
        }
        AutoPtr<AEBooleanExpr> trueCond(new AEBooleanTrue());
        JoinHandlerOffer offer(*handler);
        const SharedPtr<RURExtResultSet> joinResult = AEPassdownFilter(&offer).Passdown(trueCond);
        if (joinResult.IsNull())
        {
            return AutoPtr<AERelationalExpr>();
        }

        AutoPtr<AETable> newTable = CreateJoinTable(in_node, joinResult);
        JoinRebindings done;
        try
        {
            ResolveJoinColumns(in_node, newTable.Get(), done);
        }
        catch (...)
        {
            UndoJoinRebindings(done);
            throw;
        }
        return AutoPtr<AERelationalExpr>(newTable.Relinquish());
    }

    AutoPtr<AERelationalExpr> AEPassdownJoin::Passdown(AEJoin& in_node)
    {
        VIREO_ASSERT(in_node.GetLeftOperand());
        VIREO_ASSERT(in_node.GetRightOperand());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetLeftOperand()->GetNodeType());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetRightOperand()->GetNodeType());

        AutoPtr<IJoinHandler> handler = m_factory.CreateJoinHandler(
            AEGetLeftTableOperand(&in_node), AEGetRightTableOperand(&in_node), in_node.GetJoinType());
        if (handler.IsNull())
        {
            return AutoPtr<AERelationalExpr>();
        }
        const bool isOuterJoin = IsOuterJoin(&in_node);
        // What the handler takes is destroyed with the offer; the copy gives
        // the join its whole condition back when the replacement fails.
        AutoPtr<AEBooleanExpr> original;
        if (!isOuterJoin && (nullptr != in_node.GetJoinCond()))
        {
            original = AutoPtr<AEBooleanExpr>(in_node.GetJoinCond()->Clone()->GetAsBooleanExpr());
        }
        const SharedPtr<RURExtResultSet> joinResult =
            isOuterJoin ? PassdownOuterJoin(in_node, *handler) : PassdownInnerJoin(in_node, *handler);
        if (joinResult.IsNull())
        {
            return AutoPtr<AERelationalExpr>();
        }

        AutoPtr<AETable> newTable = CreateJoinTable(in_node, joinResult);
        JoinRebindings done;
        try
        {
            ResolveJoinColumns(in_node, newTable.Get(), done);
            if (isOuterJoin)
            {
                AutoPtr<AEBooleanExpr> taken = in_node.TakeJoinCond();
            }
            if (nullptr == in_node.GetJoinCond())
            {
                return AutoPtr<AERelationalExpr>(newTable.Relinquish());
            }
            return PassdownJoinCond(in_node, newTable);
        }
        catch (...)
        {
            UndoJoinRebindings(done);
            if (!original.IsNull())
            {
                AutoPtr<AEBooleanExpr> remainder;
                if (nullptr != in_node.GetJoinCond())
                {
                    remainder = in_node.TakeJoinCond();
                }
                in_node.SetJoinCond(std::move(original));
            }
            throw;
        }
    }

    AutoPtr<AERelationalExpr> AEPassdownJoin::PassdownJoinCond(AEJoin& in_node, AutoPtr<AETable>& in_table)
    {
        VIREO_ASSERT(in_node.GetJoinCond());
        VIREO_ASSERT(!in_table.IsNull());
        VIREO_ASSERT(!in_table->GetTable().IsNull());

        AutoPtr<IBooleanExprHandler> filterHandler = m_factory.CreateFilterHandler(in_table->GetTable());
        AutoPtr<AEBooleanExpr> joinCond = in_node.TakeJoinCond();
        if (!filterHandler.IsNull())
        {
            try
            {
                const SharedPtr<RURExtResultSet> filterResult = AEPassdownFilter(filterHandler.Get()).Passdown(joinCond);
                if (!filterResult.IsNull())
                {
                    in_table->SetTable(filterResult);
                }
            }
            catch (...)
            {
                in_node.SetJoinCond(std::move(joinCond));
                throw;
            }
        }
        if (joinCond.IsNull())
        {
            return AutoPtr<AERelationalExpr>(in_table.Relinquish());
        }
        return AutoPtr<AERelationalExpr>(
            new AESelect(AutoPtr<AERelationalExpr>(in_table.Relinquish()), std::move(joinCond)));
    }

    AutoPtr<AETable> AEPassdownJoin::CreateJoinTable(AEBinaryRelationalExpr& in_node,
                                                     const SharedPtr<RURExtResultSet>& in_result)
    {
        AutoPtr<AETable> table(new AETable(in_result));
        AETable* left = AEGetLeftOperandAsTable(&in_node);
        AETable* right = AEGetRightOperandAsTable(&in_node);
        std::vector<vireo_wstring> leftNames;
        std::vector<vireo_wstring> rightNames;
        left->GetColumnNames(leftNames);
        right->GetColumnNames(rightNames);
        if (leftNames.empty() && rightNames.empty())
        {
            return table;
        }
        for (AETable* side : {left, right})
        {
            std::vector<vireo_wstring>& names = (side == left) ? leftNames : rightNames;
            if (!names.empty())
            {
                continue;
            }
            for (vireo_uint16 i = 0; i < side->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                side->GetColumn(i)->GetName(name);
                names.push_back(name);
            }
        }
        leftNames.insert(leftNames.end(), rightNames.begin(), rightNames.end());
        table->OverrideColumnNames(leftNames);
        return table;
    }
}
}
