#ifndef VIREO_SQLENGINE_AERENAMEDCOLUMN_H
#define VIREO_SQLENGINE_AERENAMEDCOLUMN_H

#include "RUR/IColumn.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A column of a named relation presented under another name (a derived
    // column list): its own name and label, named; everything else, the SQL
    // type included, is the wrapped column's. The wrapped column is not
    // owned and must outlive this one.
    class AERenamedColumn : public RUR::IColumn
    {
    public:
        // Takes in_metadata over: its name and label become in_name and it
        // is no longer unnamed. A null column or metadata fails the assertion.
        AERenamedColumn(RUR::IColumn* in_column, Support::AutoPtr<RUR::RURColumnMetadata> in_metadata,
                        const Support::vireo_wstring& in_name);

        ~AERenamedColumn() override;

        RUR::RURSearchable GetSearchable() const override;
        void GetLabel(Support::vireo_wstring& out_label) const override;
        void GetName(Support::vireo_wstring& out_name) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;
        RUR::RURUpdatable GetUpdatable() const override;
        void LogColumn(Support::ILogger* in_log) const override;
        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RUR::RURNullable IsNullable() const override;
        bool IsUnnamed() const override;
        bool IsSortable() const override;
        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<RUR::ICollation> GetCollation() const override;

        RUR::IColumn* GetWrappedColumn() const
        {
            return m_column;
        }

    private:
        AERenamedColumn(const AERenamedColumn&) = delete;
        AERenamedColumn& operator=(const AERenamedColumn&) = delete;

        RUR::IColumn* m_column;
        Support::AutoPtr<RUR::RURColumnMetadata> m_metadata;
    };
}
}

#endif
