#ifndef VIREO_SQLENGINE_AESUBQUERY_H
#define VIREO_SQLENGINE_AESUBQUERY_H

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A query expression used as a relation: a derived table, the input of
    // PIVOT or UNPIVOT, the relation of EXISTS, IN and quantified
    // comparisons and of a common table expression. Its columns are its
    // operand's (under a correlation column list's names when there is
    // one); it is known by its correlation name alone. It records whether
    // it reads columns of an enclosing query and the clause it stands in.
    class AESubQuery :
        public AEUnaryExprT<AENamedRelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        AESubQuery(Support::AutoPtr<AERelationalExpr> in_operand, const Support::vireo_wstring& in_corName,
                   bool in_isCorrelated, AEQSClauseType in_clauseType);

        // in_isInFromClause true stands for AE_QS_FROM, false for AE_QS_NONE.
        AESubQuery(Support::AutoPtr<AERelationalExpr> in_operand, const Support::vireo_wstring& in_corName,
                   bool in_isCorrelated, bool in_isInFromClause);

        ~AESubQuery() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESubQuery* Clone() const override;
        AENodeType GetNodeType() const override;

        // "AESubQuery: " and the correlation name.
        Support::vireo_wstring GetLogString() const override;

        vireo_uint16 GetColumnCount() const override;

        // Uncorrelated, its whole operand may be cached; correlated, only
        // the tables below it, whose rows do not depend on the outer row.
        void EvaluateUseCaching() override;

        AESubQuery* GetAsSubQuery() override;
        const AESubQuery* GetAsSubQuery() const override;

        // Passed on to the operand unchanged.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        // Empty catalog and schema; the correlation name.
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;

        // The operand's column.
        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

        bool IsCorrelated() const
        {
            return m_isCorrelated;
        }

        AEQSClauseType GetClauseType() const
        {
            return m_clauseType;
        }

        bool IsInFromClause() const
        {
            return AE_QS_FROM == m_clauseType;
        }

        bool IsInUnpivotClause() const
        {
            return AE_QS_UNPIVOT == m_clauseType;
        }

        bool IsInPivotClause() const
        {
            return AE_QS_PIVOT == m_clauseType;
        }

    private:
        AESubQuery(const AESubQuery& in_other);

        bool m_isCorrelated;
        AEQSClauseType m_clauseType;
    };
}
}

#endif
