#include "support/TestSqlDataEngine/TestETMaterializerModifiedRows.h"

#include <stdexcept>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaultsModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDeleteModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdateModifiedRows.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The store's own columns, listed without being owned.
        AutoPtr<RUR::IColumns> ModifiedRowsColumnsOf(ETTable& in_table)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(false));
            for (vireo_uint16 i = 0; i < in_table.GetColumnCount(); ++i)
            {
                columns->AddColumn(in_table.GetColumn(i));
            }
            return AutoPtr<RUR::IColumns>(columns.Relinquish());
        }
    }

    SharedPtr<ETStatement> MaterializeModifiedRowsShape(AEModifiedRows& in_statement, RURExtExecutorContext& in_context,
                                                        const TestDmlParts& in_parts)
    {
        AEValueList& returned = *in_statement.GetLeftOperand();
        AERowCountStatement& inner = *in_statement.GetRightOperand();
        const bool coalesce = ETDmlMaterializer(in_context).ShouldCoalesceResultsets();
        switch (inner.GetNodeType())
        {
            case AE_NT_STMT_INSERT:
            {
                AEInsert& insert = *inner.GetAsInsert();
                AutoPtr<ETTable> table = in_parts.m_table(*insert.GetLeftOperand());
                AutoPtr<ETValueList> insertColumns;
                AEValueList* named = insert.GetInsertColumns();
                if ((nullptr != named) && (0 != named->GetChildCount()))
                {
                    insertColumns.Reset(new ETValueList());
                    for (vireo_uint32 i = 0; i < named->GetChildCount(); ++i)
                    {
                        insertColumns->AddNode(in_parts.m_value(named->GetValueExpr(i)));
                    }
                }
                AutoPtr<ETRelationalExpr> rows = in_parts.m_insertSource(*insert.GetRightOperand());
                AutoPtr<RUR::IColumns> columns = ModifiedRowsColumnsOf(*table);
                return SharedPtr<ETStatement>(new ETInsertModifiedRows(
                    std::move(table), std::move(columns), std::move(insertColumns), std::move(rows), in_parts.m_memory(),
                    in_context.IsCanceled(), returned, coalesce));
            }
            case AE_NT_STMT_INSERTDEFAULTS:
                return SharedPtr<ETStatement>(new ETInsertDefaultsModifiedRows(
                    in_parts.m_table(*inner.GetAsInsertDefaults()->GetOperand()), returned, coalesce));
            case AE_NT_STMT_SEARCHEDDELETE:
            {
                AESearchedDelete& remove = *inner.GetAsSearchedDelete();
                AutoPtr<ETTable> table = in_parts.m_table(*remove.GetLeftOperand());
                AutoPtr<ETBooleanExpr> condition = in_parts.m_where(*remove.GetRightOperand());
                return SharedPtr<ETStatement>(new ETSearchedDeleteModifiedRows(
                    AutoPtr<ETUpdatableRelationalExpr>(table.Relinquish()), std::move(condition), in_parts.m_memory(),
                    returned, coalesce));
            }
            case AE_NT_STMT_SEARCHEDUPDATE:
            case AE_NT_STMT_SEARCHEDUPSERT:
            {
                const bool isUpsert = (AE_NT_STMT_SEARCHEDUPSERT == inner.GetNodeType());
                AETable* aeTable = isUpsert ? inner.GetAsSearchedUpsert()->GetFirstOperand()
                                            : inner.GetAsSearchedUpdate()->GetFirstOperand();
                AESetClauseList* aeClauses = isUpsert ? inner.GetAsSearchedUpsert()->GetSecondOperand()
                                                      : inner.GetAsSearchedUpdate()->GetSecondOperand();
                AEBooleanExpr* aeCondition = isUpsert ? inner.GetAsSearchedUpsert()->GetThirdOperand()
                                                      : inner.GetAsSearchedUpdate()->GetThirdOperand();
                AutoPtr<ETTable> table = in_parts.m_table(*aeTable);
                AutoPtr<ETSetClauseList> clauses(new ETSetClauseList());
                for (vireo_uint32 i = 0; i < aeClauses->GetChildCount(); ++i)
                {
                    AESetClause& clause = *aeClauses->GetChild(i)->GetAsSetClause();
                    clauses->AddNode(SharedPtr<ETSetClause>(new ETSetClause(
                        clause.GetLeftOperand()->GetColumnNum(), in_parts.m_value(clause.GetRightOperand()))));
                }
                AutoPtr<ETBooleanExpr> condition = in_parts.m_where(*aeCondition);
                AutoPtr<RUR::IColumns> columns = ModifiedRowsColumnsOf(*table);
                return SharedPtr<ETStatement>(new ETSearchedUpdateModifiedRows(
                    AutoPtr<ETUpdatableRelationalExpr>(table.Relinquish()), std::move(columns), std::move(clauses),
                    std::move(condition), in_parts.m_memory(), returned, coalesce, isUpsert));
            }
            default:
                throw std::logic_error("the test materializer has no shape for " + inner.GetLogString().GetAsUTF8());
        }
    }
}
}
