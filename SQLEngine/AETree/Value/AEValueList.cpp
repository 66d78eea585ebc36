#include "SQLEngine/AETree/Value/AEValueList.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    // The most elements a column list can count.
    const vireo_uint32 MAX_VALUE_LIST_LENGTH = 65535;
}

namespace Vireo
{
namespace SQLEngine
{
    AEValueList::AEValueList()
    {
    }

    AEValueList::AEValueList(const AEValueList& in_other) :
        UnsafeSharedObject(in_other), AENodeListT(in_other), IColumns(in_other)
    {
    }

    AEValueList::~AEValueList()
    {
    }

    void AEValueList::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitValueList(this);
    }

    AEValueList* AEValueList::Clone() const
    {
        return new AEValueList(*this);
    }

    AEValueList* AEValueList::GetAsValueList()
    {
        return this;
    }

    const AEValueList* AEValueList::GetAsValueList() const
    {
        return this;
    }

    AENodeType AEValueList::GetNodeType() const
    {
        return AE_NT_VALUELIST;
    }

    vireo_wstring AEValueList::GetLogString() const
    {
        return vireo_wstring(L"AEValueList");
    }

    RUR::IColumn* AEValueList::GetColumn(vireo_uint16 in_column) const
    {
        return const_cast<AEValueExpr*>(GetValueExpr(in_column));
    }

    void AEValueList::AddNode(SharedPtr<AEValueExpr> in_value)
    {
        const vireo_uint32 count = GetChildCount();
        if (count >= MAX_VALUE_LIST_LENGTH)
        {
            LocalizableStringVecBuilder params(2);
            params.AddParameter(count + 1).AddParameter(MAX_VALUE_LIST_LENGTH);
            SETHROW(SESqlErrorException(SE_ERR_MAX_COLUMNS_IN_SELECT_EXCEEDED, std::move(params.GetParameters())));
        }
        AENodeListT::AddNode(std::move(in_value));
    }

    vireo_uint16 AEValueList::GetColumnCount() const
    {
        return VIREO_NUMBER_CAST(vireo_uint16, GetChildCount());
    }

    void AEValueList::LogColumns(ILogger* in_log) const
    {
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            GetValueExpr(i)->LogColumn(in_log);
        }
    }

    bool AEValueList::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        return (AE_NT_VALUELIST == in_another->GetNodeType()) &&
               (GetChildCount() == in_another->GetChildCount());
    }

    bool AEValueList::HasDynamicParameterExpr() const
    {
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (GetValueExpr(i)->IsDynamicParameterExpr())
            {
                return true;
            }
        }
        return false;
    }

    void AEValueList::SetDynamicParameterExpr(bool in_value)
    {
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            GetValueExpr(i)->SetDynamicParameterExpr(in_value);
        }
    }

    AEValueExpr* AEValueList::GetValueExpr(vireo_uint32 in_index)
    {
        return static_cast<AEValueExpr*>(GetChild(in_index));
    }

    const AEValueExpr* AEValueList::GetValueExpr(vireo_uint32 in_index) const
    {
        return static_cast<const AEValueExpr*>(GetChild(in_index));
    }
}
}
