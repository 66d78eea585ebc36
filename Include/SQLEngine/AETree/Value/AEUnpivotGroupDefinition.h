#ifndef VIREO_SQLENGINE_AEUNPIVOTGROUPDEFINITION_H
#define VIREO_SQLENGINE_AEUNPIVOTGROUPDEFINITION_H

#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Vireo
{
namespace SQLEngine
{
    // One IN entry of an UNPIVOT clause: the column references (child 0,
    // one per measure name) and, when the entry gives them, the alias values
    // (child 1, one per unpivot name). Counted: held through SharedPtr.
    class AEUnpivotGroupDefinition : public Support::UnsafeSharedObjectT<AENode>
    {
    public:
        // A null column list raises SEInvalidArgumentException; a null
        // alias list means none.
        AEUnpivotGroupDefinition(Support::AutoPtr<AEValueList> in_columns, Support::AutoPtr<AEValueList> in_aliases);

        ~AEUnpivotGroupDefinition() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies both lists.
        AEUnpivotGroupDefinition* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // 2 with an alias list, else 1.
        vireo_uint32 GetChildCount() const override;

        // Past the children: SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        AEUnpivotGroupDefinition* GetAsUnpivotGroupDefinition() override;
        const AEUnpivotGroupDefinition* GetAsUnpivotGroupDefinition() const override;

        // The columns, then the aliases when there are some.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        bool HasAlias() const
        {
            return !m_aliases.IsNull();
        }

        AEValueList* GetColumnList() const
        {
            return m_columns.Get();
        }

        // Null without aliases.
        AEValueList* GetAliasList() const
        {
            return m_aliases.Get();
        }

    private:
        AEUnpivotGroupDefinition(const AEUnpivotGroupDefinition& in_other);

        Support::AutoPtr<AEValueList> m_columns;
        Support::AutoPtr<AEValueList> m_aliases;
    };
}
}

#endif
