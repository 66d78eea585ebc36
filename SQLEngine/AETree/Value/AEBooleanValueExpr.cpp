#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"

#include <sqlext.h>

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const BOOLEAN_VALUE_FILE = "AETree/Value/AEBooleanValueExpr";
}

namespace Vireo
{
namespace SQLEngine
{
    AEBooleanValueExpr::AEBooleanValueExpr(AutoPtr<AEBooleanExpr> in_booleanExpr)
    {
        if (in_booleanExpr.IsNull())
        {
            SE_THROW_INVALID_ARG(BOOLEAN_VALUE_FILE);
        }
        ReplaceBooleanExpr(std::move(in_booleanExpr));
        m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_BIT, false, ZUZ_BUFFER_OWNED));
    }

    AEBooleanValueExpr::AEBooleanValueExpr(const AEBooleanValueExpr& in_other) : AEValueExpr(in_other)
    {
        if (!in_other.m_booleanExpr.IsNull())
        {
            ReplaceBooleanExpr(AutoPtr<AEBooleanExpr>(static_cast<AEBooleanExpr*>(in_other.m_booleanExpr->Clone())));
        }
    }

    AEBooleanValueExpr::~AEBooleanValueExpr()
    {
    }

    void AEBooleanValueExpr::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitBooleanValue(this);
    }

    AEBooleanValueExpr* AEBooleanValueExpr::Clone() const
    {
        return new AEBooleanValueExpr(*this);
    }

    AENodeType AEBooleanValueExpr::GetNodeType() const
    {
        return AE_NT_VX_BOOLEANVALUE;
    }

    vireo_wstring AEBooleanValueExpr::GetLogString() const
    {
        return vireo_wstring(L"AEBooleanValueExpr");
    }

    vireo_uint32 AEBooleanValueExpr::GetChildCount() const
    {
        return 1;
    }

    AENode* AEBooleanValueExpr::Child(vireo_uint32 in_index) const
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(BOOLEAN_VALUE_FILE);
        }
        if (m_booleanExpr.IsNull())
        {
            SE_THROW_INVALID_OPR("GetChild", BOOLEAN_VALUE_FILE);
        }
        return m_booleanExpr.Get();
    }

    AENode* AEBooleanValueExpr::GetChild(vireo_uint32 in_index)
    {
        return Child(in_index);
    }

    const AENode* AEBooleanValueExpr::GetChild(vireo_uint32 in_index) const
    {
        return Child(in_index);
    }

    void AEBooleanValueExpr::Validate()
    {
        if (m_booleanExpr.IsNull())
        {
            AE_THROW_INVALID_AET(BOOLEAN_VALUE_FILE);
        }
        if (m_typeMetadata.IsNull())
        {
            AE_THROW_INVALID_AET(BOOLEAN_VALUE_FILE);
        }
        AEValueExpr::Validate();
    }

    AEBooleanValueExpr* AEBooleanValueExpr::GetAsBooleanValueExpr()
    {
        return this;
    }

    const AEBooleanValueExpr* AEBooleanValueExpr::GetAsBooleanValueExpr() const
    {
        return this;
    }

    void AEBooleanValueExpr::ReplaceBooleanExpr(AutoPtr<AEBooleanExpr> in_booleanExpr)
    {
        if (in_booleanExpr.Get() == m_booleanExpr.Get())
        {
            // The installed condition handed back: keep it, never free it.
            in_booleanExpr.Relinquish();
        }
        else
        {
            m_booleanExpr = std::move(in_booleanExpr);
        }
        if (!m_booleanExpr.IsNull())
        {
            m_booleanExpr->SetParent(this);
        }
    }
}
}
