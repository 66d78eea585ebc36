/*
 * Wires a DELETE with a search condition that also returns columns of the deleted rows into the
 * executor tree. It shares ETDoSearchedDelete with ETSearchedDelete but goes through
 * ETModifiedRowsStatementWrapper, and adds the requested columns and the coalescing choice to the
 * parameters. All of this happens during construction, where a refused column list stops the
 * statement from being created. The remaining methods tell visitors and logs which node this is.
 */
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDeleteModifiedRows.h"

#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The owned parts move in first, so that they are destroyed with the
        // parameters when the column list is refused.
        ETDoSearchedDelete::Params MakeETSearchedDeleteModifiedRowsParams(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                                                          AutoPtr<ETBooleanExpr> in_condition,
                                                                          AutoPtr<ETMemoryManager> in_memoryManager,
                                                                          AEValueList& in_returnedColumns,
                                                                          bool in_coalesceParameterSets, const ETDMLBatch::TargetReading& in_reading)
        {
            ETDoSearchedDelete::Params params;
            params.m_target = std::move(in_target);
            params.m_condition = std::move(in_condition);
            params.m_memoryManager = std::move(in_memoryManager);
            // With four sets that all succeed, ETModifiedRowsStatement takes a false flag of this
            // name to mean four results, one per set, and a true one to mean null from each set
            // and one result at the end.
            params.m_coalesceParameterSets = in_coalesceParameterSets;
            // The one step here that is known to refuse its input, so a new owned part belongs
            // above it. The list is read through a reference and remains the caller's.
            params.m_requestedColumns = AEModifiedRows::ColumnsToIndices(in_returnedColumns);
            params.m_reading = in_reading;
            return params;
        }
    }

    // Target, condition and memory manager are taken over at the call, whether or not construction
    // succeeds. The returned columns and the reading settings are passed by reference.
    ETSearchedDeleteModifiedRows::ETSearchedDeleteModifiedRows(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                                               AutoPtr<ETBooleanExpr> in_condition,
                                                               AutoPtr<ETMemoryManager> in_memoryManager,
                                                               AEValueList& in_returnedColumns,
                                                               bool in_coalesceParameterSets, const ETDMLBatch::TargetReading& in_reading) :
        ETModifiedRowsStatementWrapper<SQLEngine::ETDoSearchedDelete>(MakeETSearchedDeleteModifiedRowsParams(std::move(in_target), std::move(in_condition), std::move(in_memoryManager), in_returnedColumns, in_coalesceParameterSets, in_reading))
    {
    }

    ETSearchedDeleteModifiedRows::~ETSearchedDeleteModifiedRows()
    {
    }

    void ETSearchedDeleteModifiedRows::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSearchedDeleteModifiedRows(this);
    }

    ETNodeType ETSearchedDeleteModifiedRows::GetNodeType() const
    {
        // Differs from ET_NT_SEARCHED_DELETE although both nodes use the same operation, so code
        // that switches on the node type has to handle both.
        return ET_NT_SEARCHED_DELETE_MODIFIED_ROWS;
    }

    vireo_wstring ETSearchedDeleteModifiedRows::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedDeleteModifiedRows");
    }
}
}
