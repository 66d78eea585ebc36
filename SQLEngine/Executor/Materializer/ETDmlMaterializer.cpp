#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"

#include <utility>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaultsModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDeleteModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdateModifiedRows.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The store's own columns, listed without being owned: the store
        // outlives the statement built over it.
        AutoPtr<RUR::IColumns> DmlTargetColumnsOf(ETTable& in_table)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(false));
            for (vireo_uint16 i = 0; i < in_table.GetColumnCount(); ++i)
            {
                columns->AddColumn(in_table.GetColumn(i));
            }
            return AutoPtr<RUR::IColumns>(columns.Relinquish());
        }

        // Built once the statement's whole tree stands.
        AutoPtr<ETMemoryManager> DmlMemoryManager(ETMaterializer& in_materializer)
        {
            ETMaterializerContext* context = in_materializer.GetMaterializerContext();
            VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
            return context->BuildETreeMemManager();
        }
    }

    ETDmlMaterializer::ETDmlMaterializer(ETMaterializer& in_materializer) :
        m_materializer(in_materializer), m_returnedColumns(nullptr)
    {
    }

    ETDmlMaterializer::~ETDmlMaterializer()
    {
    }

    SharedPtr<ETStatement> ETDmlMaterializer::Materialize(AERowCountStatement& in_statement)
    {
        VIREO_ASSERT_MSG(nullptr == m_returnedColumns, "%s", "!m_returnedColumns");
        in_statement.AcceptVisitor(*this);
        return TakeStatement();
    }

    SharedPtr<ETStatement> ETDmlMaterializer::Materialize(AEModifiedRows& in_statement)
    {
        VIREO_ASSERT_MSG(nullptr == m_returnedColumns, "%s", "!m_returnedColumns");
        m_returnedColumns = in_statement.GetLeftOperand();
        VIREO_ASSERT_MSG(nullptr != m_returnedColumns, "%s", "m_returnedColumns");
        try
        {
            in_statement.GetRightOperand()->AcceptVisitor(*this);
        }
        catch (...)
        {
            m_returnedColumns = nullptr;
            throw;
        }
        m_returnedColumns = nullptr;
        return TakeStatement();
    }

    SharedPtr<ETSetClause> ETDmlMaterializer::Materialize(AESetClause& in_clause)
    {
        return SharedPtr<ETSetClause>(new ETSetClause(in_clause.GetLeftOperand()->GetColumnNum(),
                                                      m_materializer.MaterializeValueExpr(in_clause.GetRightOperand())));
    }

    bool ETDmlMaterializer::ShouldCoalesceResultsets() const
    {
        return ETResultFactory::ShouldCoalesceResultsets(*m_materializer.GetExecutorContext()->GetDataEngineContext());
    }

    SharedPtr<ETStatement> ETDmlMaterializer::TakeStatement()
    {
        VIREO_ASSERT_MSG(!m_etDmlStatement.IsNull(), "%s", "!m_etDmlStatement.IsNull()");
        return std::move(m_etDmlStatement);
    }

    AutoPtr<ETTable> ETDmlMaterializer::MaterializeTarget(AETable& in_table)
    {
        AutoPtr<ETRelationalExpr> relation = m_materializer.MaterializeRelationalExpr(&in_table, nullptr);
        ETTable* table = relation->GetAsTable();
        relation.Relinquish();
        return AutoPtr<ETTable>(table);
    }

    void ETDmlMaterializer::VisitInsert(AEInsert* in_node)
    {
        AutoPtr<ETTable> table = MaterializeTarget(*in_node->GetLeftOperand());
        AutoPtr<ETValueList> insertColumns;
        AEValueList* named = in_node->GetInsertColumns();
        if ((nullptr != named) && (0 != named->GetChildCount()))
        {
            insertColumns = m_materializer.MaterializeValueList(named);
        }
        AutoPtr<ETRelationalExpr> source = m_materializer.MaterializeRelationalExpr(in_node->GetRightOperand(), nullptr);
        AutoPtr<RUR::IColumns> columns = DmlTargetColumnsOf(*table);
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        const std::atomic<bool>& canceled = m_materializer.GetExecutorContext()->IsCanceled();
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETInsert(std::move(table), std::move(columns), std::move(insertColumns),
                                            std::move(source), std::move(memory), canceled);
            return;
        }
        m_etDmlStatement = new ETInsertModifiedRows(std::move(table), std::move(columns), std::move(insertColumns),
                                                    std::move(source), std::move(memory), canceled,
                                                    *m_returnedColumns, ShouldCoalesceResultsets());
    }

    void ETDmlMaterializer::VisitInsertDefaults(AEInsertDefaults* in_node)
    {
        AutoPtr<ETTable> table = MaterializeTarget(*in_node->GetOperand());
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETInsertDefaults(std::move(table));
            return;
        }
        m_etDmlStatement =
            new ETInsertDefaultsModifiedRows(std::move(table), *m_returnedColumns, ShouldCoalesceResultsets());
    }

    void ETDmlMaterializer::VisitSearchedDelete(AESearchedDelete* in_node)
    {
        AutoPtr<ETTable> table = MaterializeTarget(*in_node->GetLeftOperand());
        AutoPtr<ETBooleanExpr> condition = m_materializer.MaterializeBooleanExpr(in_node->GetRightOperand());
        AutoPtr<ETUpdatableRelationalExpr> target(table.Relinquish());
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETSearchedDelete(std::move(target), std::move(condition), std::move(memory));
            return;
        }
        m_etDmlStatement = new ETSearchedDeleteModifiedRows(std::move(target), std::move(condition), std::move(memory),
                                                            *m_returnedColumns, ShouldCoalesceResultsets());
    }

    void ETDmlMaterializer::VisitSearchedUpdate(AESearchedUpdate* in_node)
    {
        MaterializeETSearchedUpdate(*in_node->GetFirstOperand(), *in_node->GetSecondOperand(),
                                    *in_node->GetThirdOperand(), false);
    }

    void ETDmlMaterializer::VisitSearchedUpsert(AESearchedUpsert* in_node)
    {
        MaterializeETSearchedUpdate(*in_node->GetFirstOperand(), *in_node->GetSecondOperand(),
                                    *in_node->GetThirdOperand(), true);
    }

    void ETDmlMaterializer::MaterializeETSearchedUpdate(AETable& in_table, AESetClauseList& in_clauses,
                                                        AEBooleanExpr& in_condition, bool in_isUpsert)
    {
        AutoPtr<ETTable> table = MaterializeTarget(in_table);
        AutoPtr<ETSetClauseList> clauses = m_materializer.MaterializeSetClauseList(&in_clauses);
        AutoPtr<ETBooleanExpr> condition = m_materializer.MaterializeBooleanExpr(&in_condition);
        AutoPtr<RUR::IColumns> columns = DmlTargetColumnsOf(*table);
        AutoPtr<ETUpdatableRelationalExpr> target(table.Relinquish());
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETSearchedUpdate(std::move(target), std::move(columns), std::move(clauses),
                                                    std::move(condition), std::move(memory), in_isUpsert);
            return;
        }
        m_etDmlStatement = new ETSearchedUpdateModifiedRows(std::move(target), std::move(columns), std::move(clauses),
                                                            std::move(condition), std::move(memory),
                                                            *m_returnedColumns, ShouldCoalesceResultsets(),
                                                            in_isUpsert);
    }
}
}
