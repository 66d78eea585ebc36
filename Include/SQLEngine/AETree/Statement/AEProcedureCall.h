#ifndef VIREO_SQLENGINE_AEPROCEDURECALL_H
#define VIREO_SQLENGINE_AEPROCEDURECALL_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The statement of a procedure call; its one operand is the procedure.
    class AEProcedureCall : public AEUnaryExprT<AEStatement, AEProcedure, Support::AutoPtr<AEProcedure>>
    {
    public:
        // A null procedure raises SEInvalidArgumentException.
        explicit AEProcedureCall(Support::AutoPtr<AEProcedure> in_procedure);

        ~AEProcedureCall() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own procedure; one that does not re-bind is
        // deleted and the error goes on. The argument counts are not checked
        // again.
        AEProcedureCall* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEProcedureCall* GetAsProcedureCall() override;
        const AEProcedureCall* GetAsProcedureCall() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

    private:
        AEProcedureCall(const AEProcedureCall& in_other);
    };
}
}

#endif
