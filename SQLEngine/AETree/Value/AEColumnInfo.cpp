#include "SQLEngine/AETree/Value/AEColumnInfo.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    AEColumnInfo::AEColumnInfo() :
        m_namedRelExpr(nullptr),
        m_materializedRelExpr(nullptr),
        m_colNumInNamedRelExpr(SE_INVALID_COLUMN_NUMBER),
        m_colNumInMaterializedRelExpr(SE_INVALID_COLUMN_NUMBER),
        m_isOuterRef(false)
    {
    }

    AEColumnInfo::AEColumnInfo(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum) :
        m_namedRelExpr(in_namedRelation),
        m_materializedRelExpr(nullptr),
        m_colNumInNamedRelExpr(in_colNum),
        m_colNumInMaterializedRelExpr(SE_INVALID_COLUMN_NUMBER),
        m_isOuterRef(false)
    {
        if (nullptr == in_namedRelation)
        {
            SE_THROW_INVALID_ARG("AETree/Value/AEColumnInfo");
        }
    }

    bool AEColumnInfo::IsValid() const
    {
        return !m_queryScope.IsNull() && (nullptr != m_namedRelExpr) &&
               (SE_INVALID_COLUMN_NUMBER != m_colNumInNamedRelExpr);
    }

    void AEColumnInfo::SetQueryScopeResolved(const Support::SharedPtr<AEQueryScope>& in_scope)
    {
        m_queryScope = in_scope;
        m_queryScopeResolved = in_scope;
    }
}
}
