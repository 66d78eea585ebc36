#ifndef VIREO_SQLENGINE_AEINSERTIONTABLE_H
#define VIREO_SQLENGINE_AEINSERTIONTABLE_H

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class AEValueList;

    // The VALUES rows of an INSERT: its columns are the columns the INSERT
    // writes, its children the rows, each exactly as long. A copy reads the
    // columns through the node it was copied from, which must outlive it.
    class AEInsertionTable : public AERelationalExpr
    {
    public:
        // Takes the columns and the rows (in_rows comes back empty). A row
        // of another length raises SQL error 6 with the column count and
        // the row's length; everything taken is then destroyed.
        AEInsertionTable(Support::AutoPtr<RUR::IColumns> in_targetColumns,
                         Support::AutoVector<AEValueList>& in_rows);

        ~AEInsertionTable() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEInsertionTable* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;
        AEInsertionTable* GetAsInsertionTable() override;
        const AEInsertionTable* GetAsInsertionTable() const override;

        // Every value is always produced.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

    private:
        AEInsertionTable(const AEInsertionTable& in_other);

        Support::AutoPtr<RUR::IColumns> m_targetColumns;
        Support::AutoVector<AEValueList> m_rows;
    };
}
}

#endif
