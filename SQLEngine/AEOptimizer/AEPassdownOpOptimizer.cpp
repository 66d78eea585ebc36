#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"

#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The replacement of in_operand, or null when it stays.
    AutoPtr<AERelationalExpr> PassdownStatementOperand(AERelationalExpr* in_operand,
                                                       RURExtOperationHandlerFactory* in_factory)
    {
        AutoPtr<AENode> replacement = AERelationalExprHandler(in_factory).Passdown(in_operand);
        return AutoPtr<AERelationalExpr>(replacement.IsNull() ? nullptr : replacement.Relinquish()->GetAsRelationalExpr());
    }
}

    AEPassdownOpOptimizer::AEPassdownOpOptimizer(RURExtOperationHandlerFactory* in_factory) : m_factory(in_factory)
    {
    }

    AEPassdownOpOptimizer::~AEPassdownOpOptimizer()
    {
    }

    void AEPassdownOpOptimizer::Optimize(AEStatement* io_node)
    {
        VIREO_ASSERT(io_node);
        const AENodeType type = io_node->GetNodeType();
        switch (type)
        {
            case AE_NT_STMT_CREATETABLEASSELECT:
                DoPassdown(*static_cast<AECreateTableAsSelect*>(io_node));
                return;
            case AE_NT_STMT_CREATEVIEW:
                SE_THROW_INVALID_OPR("Optimize", "AEOptimizer/AEPassdownOpOptimizer");
            case AE_NT_STMT_INSERT:
                DoPassdown(*static_cast<AEInsert*>(io_node));
                return;
            case AE_NT_STMT_MERGE:
                DoPassdown(*static_cast<AEMerge*>(io_node));
                return;
            case AE_NT_STMT_MODIFIEDROWS:
                Optimize(static_cast<AEModifiedRows*>(io_node)->GetRightOperand());
                return;
            case AE_NT_STMT_PROCEDURECALL:
                DoPassdown(*static_cast<AEProcedureCall*>(io_node));
                return;
            case AE_NT_STMT_QUERY:
                DoPassdown(*static_cast<AEQuery*>(io_node));
                return;
            case AE_NT_STMT_SEARCHEDDELETE:
                DoPassdown(*static_cast<AERowCountStatement*>(io_node), io_node->GetChild(1)->GetNodeType(), type);
                return;
            case AE_NT_STMT_SEARCHEDUPDATE:
            case AE_NT_STMT_SEARCHEDUPSERT:
                DoPassdown(*static_cast<AERowCountStatement*>(io_node), io_node->GetChild(2)->GetNodeType(), type);
                return;
            case AE_NT_STMT_ALTERTABLE:
            case AE_NT_STMT_CREATEINDEX:
            case AE_NT_STMT_CREATETABLE:
            case AE_NT_STMT_DROPINDEX:
            case AE_NT_STMT_DROPTABLE:
            case AE_NT_STMT_DROPVIEW:
            case AE_NT_STMT_GRANT:
            case AE_NT_STMT_INSERTDEFAULTS:
            case AE_NT_STMT_REVOKE:
            case AE_NT_STMT_SETCATALOG:
            case AE_NT_STMT_SETSCHEMA:
                return;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(type));
                return;
        }
    }

    void AEPassdownOpOptimizer::DoPassdown(AEQuery& io_node)
    {
        if (!io_node.GetOperand()->IsRelationalExpr())
        {
            return;
        }
        AutoPtr<AERelationalExpr> replacement =
            PassdownStatementOperand(io_node.GetOperand()->GetAsRelationalExpr(), m_factory);
        if (!replacement.IsNull())
        {
            AutoPtr<AEQueryOperation> old = io_node.TakeOperand();
            io_node.SetOperand(AutoPtr<AEQueryOperation>(replacement.Relinquish()));
        }
    }

    void AEPassdownOpOptimizer::DoPassdown(AECreateTableAsSelect& io_node)
    {
        AutoPtr<AERelationalExpr> replacement = PassdownStatementOperand(io_node.GetOperand(), m_factory);
        if (!replacement.IsNull())
        {
            AutoPtr<AERelationalExpr> old = io_node.TakeOperand();
            io_node.SetOperand(std::move(replacement));
        }
    }

    void AEPassdownOpOptimizer::DoPassdown(AEInsert& io_node)
    {
        AutoPtr<AERelationalExpr> replacement = PassdownStatementOperand(io_node.GetRightOperand(), m_factory);
        if (!replacement.IsNull())
        {
            AutoPtr<AERelationalExpr> old = io_node.TakeRightOperand();
            io_node.SetRightOperand(std::move(replacement));
        }
    }

    void AEPassdownOpOptimizer::DoPassdown(AEMerge& io_node)
    {
        AutoPtr<AERelationalExpr> replacement = PassdownStatementOperand(io_node.GetSecondOperand(), m_factory);
        if (!replacement.IsNull())
        {
            AutoPtr<AERelationalExpr> old = io_node.TakeSecondOperand();
            io_node.SetSecondOperand(std::move(replacement));
        }
        AERelationalExprHandler::PassdownSubQueries(*io_node.GetThirdOperand(), m_factory);
        AERelationalExprHandler::PassdownSubQueries(*io_node.GetFourthOperand(), m_factory);
        AERelationalExprHandler::PassdownSubQueries(*io_node.GetFifthOperand(), m_factory);
    }

    void AEPassdownOpOptimizer::DoPassdown(AEProcedureCall& io_node)
    {
        AEProcedure* procedure = io_node.GetOperand();
        if (procedure->HasArguments())
        {
            AERelationalExprHandler::PassdownSubQueries(*procedure->GetArguments(), m_factory);
        }
    }

    void AEPassdownOpOptimizer::DoPassdown(AERowCountStatement& io_node, AENodeType in_conditionType,
                                           AENodeType in_statementType)
    {
        if (AE_NT_BX_BOOLEANTRUE == in_conditionType)
        {
            return;
        }
        AETable* table = io_node.GetChild(0)->GetAsRelationalExpr()->GetAsTable();
        const bool isDelete = (AE_NT_STMT_SEARCHEDDELETE == in_statementType);
        const bool isUpsert = (AE_NT_STMT_SEARCHEDUPSERT == in_statementType);
        VIREO_ASSERT_MSG(isDelete || isUpsert || (AE_NT_STMT_SEARCHEDUPDATE == in_statementType),
                         "Invalid node type (%d) for DML passdown", static_cast<int>(in_statementType));
        AutoPtr<AEBooleanExpr> searchCond;
        if (isDelete)
        {
            searchCond = static_cast<AESearchedDelete&>(io_node).TakeRightOperand();
        }
        else if (isUpsert)
        {
            searchCond = static_cast<AESearchedUpsert&>(io_node).TakeThirdOperand();
        }
        else
        {
            searchCond = static_cast<AESearchedUpdate&>(io_node).TakeThirdOperand();
        }
        const auto putBack = [&io_node, isDelete, isUpsert](AutoPtr<AEBooleanExpr> in_condition) {
            if (isDelete)
            {
                static_cast<AESearchedDelete&>(io_node).SetRightOperand(std::move(in_condition));
            }
            else if (isUpsert)
            {
                static_cast<AESearchedUpsert&>(io_node).SetThirdOperand(std::move(in_condition));
            }
            else
            {
                static_cast<AESearchedUpdate&>(io_node).SetThirdOperand(std::move(in_condition));
            }
        };

        try
        {
            AERelationalExprHandler::PassdownSubQueries(*searchCond, m_factory);
            AutoPtr<IBooleanExprHandler> handler;
            if (nullptr != m_factory)
            {
                handler = m_factory->CreateFilterHandler(table->GetTable());
            }
            if (!handler.IsNull())
            {
                const SharedPtr<RURExtResultSet> filtered = AEPassdownFilter(handler.Get()).Passdown(searchCond);
                if (!filtered.IsNull())
                {
                    if (searchCond.IsNull())
                    {
                        searchCond = AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
                    }
                    table->SetTable(filtered);
                }
                VIREO_ASSERT(!searchCond.IsNull());
            }
        }
        catch (...)
        {
            // The statement keeps its condition for the next execution.
            if (!searchCond.IsNull())
            {
                putBack(std::move(searchCond));
            }
            throw;
        }
        putBack(std::move(searchCond));

        if (!isDelete)
        {
            AERelationalExprHandler::PassdownSubQueries(*io_node.GetChild(1)->GetAsSetClauseList(), m_factory);
        }
    }
}
}
