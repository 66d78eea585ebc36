#ifndef VIREO_SQLENGINE_AESEARCHEDUPDATE_H
#define VIREO_SQLENGINE_AESEARCHEDUPDATE_H

#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;

    // UPDATE a table (child 0) SET assignments (child 1) WHERE a condition
    // (child 2).
    class AESearchedUpdate :
        public AETernaryExprT<AERowCountStatement, AETable, AESetClauseList, AEBooleanExpr, Support::AutoPtr<AETable>,
                              Support::AutoPtr<AESetClauseList>, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException and destroys what
        // was given.
        // Every DEFAULT of the SET list takes its column's metadata.
        AESearchedUpdate(Support::AutoPtr<AETable> in_table, Support::AutoPtr<AESetClauseList> in_setClauses,
                         Support::AutoPtr<AEBooleanExpr> in_condition);

        ~AESearchedUpdate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own table; one that does not re-bind is
        // deleted and the error goes on.
        AESearchedUpdate* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AESearchedUpdate* GetAsSearchedUpdate() override;
        const AESearchedUpdate* GetAsSearchedUpdate() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

    private:
        AESearchedUpdate(const AESearchedUpdate& in_other);

        // A DEFAULT of the SET list refers to the metadata of its column.
        void UpdateDefaultMetadata();
    };
}
}

#endif
