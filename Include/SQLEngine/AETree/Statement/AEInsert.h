#ifndef VIREO_SQLENGINE_AEINSERT_H
#define VIREO_SQLENGINE_AEINSERT_H

#include <vector>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class RURExtDataEngineContext;

    // INSERT INTO a table (child 0), optionally naming its columns (child 2,
    // when the list has entries), from a source relation (child 1): VALUES
    // rows or a query. A constructed insert is checked: counts, the
    // conversion of every source column and duplicate target columns.
    class AEInsert :
        public AEBinaryExprT<AERowCountStatement, AETable, AERelationalExpr, Support::AutoPtr<AETable>,
                             Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // Takes the three nodes, types DEFAULT values and numeric literals
        // of the source's table constructors for their target columns, then
        // validates. A statement naming no columns passes an empty list. Any
        // failure leaves no node.
        AEInsert(Support::AutoPtr<AETable> in_table, Support::AutoPtr<AEValueList> in_insertColumns,
                 Support::AutoPtr<AERelationalExpr> in_source, RURExtDataEngineContext* in_context);

        ~AEInsert() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own nodes; one that does not re-bind is
        // deleted and the error goes on.
        AEInsert* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The conversion checks, the count and duplicate checks on the first
        // call only, then the children.
        void Validate() override;

        AEInsert* GetAsInsert() override;
        const AEInsert* GetAsInsert() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        AEValueList* GetInsertColumns()
        {
            return m_insertColumns.Get();
        }

        const AEValueList* GetInsertColumns() const
        {
            return m_insertColumns.Get();
        }

        // None: SEInvalidOperationException.
        Support::AutoPtr<AEValueList> TakeInsertColumns();

        // A null list raises SEInvalidArgumentException, a held one
        // SEInvalidOperationException.
        void SetInsertColumns(Support::AutoPtr<AEValueList> in_insertColumns);

        // Whether the source reads the target's data-source table, through
        // common table expressions too; computed once.
        bool IsRecursive();

        // SQL error 6 with the source's column count and the listed (or
        // table) column count.
        void ValidateNumberColumns();

        void UpdateDefaultAndLiteralMetadata();

    private:
        AEInsert(const AEInsert& in_other);

        // The target's column metadata in insert order.
        std::vector<Support::SqlTypeMetadata*> GetTargetTypes();

        Support::AutoPtr<AEValueList> m_insertColumns;
        RURExtDataEngineContext* m_context;
        bool m_isRecursiveKnown;
        bool m_isRecursive;
        bool m_isValidated;
    };
}
}

#endif
