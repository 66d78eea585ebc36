/*
 * Wires the default-values insert that also returns columns of the rows it adds into the executor
 * tree. It feeds the same ETDoInsertDefaults as ETInsertDefaults, but through
 * ETModifiedRowsStatementWrapper and with two more settings: the columns to return and whether
 * parameter sets are coalesced. The column list is turned into indices during construction, so a
 * refused list means no node; after that the class only identifies itself to visitors and logs.
 */
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaultsModifiedRows.h"

#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The owned parts move in first, so that they are destroyed with the
        // parameters when the column list is refused.
        ETDoInsertDefaults::Params MakeETInsertDefaultsModifiedRowsParams(AutoPtr<ETTable> in_table,
                                                                          AEValueList& in_returnedColumns,
                                                                          bool in_coalesceParameterSets)
        {
            ETDoInsertDefaults::Params params;
            params.m_table = std::move(in_table);
            // In ETModifiedRowsStatement the flag of this name decides where rows come out: true
            // means one result from EndExecution, false one from each successful
            // ExecuteCurrentParamSet.
            params.m_coalesceParameterSets = in_coalesceParameterSets;
            // The parameters receive indices, not the list; in_returnedColumns comes by reference
            // and stays the caller's.
            params.m_requestedColumns = AEModifiedRows::ColumnsToIndices(in_returnedColumns);
            return params;
        }
    }

    ETInsertDefaultsModifiedRows::ETInsertDefaultsModifiedRows(AutoPtr<ETTable> in_table,
                                                               AEValueList& in_returnedColumns,
                                                               bool in_coalesceParameterSets) :
        ETModifiedRowsStatementWrapper<SQLEngine::ETDoInsertDefaults>(MakeETInsertDefaultsModifiedRowsParams(std::move(in_table), in_returnedColumns, in_coalesceParameterSets))
    {
    }

    ETInsertDefaultsModifiedRows::~ETInsertDefaultsModifiedRows()
    {
    }

    void ETInsertDefaultsModifiedRows::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitInsertDefaultsModifiedRows(this);
    }

    ETNodeType ETInsertDefaultsModifiedRows::GetNodeType() const
    {
        return ET_NT_INSERT_DEFAULTS_MODIFIED_ROWS;
    }

    vireo_wstring ETInsertDefaultsModifiedRows::GetLogString() const
    {
        return vireo_wstring(L"ETInsertDefaultsModifiedRows");
    }
}
}
