#ifndef VIREO_SQLENGINE_AEPROXYCOLUMN_H
#define VIREO_SQLENGINE_AEPROXYCOLUMN_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEForwardedColumnT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class ETRelationalExpr;

    // Stands in a query's select list, HAVING or ORDER BY for a value the
    // query's aggregation computes: column in_colNum of the aggregation once
    // that is built, the referenced value before. Every column question goes
    // to that column or value. A copy has no referenced value: made before
    // the aggregation exists it can describe nothing and refuses every
    // column question with SELogicErrorException. A proxy leaves its scope's
    // proxy list when it dies.
    class AEProxyColumn : public AEForwardedColumnT<AETerminalExprT<AEValueExpr>>
    {
    public:
        // An empty scope fails the assertion; an empty value, or a column
        // number beyond the given relation's columns, raises
        // SEInvalidArgumentException.
        AEProxyColumn(const Support::SharedPtr<AEValueExpr>& in_refVal,
                      const Support::SharedPtr<AEQueryScope>& in_qsResolved,
                      AERelationalExpr* in_relExpr, vireo_uint16 in_colNum);

        ~AEProxyColumn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEProxyColumn* Clone() const override;
        AENodeType GetNodeType() const override;
        // Unbound: SELogicErrorException.
        Support::vireo_wstring GetLogString() const override;
        // The referenced value and the relation, where there are.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        // The same relation and column number; the proxy must be bound.
        bool IsEqual(const AENode* in_another) const override;

        AEProxyColumn* GetAsProxyColumn() override;
        const AEProxyColumn* GetAsProxyColumn() const override;

        // Not shared; null in a copy.
        AEValueExpr* GetRefVal() const
        {
            return m_refVal.Get();
        }

        Support::SharedPtr<AEValueExpr> GetRefColumn() const
        {
            return m_refVal;
        }

        // Binds the proxy to the aggregation (or, for a copied tree, to the
        // aggregation's copy).
        void SetRelationalExpr(AERelationalExpr* in_relExpr)
        {
            m_relExpr = in_relExpr;
        }

        // An execution relation the materializer reads the value from in
        // place of the relation's execution form; not owned, not copied.
        ETRelationalExpr* GetMaterializedRelationalExpr() const
        {
            return m_materializedRelExpr;
        }

        void SetMaterializedRelationalExpr(ETRelationalExpr* in_relExpr)
        {
            m_materializedRelExpr = in_relExpr;
        }

        Support::SharedPtr<AEQueryScope> GetQueryScopeResolved() const
        {
            return m_qsResolved;
        }

        AERelationalExpr* GetRelationalExpr() const
        {
            return m_relExpr;
        }

        vireo_uint16 GetColumnNum() const
        {
            return m_colNum;
        }

        // The column of the relation when there is one (a bound proxy without
        // column number: SELogicErrorException), else the value; neither:
        // SELogicErrorException.
        RUR::IColumn* GetColumn() const;

    protected:
        RUR::IColumn* GetForwardedColumn() const override
        {
            return GetColumn();
        }

    private:
        AEProxyColumn(const AEProxyColumn& in_other);

        static const Support::vireo_wstring s_separator;

        Support::SharedPtr<AEQueryScope> m_qsResolved;
        ETRelationalExpr* m_materializedRelExpr;
        Support::SharedPtr<AEValueExpr> m_refVal;
        AERelationalExpr* m_relExpr;
        vireo_uint16 m_colNum;
    };
}
}

#endif
