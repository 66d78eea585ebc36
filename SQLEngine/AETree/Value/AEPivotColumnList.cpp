/*
 * A list node whose children are pivot columns, with typed access to them and a query that runs
 * over them. HasDynamicParameterExpr reads its entries through GetEntry, which relies on the base
 * list's GetChild.
 */
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEPivotColumnList::AEPivotColumnList()
    {
    }

    AEPivotColumnList::AEPivotColumnList(const AEPivotColumnList& in_other) : AENodeListT(in_other)
    {
    }

    AEPivotColumnList::~AEPivotColumnList()
    {
    }

    void AEPivotColumnList::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitPivotColumnList(this);
    }

    AEPivotColumnList* AEPivotColumnList::Clone() const
    {
        return new AEPivotColumnList(*this);
    }

    AENodeType AEPivotColumnList::GetNodeType() const
    {
        return AE_NT_PIVOTCOLUMNLIST;
    }

    vireo_wstring AEPivotColumnList::GetLogString() const
    {
        return vireo_wstring(L"AEPivotColumnList");
    }

    // The cast is unchecked, so a child of another node type would be misread here. The const_cast
    // lets a const list hand out an entry that the caller can change.
    AEPivotColumn* AEPivotColumnList::GetEntry(vireo_uint32 in_index) const
    {
        // Every child is an entry of this list.
        return static_cast<AEPivotColumn*>(const_cast<AENode*>(GetChild(in_index)));
    }

    // Stops at the first entry that reports a parameter; an empty list gives false.
    bool AEPivotColumnList::HasDynamicParameterExpr() const
    {
        for (vireo_uint32 i = 0; i < GetChildCount(); ++i)
        {
            if (GetEntry(i)->HasDynamicParameterExpr())
            {
                return true;
            }
        }
        return false;
    }
}
}
