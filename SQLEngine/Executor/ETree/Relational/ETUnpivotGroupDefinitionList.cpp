#include "SQLEngine/Executor/ETree/Relational/ETUnpivotGroupDefinitionList.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETUnpivotGroupDefinitionList::ETUnpivotGroupDefinitionList()
    {
    }

    ETUnpivotGroupDefinitionList::~ETUnpivotGroupDefinitionList()
    {
    }

    void ETUnpivotGroupDefinitionList::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitUnpivotGroupDefinitionList(this);
    }

    ETNodeType ETUnpivotGroupDefinitionList::GetNodeType() const
    {
        return ET_NT_UNPIVOT_GROUP_DEFINITION_LIST;
    }

    Support::vireo_wstring ETUnpivotGroupDefinitionList::GetLogString() const
    {
        return Support::vireo_wstring(L"ETUnpivotGroupDefinitionList");
    }

    void ETUnpivotGroupDefinitionList::Open()
    {
        for (const Support::SharedPtr<ETUnpivotGroupDefinition>& group : m_nodes)
        {
            group->Open();
        }
    }

    void ETUnpivotGroupDefinitionList::Close()
    {
        for (const Support::SharedPtr<ETUnpivotGroupDefinition>& group : m_nodes)
        {
            group->Close();
        }
    }
}
}
