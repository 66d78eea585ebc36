#ifndef VIREO_SQLENGINE_ETSEARCHEDDELETE_H
#define VIREO_SQLENGINE_ETSEARCHEDDELETE_H

#include "SQLEngine/Executor/ETree/Statement/ETDMLStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedDelete.h"

namespace Vireo
{
namespace SQLEngine
{
    // A searched DELETE as a row-count statement.
    class ETSearchedDelete final : public ETDMLStatementWrapper<ETDoSearchedDelete>
    {
    public:
        // The condition is ETBooleanTrue for a DELETE without WHERE. A
        // missing part raises SEInvalidArgumentException.
        ETSearchedDelete(Support::AutoPtr<ETUpdatableRelationalExpr> in_target,
                         Support::AutoPtr<ETBooleanExpr> in_condition,
                         Support::AutoPtr<ETMemoryManager> in_memoryManager,
                         const ETDMLBatch::TargetReading& in_reading = ETDMLBatch::TargetReading());

        ~ETSearchedDelete() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        ETBooleanExpr* GetDeleteCond() const;
    };
}
}

#endif
