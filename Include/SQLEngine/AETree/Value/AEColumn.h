#ifndef VIREO_SQLENGINE_AECOLUMN_H
#define VIREO_SQLENGINE_AECOLUMN_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;

    // A reference to a column of a named relation, registered with that
    // relation while both live. Every column question is answered by the
    // relation's column, or, once materialized into an outer, cross or
    // conditioned join, by the join's output column. A reference whose
    // relation died first and that no join describes refuses every column
    // question with SELogicErrorException: nothing is left to read.
    class AEColumn : public AETerminalExprT<AEValueExpr>
    {
    public:
        AEColumn(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum);

        AEColumn(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum,
                 const Support::SharedPtr<AEQueryScope>& in_scope);

        // An info that is not IsValid raises SEInvalidArgumentException.
        explicit AEColumn(const AEColumnInfo& in_info);

        ~AEColumn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEColumn* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // Appends the named relation.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        // The same relation and column number.
        bool IsEqual(const AENode* in_another) const override;

        void GetLabel(Support::vireo_wstring& out_label) const override;
        Support::vireo_wstring GetBaseName() const override;
        void GetName(Support::vireo_wstring& out_name) const override;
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
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AEColumn* GetAsColumn() override;
        const AEColumn* GetAsColumn() const override;

        // Binds the reference to another relation, keeping the column number.
        void SetNamedRelationalExpr(AENamedRelationalExpr* in_namedRelation);
        AENamedRelationalExpr* GetNamedRelationalExpr() const;

        // Told by a relation that dies: the reference no longer reads it.
        void NotifyNamedRelationDestroyed(AERelationalExpr* in_relation);

        // The materialized column number once a materialized relation is
        // set, else the number in the named relation; SetColumnNum likewise.
        vireo_uint16 GetColumnNum() const;
        void SetColumnNum(vireo_uint16 in_colNum);

        // The execution-tree relation the column reads from at execution.
        void SetMaterializedRelationalExpr(ETRelationalExpr* in_relation)
        {
            m_colInfo.SetMaterializedRelationalExpr(in_relation);
        }

        ETRelationalExpr* GetMaterializedRelationalExpr() const
        {
            return m_colInfo.GetMaterializedRelationalExpr();
        }

        // The scope that resolved the reference; none fails the assertion.
        Support::SharedPtr<AEQueryScope> GetQueryScopeResolved() const;

        bool IsOuterRef() const
        {
            return m_colInfo.IsOuterRef();
        }

        // The referenced column of the relation.
        RUR::IColumn* GetColumn() const;

        const AEColumnInfo& GetColumnInfo() const
        {
            return m_colInfo;
        }

    private:
        AEColumn(const AEColumn& in_other);

        void Register();

        // The column that names the reference: the named relation's while
        // it lives (even after materialization), else GetColumn().
        RUR::IColumn* GetNamingColumn() const;

        // Between the parts of the qualified name in the log string.
        static const Support::vireo_wstring s_separator;

        AEColumnInfo m_colInfo;
        bool m_hasNamedRelation;
    };
}
}

#endif
