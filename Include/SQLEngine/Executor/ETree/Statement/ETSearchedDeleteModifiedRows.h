#ifndef VIREO_SQLENGINE_ETSEARCHEDDELETEMODIFIEDROWS_H
#define VIREO_SQLENGINE_ETSEARCHEDDELETEMODIFIEDROWS_H

#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedDelete.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETUpdatableRelationalExpr;

    // Searched DELETE that returns the rows it deleted. The returned columns are
    // the target columns the references of in_returnedColumns name; see
    // ETDoSearchedDelete for what the operation refuses.
    class ETSearchedDeleteModifiedRows final : public ETModifiedRowsStatementWrapper<ETDoSearchedDelete>
    {
    public:
        ETSearchedDeleteModifiedRows(Support::AutoPtr<ETUpdatableRelationalExpr> in_target,
                                     Support::AutoPtr<ETBooleanExpr> in_condition,
                                     Support::AutoPtr<ETMemoryManager> in_memoryManager,
                                     AEValueList& in_returnedColumns,
                                     bool in_coalesceParameterSets,
                                     const ETDMLBatch::TargetReading& in_reading = ETDMLBatch::TargetReading());

        ~ETSearchedDeleteModifiedRows() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
