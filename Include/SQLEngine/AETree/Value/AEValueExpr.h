#ifndef VIREO_SQLENGINE_AEVALUEEXPR_H
#define VIREO_SQLENGINE_AEVALUEEXPR_H

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEAggrFunction;
    class AEBinaryValueExpr;
    class AEBooleanValueExpr;
    class AEColumn;
    class AECountStarAggrFunction;
    class AECustomAggregateFn;
    class AECustomScalarFn;
    class AEDefault;
    class AEIntervalLiteral;
    class AELiteral;
    class AEParameter;
    class AEProxyColumn;
    class AEScalarFn;
    class AESearchedCase;
    class AESearchedWhenClause;
    class AESimpleCase;
    class AESimpleWhenClause;
    class AEUnaryValueExpr;
    class ETValueExpr;
    struct AEQColumnName;

    // The base of every node that stands for a scalar value. It is also a RUR
    // column (its names, attributes and type seen as a result column) and is
    // held through SharedPtr by the nodes and lists that have it as operand.
    // It owns its SQL type (set by the concrete class) and its column
    // attributes (a default RURColumnMetadata: unnamed, nullability unknown,
    // searchable, read-only).
    class AEValueExpr : public AENode, public RUR::IColumn, public Support::UnsafeSharedObject
    {
    public:
        ~AEValueExpr() override;

        using AENode::UpdateMetadata;

        // A deep copy of the value's subtree, detached, with no references.
        AEValueExpr* Clone() const override = 0;

        bool IsValueExpr() const override;
        AEValueExpr* GetAsValueExpr() override;
        const AEValueExpr* GetAsValueExpr() const override;

        // Does nothing; a value whose type depends on the data engine's
        // context derives it again.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

        virtual bool IsBinaryValueExpr() const;
        virtual AEBinaryValueExpr* GetAsBinaryValueExpr();
        virtual const AEBinaryValueExpr* GetAsBinaryValueExpr() const;
        virtual bool IsUnaryValueExpr() const;
        virtual AEUnaryValueExpr* GetAsUnaryValueExpr();
        virtual const AEUnaryValueExpr* GetAsUnaryValueExpr() const;

        void GetLabel(Support::vireo_wstring& out_label) const override;
        // The base column name, or the name when that is null.
        Support::vireo_wstring GetBaseName() const override;
        void GetName(Support::vireo_wstring& out_name) const override;
        // The base table name, or the table name when that is null.
        Support::vireo_wstring GetBaseTableName() const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        RUR::RURUpdatable GetUpdatable() const override;
        RUR::RURSearchable GetSearchable() const override;
        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RUR::RURNullable IsNullable() const override;
        bool IsUnnamed() const override;
        bool IsSortable() const override;
        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<RUR::ICollation> GetCollation() const override;
        void LogColumn(Support::ILogger* in_log) const override;

        // The value's type; none set raises SEInvalidOperationException.
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        virtual AEAggrFunction* GetAsAggrFunction();
        virtual const AEAggrFunction* GetAsAggrFunction() const;
        virtual AEBooleanValueExpr* GetAsBooleanValueExpr();
        virtual const AEBooleanValueExpr* GetAsBooleanValueExpr() const;
        virtual AEColumn* GetAsColumn();
        virtual const AEColumn* GetAsColumn() const;
        virtual AECountStarAggrFunction* GetAsCountStarAggrFunction();
        virtual const AECountStarAggrFunction* GetAsCountStarAggrFunction() const;
        virtual AEDefault* GetAsDefault();
        virtual const AEDefault* GetAsDefault() const;
        virtual AELiteral* GetAsLiteral();
        virtual const AELiteral* GetAsLiteral() const;
        virtual AEIntervalLiteral* GetAsIntervalLiteral();
        virtual const AEIntervalLiteral* GetAsIntervalLiteral() const;
        virtual AEParameter* GetAsParameter();
        virtual const AEParameter* GetAsParameter() const;
        virtual AEProxyColumn* GetAsProxyColumn();
        virtual const AEProxyColumn* GetAsProxyColumn() const;
        virtual AESearchedCase* GetAsSearchedCase();
        virtual const AESearchedCase* GetAsSearchedCase() const;
        virtual AESearchedWhenClause* GetAsSearchedWhenClause();
        virtual const AESearchedWhenClause* GetAsSearchedWhenClause() const;
        virtual AESimpleCase* GetAsSimpleCase();
        virtual const AESimpleCase* GetAsSimpleCase() const;
        virtual AESimpleWhenClause* GetAsSimpleWhenClause();
        virtual const AESimpleWhenClause* GetAsSimpleWhenClause() const;
        virtual AECustomAggregateFn* GetAsCustomAggregateFn();
        virtual const AECustomAggregateFn* GetAsCustomAggregateFn() const;
        virtual AECustomScalarFn* GetAsCustomScalarFn();
        virtual const AECustomScalarFn* GetAsCustomScalarFn() const;
        virtual AEScalarFn* GetAsScalarFn();
        virtual const AEScalarFn* GetAsScalarFn() const;

        // The four name parts from the name getters; the quoted flags of
        // out_name stay as they are.
        void GetQColName(AEQColumnName& out_name) const;

        // Whether the value's own qualified name matches a possibly partly
        // qualified reference: the column part must be equal, and every
        // other part the reference gives. A quoted part compares under
        // in_quotedCaseSensitive, an unquoted one under in_caseSensitive. A
        // value without a name matches nothing; a reference without a column
        // part fails the assertion.
        bool MatchName(const AEQColumnName& in_qColName, bool in_caseSensitive,
                       bool in_quotedCaseSensitive) const;

        // Names an unnamed value: name and label in_name, no base column
        // name. A named value fails the assertion.
        void SetName(const Support::vireo_wstring& in_name);

        bool IsDynamicParameterExpr() const
        {
            return m_isDynamicParameterExpr;
        }

        bool IsNullExpr() const
        {
            return m_isNullExpr;
        }

        // Sets the flag on this node and its whole value sub-tree; a child
        // that is neither a value nor a value list refuses (GetAsValueExpr).
        void SetDynamicParameterExpr(bool in_value);

        // The execution form built from this node; not owned, never copied.
        ETValueExpr* GetMaterializedExpr() const
        {
            return m_materializedExpr;
        }

        void SetMaterializedExpr(ETValueExpr* in_expr)
        {
            m_materializedExpr = in_expr;
        }

    protected:
        AEValueExpr();

        // A detached copy with copies of both metadata and no execution form.
        AEValueExpr(const AEValueExpr& in_other);

        Support::AutoPtr<Support::SqlTypeMetadata> m_typeMetadata;
        Support::AutoPtr<RUR::RURColumnMetadata> m_colMetadata;
        bool m_isDynamicParameterExpr;
        bool m_isNullExpr;

    private:
        ETValueExpr* m_materializedExpr;
    };
}
}

#endif
