#ifndef VIREO_SQLENGINE_ETSEARCHEDUPDATE_H
#define VIREO_SQLENGINE_ETSEARCHEDUPDATE_H

#include "SQLEngine/Executor/ETree/Statement/ETDMLStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedUpdate.h"

namespace Vireo
{
namespace SQLEngine
{
    // A searched UPDATE (or upsert) as a row-count statement.
    class ETSearchedUpdate final : public ETDMLStatementWrapper<ETDoSearchedUpdate>
    {
    public:
        // The condition is ETBooleanTrue for an UPDATE without WHERE; the
        // column descriptions are read while it is built and then dropped.
        // See ETDoSearchedUpdate for what is refused.
        ETSearchedUpdate(Support::AutoPtr<ETUpdatableRelationalExpr> in_target,
                         Support::AutoPtr<RUR::IColumns> in_targetColumns,
                         Support::AutoPtr<ETSetClauseList> in_setClauses, Support::AutoPtr<ETBooleanExpr> in_condition,
                         Support::AutoPtr<ETMemoryManager> in_memoryManager, bool in_isUpsert,
                         const ETDMLBatch::TargetReading& in_reading = ETDMLBatch::TargetReading());

        ~ETSearchedUpdate() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        ETBooleanExpr* GetUpdateCond() const;
    };
}
}

#endif
