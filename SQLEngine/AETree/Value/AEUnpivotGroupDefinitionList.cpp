/*
 * Keeps AEUnpivotGroupDefinition nodes together as one list node of the tree. Storage and copying
 * come from the AENodeListT base; this class adds the node's identity and typed access to the
 * entries.
 */
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEUnpivotGroupDefinitionList::AEUnpivotGroupDefinitionList()
    {
    }

    AEUnpivotGroupDefinitionList::AEUnpivotGroupDefinitionList(const AEUnpivotGroupDefinitionList& in_other) :
        AENodeListT(in_other)
    {
    }

    AEUnpivotGroupDefinitionList::~AEUnpivotGroupDefinitionList()
    {
    }

    void AEUnpivotGroupDefinitionList::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitUnpivotGroupDefinitionList(this);
    }

    AEUnpivotGroupDefinitionList* AEUnpivotGroupDefinitionList::Clone() const
    {
        return new AEUnpivotGroupDefinitionList(*this);
    }

    AENodeType AEUnpivotGroupDefinitionList::GetNodeType() const
    {
        return AE_NT_UNPIVOTGROUPDEFINITIONLIST;
    }

    vireo_wstring AEUnpivotGroupDefinitionList::GetLogString() const
    {
        return vireo_wstring(L"AEUnpivotGroupDefinitionList");
    }

    // The const GetChild yields a const node, so the cast is what lets a const list hand out a
    // modifiable entry. The index is passed on without a check here.
    AEUnpivotGroupDefinition* AEUnpivotGroupDefinitionList::GetEntry(vireo_uint32 in_index) const
    {
        return const_cast<AENode*>(GetChild(in_index))->GetAsUnpivotGroupDefinition();
    }
}
}
