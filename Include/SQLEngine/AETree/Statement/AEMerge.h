#ifndef VIREO_SQLENGINE_AEMERGE_H
#define VIREO_SQLENGINE_AEMERGE_H

#include "SQLEngine/AETree/AEQuinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    class ISupportedConversions;

    // MERGE INTO a target table (child 0) USING a source relation (child 1)
    // ON a condition (child 2): matched rows take the assignments (child 3),
    // unmatched source rows insert the values (the last child), into the
    // named columns when a list names them (child 4 then). An empty
    // assignment or value list means that clause is absent. Checked once,
    // when built; never executed, and never cloned.
    class AEMerge :
        public AEQuinaryExprT<AERowCountStatement, AETable, AERelationalExpr, AEBooleanExpr, AESetClauseList,
                              AEValueList, Support::AutoPtr<AETable>, Support::AutoPtr<AERelationalExpr>,
                              Support::AutoPtr<AEBooleanExpr>, Support::AutoPtr<AESetClauseList>,
                              Support::AutoPtr<AEValueList>>
    {
    public:
        // Takes the six nodes, types DEFAULT values and numeric literals of
        // the insert values for their columns and validates. in_conversions
        // must outlive the node. Any failure leaves no node.
        AEMerge(Support::AutoPtr<AETable> in_target, Support::AutoPtr<AERelationalExpr> in_source,
                Support::AutoPtr<AEBooleanExpr> in_condition, Support::AutoPtr<AESetClauseList> in_assignments,
                Support::AutoPtr<AEValueList> in_insertColumns, Support::AutoPtr<AEValueList> in_insertValues,
                const ISupportedConversions& in_conversions);

        ~AEMerge() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy re-bound to its own nodes; a copy that does not re-bind is
        // deleted and the error goes on.
        AEMerge* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The checks run once; construction has run them.
        void Validate() override;

        AEMerge* GetAsMerge() override;
        const AEMerge* GetAsMerge() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        bool HasWhenMatchedClause() const;
        bool HasWhenNotMatchedClause() const;

        AEValueList* GetInsertColumnList()
        {
            return m_insertColumnList.Get();
        }

        const AEValueList* GetInsertColumnList() const
        {
            return m_insertColumnList.Get();
        }

        // A null list raises SEInvalidArgumentException, a held one
        // SEInvalidOperationException.
        void SetInsertColumnList(Support::AutoPtr<AEValueList> in_insertColumns);

        // None: SEInvalidOperationException.
        Support::AutoPtr<AEValueList> TakeInsertColumnList();

        // Whether the source reads the target's data-source table, not
        // looking through common-table-expression references; computed once.
        bool IsRecursive();

    private:
        AEMerge(const AEMerge& in_other);

        void UpdateMetadataAndValidate();

        // The insert counts and the duplicate insert columns.
        void ValidateNumberColumns();

        // The metadata of insert column i: a listed column's, else the
        // target's column i.
        const Support::SqlTypeMetadata& GetInsertColumnMetadata(vireo_uint32 in_column);

        Support::AutoPtr<AEValueList> m_insertColumnList;
        const ISupportedConversions& m_conversions;
        bool m_isRecursiveKnown;
        bool m_isRecursive;
        bool m_isValidated;
    };
}
}

#endif
