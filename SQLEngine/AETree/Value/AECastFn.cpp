#include "SQLEngine/AETree/Value/AECastFn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECastFn::AECastFn(const vireo_wstring& in_name, SEScalarFnID in_id, AutoPtr<SqlTypeMetadata> in_metadata,
                       AutoPtr<RUR::RURColumnMetadata> in_columnMetadata, AutoPtr<AEValueList> in_arguments,
                       std::vector<SqlTypeMetadata*>& in_argMetadata, const vireo_wstring& in_formatString) :
        AEScalarFn(in_name, in_id, std::move(in_metadata), std::move(in_columnMetadata), std::move(in_arguments),
                   in_argMetadata),
        m_formatString(in_formatString)
    {
    }

    AECastFn::AECastFn(const AECastFn& in_other) : AEScalarFn(in_other), m_formatString(in_other.m_formatString)
    {
    }

    AECastFn::~AECastFn()
    {
    }

    void AECastFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCastFn(this);
    }

    AECastFn* AECastFn::Clone() const
    {
        return new AECastFn(*this);
    }

    AENodeType AECastFn::GetNodeType() const
    {
        return AE_NT_VX_CAST_FN;
    }

    vireo_wstring AECastFn::GetLogString() const
    {
        vireo_wstring text(L"AECastFn: ");
        if (m_formatString.IsNull() || m_formatString.IsEmpty())
        {
            return text;
        }
        // Doubled quotes keep the format readable as one quoted token.
        vireo_wstring quoted(m_formatString);
        quoted.Replace(vireo_wstring(L"\""), vireo_wstring(L"\"\""));
        return text + vireo_wstring(L"FORMAT: \"") + quoted + vireo_wstring(L"\"");
    }

    bool AECastFn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (!AEScalarFn::IsEqual(in_another))
        {
            return false;
        }
        // Exact: a format's case changes what it reads or writes.
        return m_formatString.IsEqual(in_another->GetAsValueExpr()->GetAsScalarFn()->GetAsCastFn()->m_formatString,
                                      true);
    }

    AECastFn* AECastFn::GetAsCastFn()
    {
        return this;
    }

    const AECastFn* AECastFn::GetAsCastFn() const
    {
        return this;
    }
}
}
