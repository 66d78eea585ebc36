/*
 * Wires an INSERT from a source relation that also returns columns of the inserted rows into the
 * executor tree. The parts are packed into the parameters of ETDoInsert, the operation ETInsert
 * uses too, and given to ETModifiedRowsStatementWrapper. Compared with the plain insert, the
 * caller also names the columns to return and chooses whether parameter sets are coalesced.
 * Everything that can be configured is settled in the constructor; the other methods only identify
 * the node.
 */
#include "SQLEngine/Executor/ETree/Statement/ETInsertModifiedRows.h"

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The owned parts move in first, so that they are destroyed with the
        // parameters when the column list is refused.
        ETDoInsert::Params MakeETInsertModifiedRowsParams(AutoPtr<ETTable> in_table,
                                                          AutoPtr<RUR::IColumns> in_tableColumns,
                                                          AutoPtr<ETValueList> in_insertColumns,
                                                          AutoPtr<ETRelationalExpr> in_source,
                                                          AutoPtr<ETMemoryManager> in_memoryManager,
                                                          const std::atomic<bool>& in_isCanceled,
                                                          AEValueList& in_returnedColumns,
                                                          bool in_coalesceParameterSets, bool in_checksFirst)
        {
            // Params needs the cancel flag to be constructed at all, so this comes before the
            // owned parts can be stored. The flag is shared by reference, since a std::atomic has
            // no copy.
            ETDoInsert::Params params(in_isCanceled);
            params.m_table = std::move(in_table);
            params.m_tableColumns = std::move(in_tableColumns);
            params.m_insertColumns = std::move(in_insertColumns);
            params.m_source = std::move(in_source);
            params.m_memoryManager = std::move(in_memoryManager);
            // For three parameter sets that all succeed, ETModifiedRowsStatement expects three
            // results when its flag of this name is false, and a single one at EndExecution when
            // it is true.
            params.m_coalesceParameterSets = in_coalesceParameterSets;
            // Two column lists are in play: in_insertColumns, owned and moved in above, and
            // in_returnedColumns, borrowed and reduced to indices. A refusal leaves this function
            // before the base wrapper is built, so no statement comes into being.
            params.m_requestedColumns = AEModifiedRows::ColumnsToIndices(in_returnedColumns);
            params.m_checksFirst = in_checksFirst;
            return params;
        }
    }

    // The AutoPtr arguments belong to this call from the start, so a caller cannot use those parts
    // again even if construction fails. The returned column list is the exception, as it is only
    // referenced.
    ETInsertModifiedRows::ETInsertModifiedRows(AutoPtr<ETTable> in_table,
                                               AutoPtr<RUR::IColumns> in_tableColumns,
                                               AutoPtr<ETValueList> in_insertColumns,
                                               AutoPtr<ETRelationalExpr> in_source,
                                               AutoPtr<ETMemoryManager> in_memoryManager,
                                               const std::atomic<bool>& in_isCanceled,
                                               AEValueList& in_returnedColumns,
                                               bool in_coalesceParameterSets, bool in_checksFirst) :
        ETModifiedRowsStatementWrapper<SQLEngine::ETDoInsert>(MakeETInsertModifiedRowsParams(std::move(in_table), std::move(in_tableColumns), std::move(in_insertColumns), std::move(in_source), std::move(in_memoryManager), in_isCanceled, in_returnedColumns, in_coalesceParameterSets, in_checksFirst))
    {
    }

    ETInsertModifiedRows::~ETInsertModifiedRows()
    {
    }

    void ETInsertModifiedRows::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitInsertModifiedRows(this);
    }

    ETNodeType ETInsertModifiedRows::GetNodeType() const
    {
        return ET_NT_INSERT_MODIFIED_ROWS;
    }

    vireo_wstring ETInsertModifiedRows::GetLogString() const
    {
        return vireo_wstring(L"ETInsertModifiedRows");
    }
}
}
