/*
 * Wires an UPDATE with a search condition, or its upsert variant, into the executor tree. The
 * target with its columns, the set clauses, the condition and the memory manager are packed into
 * the parameters of ETDoSearchedUpdate and given to the ETDMLStatementWrapper base. The class then
 * identifies the node and forwards requests for the condition to the operation.
 */
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"

#include "RUR/IColumns.h"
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
        // Gathers the constructor's arguments into the single object the base class takes. The
        // five owned parts are moved twice, into these parameters and then into the fields, so
        // each has one owner at any time.
        ETDoSearchedUpdate::Params MakeSearchedUpdateParams(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                              AutoPtr<RUR::IColumns> in_targetColumns,
                                              AutoPtr<ETSetClauseList> in_setClauses,
                                              AutoPtr<ETBooleanExpr> in_condition,
                                              AutoPtr<ETMemoryManager> in_memoryManager, bool in_isUpsert, const ETDMLBatch::TargetReading& in_reading)
        {
            ETDoSearchedUpdate::Params params;
            params.m_target = std::move(in_target);
            params.m_targetColumns = std::move(in_targetColumns);
            params.m_setClauses = std::move(in_setClauses);
            params.m_condition = std::move(in_condition);
            params.m_memoryManager = std::move(in_memoryManager);
            // Upsert is a setting of the same operation, not a node of its own: visitors and
            // GetNodeType see a searched update in both cases.
            params.m_isUpsert = in_isUpsert;
            // Constant for the plain update; the variant that returns rows lets its caller decide.
            params.m_coalesceParameterSets = true;
            params.m_reading = in_reading;
            return params;
        }
    }

    ETSearchedUpdate::ETSearchedUpdate(AutoPtr<ETUpdatableRelationalExpr> in_target,
                                       AutoPtr<RUR::IColumns> in_targetColumns,
                                       AutoPtr<ETSetClauseList> in_setClauses, AutoPtr<ETBooleanExpr> in_condition,
                                       AutoPtr<ETMemoryManager> in_memoryManager, bool in_isUpsert, const ETDMLBatch::TargetReading& in_reading) :
        ETDMLStatementWrapper<SQLEngine::ETDoSearchedUpdate>(
            MakeSearchedUpdateParams(std::move(in_target), std::move(in_targetColumns), std::move(in_setClauses),
                                     std::move(in_condition), std::move(in_memoryManager), in_isUpsert, in_reading))
    {
    }

    ETSearchedUpdate::~ETSearchedUpdate()
    {
    }

    void ETSearchedUpdate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSearchedUpdate(this);
    }

    ETNodeType ETSearchedUpdate::GetNodeType() const
    {
        return ET_NT_SEARCHED_UPDATE;
    }

    vireo_wstring ETSearchedUpdate::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedUpdate");
    }

    ETBooleanExpr* ETSearchedUpdate::GetUpdateCond() const
    {
        // Answered by the operation, which was given the condition at construction. The caller
        // must not delete the result.
        return GetOperation().GetUpdateCond();
    }
}
}
