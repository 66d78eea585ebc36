/*
 * A pivot column node that wraps one operand, a list of values, and may carry a name. The name
 * shows in the log text once SetName has accepted one, and copies keep it.
 */
#include "SQLEngine/AETree/Value/AEPivotColumn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEPivotColumn::AEPivotColumn(const SharedPtr<AEValueList>& in_values) : UnsafeSharedObjectT(in_values)
    {
    }

    AEPivotColumn::AEPivotColumn(const AEPivotColumn& in_other) : UnsafeSharedObjectT(in_other), m_name(in_other.m_name)
    {
    }

    AEPivotColumn::~AEPivotColumn()
    {
    }

    void AEPivotColumn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitPivotColumn(this);
    }

    AEPivotColumn* AEPivotColumn::Clone() const
    {
        return new AEPivotColumn(*this);
    }

    AENodeType AEPivotColumn::GetNodeType() const
    {
        return AE_NT_PIVOTCOLUMN;
    }

    vireo_wstring AEPivotColumn::GetLogString() const
    {
        return m_name.IsNull() ? vireo_wstring(L"AEPivotColumn") : vireo_wstring(L"AEPivotColumn: ") + m_name;
    }

    // An empty name is refused before anything is stored, so a failed call leaves the earlier name
    // in place.
    void AEPivotColumn::SetName(const vireo_wstring& in_name)
    {
        if (in_name.IsEmpty())
        {
            SE_THROW_INVALID_ARG("AETree/Value/AEPivotColumn");
        }
        m_name = in_name;
    }

    // Gives false when there is no list; otherwise the answer is the list's own.
    bool AEPivotColumn::HasDynamicParameterExpr() const
    {
        // The values may have been taken out.
        const AEValueList* values = GetOperand();
        return (nullptr != values) && values->HasDynamicParameterExpr();
    }
}
}
