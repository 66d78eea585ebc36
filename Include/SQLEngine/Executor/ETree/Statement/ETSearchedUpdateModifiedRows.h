/*
 * Combines the searched update operation of ETDoSearchedUpdate with the wrapper that makes an
 * operation a modified-rows statement, so one class serves both UPDATE and upsert, told apart by a
 * constructor flag.
 */
#ifndef VIREO_SQLENGINE_ETSEARCHEDUPDATEMODIFIEDROWS_H
#define VIREO_SQLENGINE_ETSEARCHEDUPDATEMODIFIEDROWS_H

#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedUpdate.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    // Declarations are enough here, since the class names these types only as a reference or as
    // AutoPtr arguments.
    class AEValueList;
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETSetClauseList;
    class ETUpdatableRelationalExpr;

    // Searched UPDATE (or upsert) that returns the rows it changed. The returned columns are
    // the target columns the references of in_returnedColumns name; see
    // ETDoSearchedUpdate for what the operation refuses.
    class ETSearchedUpdateModifiedRows final : public ETModifiedRowsStatementWrapper<ETDoSearchedUpdate>
    {
    public:
        // The AutoPtr arguments are passed by value and so hand over ownership, while
        // in_returnedColumns stays the caller's object. The two adjacent bool parameters can be
        // swapped without a compile error. An omitted in_reading binds to a temporary that dies
        // with the calling expression, so its address must not be kept.
        ETSearchedUpdateModifiedRows(Support::AutoPtr<ETUpdatableRelationalExpr> in_target,
                                     Support::AutoPtr<RUR::IColumns> in_targetColumns,
                                     Support::AutoPtr<ETSetClauseList> in_setClauses,
                                     Support::AutoPtr<ETBooleanExpr> in_condition,
                                     Support::AutoPtr<ETMemoryManager> in_memoryManager,
                                     AEValueList& in_returnedColumns,
                                     bool in_coalesceParameterSets,
                                     bool in_isUpsert,
                                     const ETDMLBatch::TargetReading& in_reading = ETDMLBatch::TargetReading());

        ~ETSearchedUpdateModifiedRows() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
