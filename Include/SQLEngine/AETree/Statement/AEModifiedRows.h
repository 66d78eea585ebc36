#ifndef VIREO_SQLENGINE_AEMODIFIEDROWS_H
#define VIREO_SQLENGINE_AEMODIFIEDROWS_H

#include <vector>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtResultSet;

    // A data-changing statement (child 1) that also returns the rows it
    // changed, carrying the target table's columns named by child 0. Only
    // INSERT, INSERT DEFAULT VALUES and searched DELETE, UPDATE and UPSERT
    // are wrapped.
    class AEModifiedRows :
        public AEBinaryExprT<AEStatement, AEValueList, AERowCountStatement, Support::AutoPtr<AEValueList>,
                             Support::AutoPtr<AERowCountStatement>>
    {
    public:
        // A null operand, or a statement of another kind, raises
        // SEInvalidArgumentException and leaves nothing.
        AEModifiedRows(Support::AutoPtr<AEValueList> in_returnedColumns,
                       Support::AutoPtr<AERowCountStatement> in_statement);

        ~AEModifiedRows() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Both operands copied by their own Clone, the statement's clone
        // rules included, then the whole copy re-bound to its own nodes; a
        // copy that does not re-bind is deleted and the error goes on.
        AEModifiedRows* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEModifiedRows* GetAsModifiedRows() override;
        const AEModifiedRows* GetAsModifiedRows() const override;

        // Code 0 without a name: the statement returns rows, not a count.
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        // The data-source table behind the wrapped statement's target.
        Support::SharedPtr<RURExtResultSet> GetTargetTable() const;

        // The column numbers of the references in in_columns, in order,
        // repetitions kept. An empty list, or one of 65,535 entries or more,
        // fails the assertion.
        static std::vector<vireo_uint16> ColumnsToIndices(AEValueList& in_columns);

    private:
        AEModifiedRows(const AEModifiedRows& in_other);
    };
}
}

#endif
