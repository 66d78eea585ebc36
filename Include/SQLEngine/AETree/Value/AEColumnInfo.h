/*
 * Keeps the result of resolving a column reference as a plain record whose inline setters check
 * nothing. It holds two pairs of relation and column number, one for the named relation and one
 * for a materialized one, and each half is set on its own. Neither relation is deleted here, so
 * both must stay alive while any copy may still be asked for them.
 */
#ifndef VIREO_SQLENGINE_AECOLUMNINFO_H
#define VIREO_SQLENGINE_AECOLUMNINFO_H

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENamedRelationalExpr;
    class ETRelationalExpr;

    // The binding of a column reference: the relation that produces the
    // column, its number there, and the query scope that resolved it. A
    // value, copied freely (the scope is shared).
    class AEColumnInfo
    {
    public:
        AEColumnInfo();

        // A null relation raises SEInvalidArgumentException.
        AEColumnInfo(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum);

        // A scope, a relation and a column number are set.
        bool IsValid() const;

        void SetQueryScopeResolved(const Support::SharedPtr<AEQueryScope>& in_scope);
        // Returned by value, so the caller shares ownership and the scope outlives this record if
        // need be.
        Support::SharedPtr<AEQueryScope> GetQueryScopeResolved() const
        {
            return m_queryScopeResolved;
        }

        // Stores null as well, without the constructor's check. The column number keeps its old
        // value, so moving the reference to another relation means setting both.
        void SetNamedRelationalExpr(AENamedRelationalExpr* in_namedRelation)
        {
            m_namedRelExpr = in_namedRelation;
        }

        AENamedRelationalExpr* GetNamedRelationalExpr() const
        {
            return m_namedRelExpr;
        }

        // Leaves the named pair as it was, so the original binding can still be read afterwards.
        void SetMaterializedRelationalExpr(ETRelationalExpr* in_relation)
        {
            m_materializedRelExpr = in_relation;
        }

        ETRelationalExpr* GetMaterializedRelationalExpr() const
        {
            return m_materializedRelExpr;
        }

        void SetColumnNumberInNamedRelationalExpr(vireo_uint16 in_colNum)
        {
            m_colNumInNamedRelExpr = in_colNum;
        }

        vireo_uint16 GetColumnNumberInNamedRelationalExpr() const
        {
            return m_colNumInNamedRelExpr;
        }

        void SetColumnNumberInMaterializedRelationalExpr(vireo_uint16 in_colNum)
        {
            m_colNumInMaterializedRelExpr = in_colNum;
        }

        vireo_uint16 GetColumnNumberInMaterializedRelationalExpr() const
        {
            return m_colNumInMaterializedRelExpr;
        }

        // Kept as given; setting it changes neither the relations nor the scope.
        void SetOuterRef(bool in_isOuterRef)
        {
            m_isOuterRef = in_isOuterRef;
        }

        bool IsOuterRef() const
        {
            return m_isOuterRef;
        }

    private:
        Support::SharedPtr<AEQueryScope> m_queryScope;
        AENamedRelationalExpr* m_namedRelExpr;
        ETRelationalExpr* m_materializedRelExpr;
        vireo_uint16 m_colNumInNamedRelExpr;
        vireo_uint16 m_colNumInMaterializedRelExpr;
        bool m_isOuterRef;
        Support::SharedPtr<AEQueryScope> m_queryScopeResolved;
    };
}
}

#endif
