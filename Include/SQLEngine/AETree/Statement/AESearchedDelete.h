#ifndef VIREO_SQLENGINE_AESEARCHEDDELETE_H
#define VIREO_SQLENGINE_AESEARCHEDDELETE_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;

    // DELETE FROM a table (child 0) WHERE a condition (child 1); a statement
    // without WHERE has the always-true condition.
    class AESearchedDelete :
        public AEBinaryExprT<AERowCountStatement, AETable, AEBooleanExpr, Support::AutoPtr<AETable>,
                             Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException and destroys what
        // was given.
        AESearchedDelete(Support::AutoPtr<AETable> in_table, Support::AutoPtr<AEBooleanExpr> in_condition);

        ~AESearchedDelete() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own table; one that does not re-bind is
        // deleted and the error goes on.
        AESearchedDelete* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AESearchedDelete* GetAsSearchedDelete() override;
        const AESearchedDelete* GetAsSearchedDelete() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

    private:
        AESearchedDelete(const AESearchedDelete& in_other);
    };
}
}

#endif
