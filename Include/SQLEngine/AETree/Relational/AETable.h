#ifndef VIREO_SQLENGINE_AETABLE_H
#define VIREO_SQLENGINE_AETABLE_H

#include <set>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/SESortInfo.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class RURExtResultSet;

    // The leaf that stands for one table of the data source. Its base
    // columns are holders over the data-source table's columns, so that
    // column references and execution nodes keep their pointers when
    // SetTable re-binds the node to another table of the same shape. It
    // carries what the data-changing statements and the pass-down record on
    // a table: the statement mark, the updated columns, the delivered order.
    class AETable : public AETerminalExprT<AENamedRelationalExpr>
    {
    public:
        // A null table raises SEInvalidArgumentException, one without a
        // column list AEInvalidAetException.
        explicit AETable(const Support::SharedPtr<RURExtResultSet>& in_table);

        // The same, keeping in_sortInfo, then taking over in_source's
        // correlation name and column names.
        AETable(const Support::SharedPtr<RURExtResultSet>& in_table, const AENamedRelationalExpr* in_source,
                const SESortInfo& in_sortInfo);

        ~AETable() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Over the data-source table's own copy; a table that cannot be
        // copied raises SEInvalidOperationException naming "AETable".
        AETable* Clone() const override;

        AENodeType GetNodeType() const override;

        // "AETable: " and the name parts: c.s.t, s.t or t.
        Support::vireo_wstring GetLogString() const override;

        // The same node type and name parts, and data-source tables of the
        // same catalog, schema and table name.
        bool IsEqual(const AENode* in_another) const override;

        vireo_uint16 GetColumnCount() const override;
        AETable* GetAsTable() override;
        const AETable* GetAsTable() const override;
        const IIndexMetadataList* GetIndexes() const override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        // With a correlation name the catalog and schema are empty and the
        // table name is the correlation name.
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;

        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

        Support::SharedPtr<RURExtResultSet> GetTable() const;

        // Whether both data-source tables report the same catalog, schema
        // and table name, whatever the correlation names: the identity that
        // tells whether a statement reads the table it writes.
        bool HasSameDataSourceTable(const AETable& in_other) const;

        // Whether a table below in_node stands for this table's data-source
        // table (HasSameDataSourceTable), common-table-expression references
        // looked through: a statement that writes this table reads it there.
        bool IsReadBelow(AENode* in_node) const;

        // Re-binds the node to a table with as many columns, re-pointing the
        // holders in place. A null table, or one of another column count,
        // raises SEInvalidArgumentException and changes nothing.
        void SetTable(const Support::SharedPtr<RURExtResultSet>& in_table);

        void SetIsUpdate();
        void SetIsDelete();
        void SetIsUpsert();
        bool IsUpdate() const;
        bool IsDelete() const;
        bool IsUpsert() const;

        // Only for an update or upsert target; otherwise
        // SEInvalidArgumentException.
        void SetUpdatedColumnIndexes(const std::set<vireo_uint16>& in_columns);

        const std::set<vireo_uint16>& GetUpdatedColumnIndexes() const
        {
            return m_updatedColumnIndexes;
        }

        const SESortInfo& GetPassdownSortInfo() const
        {
            return m_sortInfo;
        }

    private:
        enum StatementMark
        {
            MARK_NONE = 0,
            MARK_UPDATE = 1,
            MARK_DELETE = 2,
            MARK_UPSERT = 3
        };

        AETable(const AETable& in_other);

        void InitializeColumns();

        Support::SharedPtr<RURExtResultSet> m_table;
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
        std::set<vireo_uint16> m_updatedColumnIndexes;
        StatementMark m_statementMark;
        SESortInfo m_sortInfo;
    };
}
}

#endif
