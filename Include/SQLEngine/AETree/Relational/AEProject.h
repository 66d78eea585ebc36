#ifndef VIREO_SQLENGINE_AEPROJECT_H
#define VIREO_SQLENGINE_AEPROJECT_H

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // One result column per expression of the projection list, computed
    // over the operand's rows: column n is list element n itself. Children:
    // the operand, then the list.
    class AEProject : public AEUnaryRelationalExpr
    {
    public:
        // A null operand or list raises SEInvalidArgumentException.
        AEProject(Support::AutoPtr<AERelationalExpr> in_operand, Support::AutoPtr<AEValueList> in_projectionList);

        ~AEProject() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEProject* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // The projection list only: the columns depend on it, not on the
        // operand.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        // More than 65,535 elements fail the assertion.
        vireo_uint16 GetColumnCount() const override;

        // A number not below the count raises SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        const IIndexMetadataList* GetIndexes() const override;

        // Kept to itself: column n is expression n, not the operand's column
        // n; the column references in the list mark what they read.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        AEProject* GetAsProject() override;
        const AEProject* GetAsProject() const override;

        // Null after TakeProjectionList.
        AEValueList* GetProjectionList() const;

        // None: SEInvalidOperationException.
        Support::AutoPtr<AEValueList> TakeProjectionList();

        // A null list raises SEInvalidArgumentException, a present one
        // SEInvalidOperationException.
        void SetProjectionList(Support::AutoPtr<AEValueList> in_projectionList);

    private:
        AEProject(const AEProject& in_other);

        Support::AutoPtr<AEValueList> m_projectionList;
    };
}
}

#endif
