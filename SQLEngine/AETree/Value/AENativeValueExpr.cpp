#include "SQLEngine/AETree/Value/AENativeValueExpr.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace
{
    const char* const NATIVE_VALUE_FILE = "AETree/Value/AENativeValueExpr";
}

namespace Vireo
{
namespace SQLEngine
{
    AENativeValueExpr::AENativeValueExpr(const SharedPtr<RURExtNativeValueExpression>& in_nativeValue,
                                         const SqlTypeMetadata& in_declaredType, AutoPtr<AEValueList> in_paramList,
                                         AutoVector<SqlTypeMetadata>& in_paramMetadata,
                                         const std::vector<vireo_wstring>& in_paramNames) :
        m_paramList(std::move(in_paramList)), m_nativeValue(in_nativeValue), m_paramNames(in_paramNames)
    {
        if (m_paramList.IsNull())
        {
            SE_THROW_INVALID_ARG(NATIVE_VALUE_FILE);
        }
        m_typeMetadata.Reset(in_declaredType.Clone());
        m_paramList->SetParent(this);
        m_paramMetadata.swap(in_paramMetadata);
        SetDynamicParameterExpr(m_paramList->HasDynamicParameterExpr());
    }

    AENativeValueExpr::AENativeValueExpr(const AENativeValueExpr& in_other) :
        AEValueExpr(in_other),
        m_paramList(in_other.GetParamList()->Clone()),
        m_nativeValue(in_other.m_nativeValue),
        m_paramNames(in_other.m_paramNames)
    {
        m_paramList->SetParent(this);
        AEUtils::CloneNativeParameterMetadata(in_other.m_paramMetadata, m_paramMetadata);
    }

    AENativeValueExpr::~AENativeValueExpr()
    {
    }

    void AENativeValueExpr::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNativeValueExpr(this);
    }

    AENativeValueExpr* AENativeValueExpr::Clone() const
    {
        return new AENativeValueExpr(*this);
    }

    AENodeType AENativeValueExpr::GetNodeType() const
    {
        return AE_NT_VX_NATIVE;
    }

    vireo_wstring AENativeValueExpr::GetLogString() const
    {
        return vireo_wstring(L"AENativeValueExpr");
    }

    vireo_uint32 AENativeValueExpr::GetChildCount() const
    {
        return HasParamsList() ? 1 : 0;
    }

    AENode* AENativeValueExpr::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AENativeValueExpr*>(this)->GetChild(in_index));
    }

    const AENode* AENativeValueExpr::GetChild(vireo_uint32 in_index) const
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(NATIVE_VALUE_FILE);
        }
        if (!HasParamsList())
        {
            SE_THROW_INVALID_OPR("GetChild", NATIVE_VALUE_FILE);
        }
        return m_paramList.Get();
    }

    void AENativeValueExpr::Validate()
    {
        if (m_nativeValue.IsNull() || m_paramList.IsNull() || m_typeMetadata.IsNull())
        {
            AE_THROW_INVALID_AET(NATIVE_VALUE_FILE);
        }
        AEUtils::CheckNativeParameterForNullMetadata(m_paramMetadata);
        AEValueExpr::Validate();
    }

    void AENativeValueExpr::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(GetParamList());
    }

    AEValueList* AENativeValueExpr::GetParamList() const
    {
        if (!HasParamsList())
        {
            SE_THROW_INVALID_OPR("GetParamList", NATIVE_VALUE_FILE);
        }
        return m_paramList.Get();
    }

    SharedPtr<RURExtNativeValueExpression> AENativeValueExpr::GetNativeValue() const
    {
        if (m_nativeValue.IsNull())
        {
            SE_THROW_INVALID_OPR("GetNativeValue", NATIVE_VALUE_FILE);
        }
        return m_nativeValue;
    }
}
}
