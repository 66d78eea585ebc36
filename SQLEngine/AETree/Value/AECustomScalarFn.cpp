#include "SQLEngine/AETree/Value/AECustomScalarFn.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const CUSTOM_SCALAR_FN_FILE = "AETree/Value/AECustomScalarFn";
}

namespace Vireo
{
namespace SQLEngine
{
    AECustomScalarFn::AECustomScalarFn(const SharedPtr<RURExtScalarFunction>& in_scalarFn,
                                       AutoPtr<AEValueList> in_arguments) :
        m_scalarFn(in_scalarFn)
    {
        VIREO_ASSERT(!m_scalarFn.IsNull());
        if (!in_arguments.IsNull())
        {
            m_isDynamicParameterExpr = in_arguments->HasDynamicParameterExpr();
            SetArguments(std::move(in_arguments));
        }
        m_scalarFn->GetName(m_scalarFnName);
        m_typeMetadata.Reset(m_scalarFn->GetOutputMetadata()->Clone());
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AECustomScalarFn::AECustomScalarFn(const AECustomScalarFn& in_other) :
        AEValueExpr(in_other),
        m_scalarFnName(in_other.m_scalarFnName),
        m_scalarFn(in_other.m_scalarFn),
        m_arguments(in_other.m_arguments)
    {
        m_arguments.Attach(this);
        m_typeMetadata.Reset(m_scalarFn->GetOutputMetadata()->Clone());
    }

    AECustomScalarFn::~AECustomScalarFn()
    {
    }

    void AECustomScalarFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCustomScalarFn(this);
    }

    AECustomScalarFn* AECustomScalarFn::Clone() const
    {
        return new AECustomScalarFn(*this);
    }

    AENodeType AECustomScalarFn::GetNodeType() const
    {
        return AE_NT_VX_CUSTOM_SCALAR_FN;
    }

    vireo_wstring AECustomScalarFn::GetLogString() const
    {
        return vireo_wstring(L"AECustomScalarFn: ") + m_scalarFnName;
    }

    vireo_uint32 AECustomScalarFn::GetChildCount() const
    {
        return HasArguments() ? 1 : 0;
    }

    AENode* AECustomScalarFn::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AECustomScalarFn*>(this)->GetChild(in_index));
    }

    const AENode* AECustomScalarFn::GetChild(vireo_uint32 in_index) const
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(CUSTOM_SCALAR_FN_FILE);
        }
        if (!HasArguments())
        {
            SE_THROW_INVALID_OPR("GetChild", CUSTOM_SCALAR_FN_FILE);
        }
        return m_arguments.Get();
    }

    void AECustomScalarFn::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_arguments.Get());
    }

    void AECustomScalarFn::UpdateMetadata(RURExtDataEngineContext&)
    {
        std::vector<const SqlTypeMetadata*> argumentTypes;
        if (HasArguments())
        {
            const vireo_uint32 count = m_arguments.Get()->GetChildCount();
            argumentTypes.reserve(count);
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                argumentTypes.push_back(m_arguments.Get()->GetValueExpr(i)->GetMetadata());
            }
        }
        if (m_scalarFn->UpdateMetadata(
                Span<const SqlTypeMetadata* const>(argumentTypes.data(), argumentTypes.size()), nullptr))
        {
            m_typeMetadata.Reset(m_scalarFn->GetOutputMetadata()->Clone());
        }
    }

    bool AECustomScalarFn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_CUSTOM_SCALAR_FN != in_another->GetNodeType())
        {
            return false;
        }
        const AECustomScalarFn* other = in_another->GetAsValueExpr()->GetAsCustomScalarFn();
        return m_scalarFnName.IsEqual(other->m_scalarFnName, true) &&
               (m_scalarFn->GetInputMetadata().size() == other->m_scalarFn->GetInputMetadata().size());
    }

    AECustomScalarFn* AECustomScalarFn::GetAsCustomScalarFn()
    {
        return this;
    }

    const AECustomScalarFn* AECustomScalarFn::GetAsCustomScalarFn() const
    {
        return this;
    }

    AutoPtr<AEValueList> AECustomScalarFn::TakeArguments()
    {
        return m_arguments.Take("TakeArguments", CUSTOM_SCALAR_FN_FILE, __LINE__);
    }

    void AECustomScalarFn::SetArguments(AutoPtr<AEValueList> in_arguments)
    {
        m_arguments.Set(std::move(in_arguments), this, "SetArguments", CUSTOM_SCALAR_FN_FILE, __LINE__);
    }

    Span<const SqlTypeMetadata* const> AECustomScalarFn::GetExpectedArgMetadata() const
    {
        return m_scalarFn->GetInputMetadata();
    }
}
}
