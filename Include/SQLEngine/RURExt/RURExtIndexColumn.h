#ifndef VIREO_SQLENGINE_RUREXTINDEXCOLUMN_H
#define VIREO_SQLENGINE_RUREXTINDEXCOLUMN_H

#include "RUR/IColumn.h"
#include "SQLEngine/RURExt/ColumnSortOrder.h"

namespace Vireo
{
namespace SQLEngine
{
    // One key column of an index: a table column with a sort order. Every
    // question about the column goes to the table's column, which the index
    // column does not own: a table's columns outlive its index descriptions.
    class RURExtIndexColumn : public RUR::IColumn
    {
    public:
        // A null column fails the assertion "in_column".
        RURExtIndexColumn(RUR::IColumn* in_column, ColumnSortOrder in_sortOrder);

        // The same column and order.
        RURExtIndexColumn(const RURExtIndexColumn& in_other);

        RURExtIndexColumn& operator=(const RURExtIndexColumn& in_other) = default;

        ~RURExtIndexColumn() override;

        RUR::RURSearchable GetSearchable() const override;
        void GetLabel(Support::vireo_wstring& out_label) const override;
        void GetName(Support::vireo_wstring& out_name) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;
        RUR::RURUpdatable GetUpdatable() const override;

        // A null log fails the assertion "in_log".
        void LogColumn(Support::ILogger* in_log) const override;

        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RUR::RURNullable IsNullable() const override;
        bool IsUnnamed() const override;
        bool IsSortable() const override;
        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<RUR::ICollation> GetCollation() const override;

        ColumnSortOrder GetSortOrder() const
        {
            return m_sortOrder;
        }

    private:
        RUR::IColumn* m_column;
        ColumnSortOrder m_sortOrder;
    };
}
}

#endif
