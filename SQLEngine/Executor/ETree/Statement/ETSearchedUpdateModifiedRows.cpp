/*
 * Wires an UPDATE or upsert that also returns columns of the affected rows into the executor tree.
 * It configures ETDoSearchedUpdate as ETSearchedUpdate does, adds the requested columns and the
 * caller's coalescing choice, and hands the parameters to ETModifiedRowsStatementWrapper. The
 * whole setup takes place in the constructor's initialiser list, and a column list that is refused
 * there leaves no statement behind. Afterwards the class itself only answers visitors, type
 * queries and logging.
 */
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdateModifiedRows.h"

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The owned parts move in first, so that they are destroyed with the
        // parameters when the column list is refused.
        ETDoSearchedUpdate::Params MakeETSearchedUpdateModifiedRowsParams(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                                                          AutoPtr<RUR::IColumns> in_targetColumns,
                                                                          AutoPtr<ETSetClauseList> in_setClauses,
                                                                          AutoPtr<ETBooleanExpr> in_condition,
                                                                          AutoPtr<ETMemoryManager> in_memoryManager,
                                                                          AEValueList& in_returnedColumns,
                                                                          bool in_coalesceParameterSets,
                                                                          bool in_isUpsert, const ETDMLBatch::TargetReading& in_reading)
        {
            // Starts out without any part; a field added to ETDoSearchedUpdate::Params has to be
            // filled both here and in MakeSearchedUpdateParams, as the two statements build their
            // parameters separately.
            ETDoSearchedUpdate::Params params;
            params.m_target = std::move(in_target);
            params.m_targetColumns = std::move(in_targetColumns);
            params.m_setClauses = std::move(in_setClauses);
            params.m_condition = std::move(in_condition);
            params.m_memoryManager = std::move(in_memoryManager);
            params.m_isUpsert = in_isUpsert;
            // Decides how many results a batch gives under the rules of ETModifiedRowsStatement:
            // for two successful sets, two results when false, and one from EndExecution when
            // true.
            params.m_coalesceParameterSets = in_coalesceParameterSets;
            // in_targetColumns and in_returnedColumns are handled differently: the first is owned
            // and moved in whole, the second is only referenced and leaves its indices behind. An
            // exception from here passes through the constructor to its caller.
            params.m_requestedColumns = AEModifiedRows::ColumnsToIndices(in_returnedColumns);
            params.m_reading = in_reading;
            return params;
        }
    }

    // Takes over the five AutoPtr parts for good, so after a failed construction the caller has to
    // build them anew. The two bool arguments stand side by side and would swap without a compile
    // error: coalescing comes first, upsert second.
    ETSearchedUpdateModifiedRows::ETSearchedUpdateModifiedRows(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                                               AutoPtr<RUR::IColumns> in_targetColumns,
                                                               AutoPtr<ETSetClauseList> in_setClauses,
                                                               AutoPtr<ETBooleanExpr> in_condition,
                                                               AutoPtr<ETMemoryManager> in_memoryManager,
                                                               AEValueList& in_returnedColumns,
                                                               bool in_coalesceParameterSets,
                                                               bool in_isUpsert, const ETDMLBatch::TargetReading& in_reading) :
        ETModifiedRowsStatementWrapper<SQLEngine::ETDoSearchedUpdate>(MakeETSearchedUpdateModifiedRowsParams(std::move(in_target), std::move(in_targetColumns), std::move(in_setClauses), std::move(in_condition), std::move(in_memoryManager), in_returnedColumns, in_coalesceParameterSets, in_isUpsert, in_reading))
    {
    }

    ETSearchedUpdateModifiedRows::~ETSearchedUpdateModifiedRows()
    {
    }

    void ETSearchedUpdateModifiedRows::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSearchedUpdateModifiedRows(this);
    }

    ETNodeType ETSearchedUpdateModifiedRows::GetNodeType() const
    {
        // Stays the same for an update and an upsert. It is distinct from ET_NT_SEARCHED_UPDATE,
        // so a test for that type does not match this node.
        return ET_NT_SEARCHED_UPDATE_MODIFIED_ROWS;
    }

    vireo_wstring ETSearchedUpdateModifiedRows::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedUpdateModifiedRows");
    }
}
}
