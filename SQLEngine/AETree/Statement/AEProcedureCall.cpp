#include "SQLEngine/AETree/Statement/AEProcedureCall.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEProcedureCall::AEProcedureCall(AutoPtr<AEProcedure> in_procedure) : AEUnaryExprT(std::move(in_procedure))
    {
    }

    AEProcedureCall::AEProcedureCall(const AEProcedureCall& in_other) : AEUnaryExprT(in_other)
    {
    }

    AEProcedureCall::~AEProcedureCall()
    {
    }

    void AEProcedureCall::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitProcedureCall(this);
    }

    AEProcedureCall* AEProcedureCall::Clone() const
    {
        AutoPtr<AEProcedureCall> copy(new AEProcedureCall(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AEProcedureCall::GetNodeType() const
    {
        return AE_NT_STMT_PROCEDURECALL;
    }

    vireo_wstring AEProcedureCall::GetLogString() const
    {
        return vireo_wstring(L"AEProcedureCall");
    }

    AEProcedureCall* AEProcedureCall::GetAsProcedureCall()
    {
        return this;
    }

    const AEProcedureCall* AEProcedureCall::GetAsProcedureCall() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEProcedureCall::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::CALL;
    }
}
}
