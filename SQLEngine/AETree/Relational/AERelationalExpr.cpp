#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include <algorithm>
#include <cstddef>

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
        m_referencedHoles(0),
        m_referencedHint(0),
        m_isOuterJoinExpr(false)
    {
    }

    AERelationalExpr::AERelationalExpr(const AERelationalExpr& in_other) :
        AEQueryOperation(in_other),
        m_indexes(new RURExtIndexMetadataList(false)),
        m_canUseCache(in_other.m_canUseCache),
        m_materializedExpr(nullptr),
        m_origin(&in_other),
        m_referencedHoles(0),
        m_referencedHint(0),
        m_isOuterJoinExpr(in_other.m_isOuterJoinExpr)
    {
    }

    AERelationalExpr::~AERelationalExpr()
    {
        // A reference may unregister itself while it is told.
        CloseReferencedHoles();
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
        CloseReferencedHoles();
        return m_referencedColumns;
    }

    void AERelationalExpr::RemoveReferencedColumn(AEColumn* in_column)
    {
        // An erase would move every later slot: a select list of n columns,
        // destroyed first to last, would cost n^2 moves. The search starts
        // where the last removal was, where the next one of such a list is.
        std::vector<AEColumn*>& columns = m_referencedColumns;
        const auto hint = columns.begin() + static_cast<std::ptrdiff_t>(std::min(m_referencedHint, columns.size()));
        auto found = std::find(hint, columns.end(), in_column);
        if (columns.end() == found)
        {
            found = std::find(columns.begin(), hint, in_column);
            if (hint == found)
            {
                return;
            }
        }
        *found = nullptr;
        ++m_referencedHoles;
        m_referencedHint = static_cast<size_t>(found - columns.begin());
        while ((!columns.empty()) && (nullptr == columns.back()))
        {
            columns.pop_back();
            --m_referencedHoles;
        }
        // Closed up once half are holes: each slot is moved a bounded
        // number of times over the list's life.
        if (2 * m_referencedHoles > columns.size())
        {
            CloseReferencedHoles();
        }
    }

    void AERelationalExpr::CloseReferencedHoles() const
    {
        if (0 == m_referencedHoles)
        {
            return;
        }
        std::vector<AEColumn*>& columns = m_referencedColumns;
        size_t kept = 0;
        size_t hint = 0;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            if (i == m_referencedHint)
            {
                hint = kept;
            }
            if (nullptr != columns[i])
            {
                columns[kept++] = columns[i];
            }
        }
        columns.resize(kept);
        m_referencedHoles = 0;
        m_referencedHint = hint;
    }

    void AERelationalExpr::UpdateReferencedColumns(ETRelationalExpr* in_expr)
    {
        CloseReferencedHoles();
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
