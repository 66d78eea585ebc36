/*
 * Represents a procedure call as a statement node with the procedure as its single child.
 * Construction accepts any relational expression but keeps it only if its node type says it is a
 * procedure; otherwise the expression is destroyed and an invalid-argument error raised. From then
 * on the node owns the procedure and lends it out through its getters.
 */
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PROCEDURE_CALL_FILE = "Executor/ETree/Statement/ETProcedureCall";

    // The relation as a procedure; any other relation is destroyed.
    ETProcedure* TakeProcedure(AutoPtr<ETRelationalExpr>& io_relation)
    {
        // The type must be tested before the cast below, because static_cast checks nothing at run
        // time. The null test comes first, as GetNodeType is called through the pointer.
        if (io_relation.IsNull() || (ET_NT_PROCEDURE != io_relation->GetNodeType()))
        {
            io_relation.Reset(nullptr);
            SE_THROW_INVALID_ARG(PROCEDURE_CALL_FILE);
        }
        // Relinquish empties io_relation, so the constructor's argument does not delete the
        // procedure that m_procedure now owns.
        return static_cast<ETProcedure*>(io_relation.Relinquish());
    }
}

    ETProcedureCall::ETProcedureCall(AutoPtr<ETRelationalExpr> in_procedure) :
        m_procedure(TakeProcedure(in_procedure))
    {
    }

    ETProcedureCall::~ETProcedureCall()
    {
    }

    void ETProcedureCall::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(nullptr != in_visitor, "%s", "in_visitor");
        in_visitor->VisitProcedureCall(this);
    }

    ETNodeType ETProcedureCall::GetNodeType() const
    {
        return ET_NT_PROCEDURE_CALL;
    }

    ETNode* ETProcedureCall::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(!m_procedure.IsNull(), "%s", "!m_procedure.IsNull()");
        // Index 0 gives the procedure; 1 and above throw.
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(PROCEDURE_CALL_FILE);
        }
        return m_procedure.Get();
    }

    vireo_wstring ETProcedureCall::GetLogString() const
    {
        return vireo_wstring(L"ETProcedureCall");
    }

    ETProcedureCall* ETProcedureCall::GetAsProcedureCall()
    {
        return this;
    }

    ETProcedure* ETProcedureCall::GetProcedure() const
    {
        VIREO_ASSERT_MSG(!m_procedure.IsNull(), "%s", "!m_procedure.IsNull()");
        // Lent to the caller; the statement still owns it.
        return m_procedure.Get();
    }
}
}
