#ifndef VIREO_SQLENGINE_AEQUERY_H
#define VIREO_SQLENGINE_AEQUERY_H

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The statement of a query: its one operand is the query operation
    // whose rows are the result (a relation, or a sort over one).
    class AEQuery : public AEUnaryExprT<AEStatement, AEQueryOperation, Support::AutoPtr<AEQueryOperation>>
    {
    public:
        // An empty holder raises SEInvalidArgumentException.
        explicit AEQuery(Support::AutoPtr<AEQueryOperation> in_operand);

        ~AEQuery() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own nodes; a copy that does not re-bind is
        // deleted and the error goes on.
        AEQuery* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEQuery* GetAsQuery() override;
        const AEQuery* GetAsQuery() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        // One holder per column of the operand, in column order.
        Support::AutoPtr<RUR::RURResultSetColumns> CreateResultSetColumns();

        // Points holder i of in_columns at the operand's column i.
        void UpdateResultSetColumns(RUR::IColumns* in_columns);

    private:
        AEQuery(const AEQuery& in_other);
    };
}
}

#endif
