#include "SQLEngine/AETree/Value/AENull.h"

#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AENull::AENull() :
        m_nullMetadata(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_WCHAR, false, ZUZ_BUFFER_OWNED))
    {
        m_nullMetadata->SetLength(1);
        m_isNullExpr = true;
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AENull::AENull(const AENull& in_other) :
        AETerminalExprT(in_other), m_nullMetadata(in_other.m_nullMetadata->Clone())
    {
    }

    AENull::~AENull()
    {
    }

    void AENull::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNull(this);
    }

    AENull* AENull::Clone() const
    {
        return new AENull(*this);
    }

    AENodeType AENull::GetNodeType() const
    {
        return AE_NT_VX_NULL;
    }

    vireo_wstring AENull::GetLogString() const
    {
        return vireo_wstring(L"AENull");
    }

    SqlTypeMetadata* AENull::GetMetadata() const
    {
        return m_nullMetadata.Get();
    }
}
}
