#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include <algorithm>

#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const RELATIONAL_EXPR_FILE = "AETree/Relational/AERelationalExpr";
}

#define AE_RELATIONAL_REFUSED_DOWN_CAST(in_class, in_name)                                       \
    in_class* AERelationalExpr::in_name()                                                        \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, RELATIONAL_EXPR_FILE);                                    \
    }                                                                                            \
    const in_class* AERelationalExpr::in_name() const                                            \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, RELATIONAL_EXPR_FILE);                                    \
    }

namespace Vireo
{
namespace SQLEngine
{
    AERelationalExpr::AERelationalExpr() :
        m_indexes(new RURExtIndexMetadataList(false)),
        m_canUseCache(false),
        m_materializedExpr(nullptr),
        m_origin(nullptr),
        m_isOuterJoinExpr(false)
    {
    }

    AERelationalExpr::AERelationalExpr(const AERelationalExpr& in_other) :
        AEQueryOperation(in_other),
        m_indexes(new RURExtIndexMetadataList(false)),
        m_canUseCache(in_other.m_canUseCache),
        m_materializedExpr(nullptr),
        m_origin(&in_other),
        m_isOuterJoinExpr(in_other.m_isOuterJoinExpr)
    {
    }

    AERelationalExpr::~AERelationalExpr()
    {
        // A reference may unregister itself while it is told.
        const std::vector<AEColumn*> columns(m_referencedColumns);
        for (AEColumn* column : columns)
        {
            column->NotifyNamedRelationDestroyed(this);
        }
    }

    bool AERelationalExpr::IsRelationalExpr() const
    {
        return true;
    }

    AERelationalExpr* AERelationalExpr::GetAsRelationalExpr()
    {
        return this;
    }

    const AERelationalExpr* AERelationalExpr::GetAsRelationalExpr() const
    {
        return this;
    }

    bool AERelationalExpr::IsBinaryRelationalExpr() const
    {
        return false;
    }

    bool AERelationalExpr::IsUnaryRelationalExpr() const
    {
        return false;
    }

    bool AERelationalExpr::IsNamed() const
    {
        return false;
    }

    void AERelationalExpr::SetIsOuterJoinExpr(bool in_isOuterJoinExpr)
    {
        m_isOuterJoinExpr = in_isOuterJoinExpr;
    }

    bool AERelationalExpr::IsOuterJoinExpr() const
    {
        return m_isOuterJoinExpr;
    }

    void AERelationalExpr::EvaluateUseCaching()
    {
    }

    bool AERelationalExpr::FindQColumn(const AEQColumnName&, bool, bool, AEColumnInfo&)
    {
        SE_THROW_INVALID_OPR("FindQColumn", RELATIONAL_EXPR_FILE);
    }

    const IIndexMetadataList* AERelationalExpr::GetIndexes() const
    {
        return m_indexes.Get();
    }

    AE_RELATIONAL_REFUSED_DOWN_CAST(AEBinaryRelationalExpr, GetAsBinaryRelationalExpr)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEUnaryRelationalExpr, GetAsUnaryRelationalExpr)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AENamedRelationalExpr, GetAsNamedRelationalExpr)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEAggregate, GetAsAggregate)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AECrossJoin, GetAsCrossJoin)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEDistinct, GetAsDistinct)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEDummyTable, GetAsDummyTable)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEExcept, GetAsExcept)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEIntersect, GetAsIntersect)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEJoin, GetAsJoin)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEProcedure, GetAsProcedure)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEProject, GetAsProject)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AESelect, GetAsSelect)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AESubQuery, GetAsSubQuery)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AETable, GetAsTable)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AETableConstructor, GetAsTableConstructor)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AETop, GetAsTop)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEUnion, GetAsUnion)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEUnpivot, GetAsUnpivot)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEPivot, GetAsPivot)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AEInsertionTable, GetAsInsertionTable)
    AE_RELATIONAL_REFUSED_DOWN_CAST(AENativeRelationalExpr, GetAsNativeRelationalExpr)

    void AERelationalExpr::AddReferencedColumn(AEColumn* in_column)
    {
        m_referencedColumns.push_back(in_column);
    }

    const std::vector<AEColumn*>& AERelationalExpr::GetReferencedColumns() const
    {
        return m_referencedColumns;
    }

    void AERelationalExpr::RemoveReferencedColumn(AEColumn* in_column)
    {
        const auto found = std::find(m_referencedColumns.begin(), m_referencedColumns.end(), in_column);
        if (m_referencedColumns.end() != found)
        {
            m_referencedColumns.erase(found);
        }
    }

    void AERelationalExpr::UpdateReferencedColumns(ETRelationalExpr* in_expr)
    {
        for (AEColumn* column : m_referencedColumns)
        {
            column->SetMaterializedRelationalExpr(in_expr);
        }
        const vireo_uint32 childCount = GetChildCount();
        for (vireo_uint32 i = 0; i < childCount; ++i)
        {
            AENode* child = GetChild(i);
            if ((nullptr != child) && child->IsRelationalExpr())
            {
                child->GetAsRelationalExpr()->UpdateReferencedColumns(in_expr);
            }
        }
    }

    void AERelationalExpr::SetCanUseCache(bool in_canUseCache)
    {
        m_canUseCache = in_canUseCache;
        const vireo_uint32 childCount = GetChildCount();
        for (vireo_uint32 i = 0; i < childCount; ++i)
        {
            AENode* child = GetChild(i);
            if ((nullptr != child) && child->IsRelationalExpr())
            {
                child->GetAsRelationalExpr()->SetCanUseCache(in_canUseCache);
            }
        }
    }
}
}
