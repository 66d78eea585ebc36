#ifndef VIREO_SQLENGINE_AESEARCHEDUPSERT_H
#define VIREO_SQLENGINE_AESEARCHEDUPSERT_H

#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;

    // UPSERT on a table (child 0): SET assignments (child 1) WHERE a
    // condition (child 2), inserting the rows it does not find.
    class AESearchedUpsert :
        public AETernaryExprT<AERowCountStatement, AETable, AESetClauseList, AEBooleanExpr, Support::AutoPtr<AETable>,
                              Support::AutoPtr<AESetClauseList>, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException and destroys what
        // was given.
        // Every DEFAULT of the SET list takes its column's metadata.
        AESearchedUpsert(Support::AutoPtr<AETable> in_table, Support::AutoPtr<AESetClauseList> in_setClauses,
                         Support::AutoPtr<AEBooleanExpr> in_condition);

        ~AESearchedUpsert() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own table; one that does not re-bind is
        // deleted and the error goes on.
        AESearchedUpsert* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AESearchedUpsert* GetAsSearchedUpsert() override;
        const AESearchedUpsert* GetAsSearchedUpsert() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

    private:
        AESearchedUpsert(const AESearchedUpsert& in_other);
    };
}
}

#endif
