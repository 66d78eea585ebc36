/*
 * Wires a DELETE with a search condition into the executor tree. The target, condition, memory
 * manager and reading settings are packed into the parameters of ETDoSearchedDelete, which the
 * ETDMLStatementWrapper base receives. The class keeps no state of its own here: it identifies the
 * node and passes on requests for the condition.
 */
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"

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
        // Called from the constructor's initialiser list, so it must not depend on the statement,
        // which does not exist yet. The three owned parts arrive by value and end up in the
        // returned parameters.
        ETDoSearchedDelete::Params MakeSearchedDeleteParams(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                              AutoPtr<ETBooleanExpr> in_condition,
                                              AutoPtr<ETMemoryManager> in_memoryManager, const ETDMLBatch::TargetReading& in_reading)
        {
            ETDoSearchedDelete::Params params;
            params.m_target = std::move(in_target);
            params.m_condition = std::move(in_condition);
            params.m_memoryManager = std::move(in_memoryManager);
            // A plain delete has no say in this; ETSearchedDeleteModifiedRows exposes it as an
            // argument.
            params.m_coalesceParameterSets = true;
            params.m_reading = in_reading;
            return params;
        }
    }

    ETSearchedDelete::ETSearchedDelete(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                       AutoPtr<ETBooleanExpr> in_condition,
                                       AutoPtr<ETMemoryManager> in_memoryManager, const ETDMLBatch::TargetReading& in_reading) :
        ETDMLStatementWrapper<SQLEngine::ETDoSearchedDelete>(
            MakeSearchedDeleteParams(std::move(in_target), std::move(in_condition), std::move(in_memoryManager), in_reading))
    {
    }

    ETSearchedDelete::~ETSearchedDelete()
    {
    }

    void ETSearchedDelete::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSearchedDelete(this);
    }

    ETNodeType ETSearchedDelete::GetNodeType() const
    {
        return ET_NT_SEARCHED_DELETE;
    }

    vireo_wstring ETSearchedDelete::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedDelete");
    }

    ETBooleanExpr* ETSearchedDelete::GetDeleteCond() const
    {
        // The condition moved into the operation's parameters during construction, so the
        // operation is asked for it. The pointer is lent, not given away.
        return GetOperation().GetDeleteCond();
    }
}
}
