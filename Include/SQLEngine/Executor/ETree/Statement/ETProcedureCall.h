#ifndef VIREO_SQLENGINE_ETPROCEDURECALL_H
#define VIREO_SQLENGINE_ETPROCEDURECALL_H

#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETProcedure;
    class ETRelationalExpr;

    // The statement of a procedure call: one procedure relation, which the
    // procedure result factory opens to run the call.
    class ETProcedureCall : public ETStatement
    {
    public:
        // Takes the relation over, also when it raises: a null one, or one
        // that is not a procedure, raises SEInvalidArgumentException.
        explicit ETProcedureCall(Support::AutoPtr<ETRelationalExpr> in_procedure);

        ~ETProcedureCall() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // Child 0 is the procedure; any other index raises
        // SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETProcedureCall".
        Support::vireo_wstring GetLogString() const override;

        ETProcedureCall* GetAsProcedureCall() override;

        ETProcedure* GetProcedure() const;

    private:
        ETProcedureCall(const ETProcedureCall&) = delete;
        ETProcedureCall& operator=(const ETProcedureCall&) = delete;

        Support::AutoPtr<ETProcedure> m_procedure;
    };
}
}

#endif
