#ifndef VIREO_SQLENGINE_ETINSERTMODIFIEDROWS_H
#define VIREO_SQLENGINE_ETINSERTMODIFIEDROWS_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoInsert.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class AEValueList;
    class ETMemoryManager;
    class ETRelationalExpr;
    class ETTable;
    class ETValueList;

    // INSERT that returns the rows it inserted. The returned columns are
    // the target columns the references of in_returnedColumns name; see
    // ETDoInsert for what the operation refuses.
    class ETInsertModifiedRows final : public ETModifiedRowsStatementWrapper<ETDoInsert>
    {
    public:
        ETInsertModifiedRows(Support::AutoPtr<ETTable> in_table,
                             Support::AutoPtr<RUR::IColumns> in_tableColumns,
                             Support::AutoPtr<ETValueList> in_insertColumns,
                             Support::AutoPtr<ETRelationalExpr> in_source,
                             Support::AutoPtr<ETMemoryManager> in_memoryManager,
                             const std::atomic<bool>& in_isCanceled,
                             AEValueList& in_returnedColumns,
                             bool in_coalesceParameterSets, bool in_checksFirst = false);

        ~ETInsertModifiedRows() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
