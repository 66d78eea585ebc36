#ifndef VIREO_RUR_RURCOLUMN_H
#define VIREO_RUR_RURCOLUMN_H

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace RUR
{
    // A column over its SQL type description and its column metadata, both
    // owned. The base names fall back to the name and the table name only
    // when they are null.
    class RURColumn : public IColumn
    {
    public:
        // Takes both out of their holders. Metadata without a collation is
        // an "InvalidArgument" error, and both are destroyed then.
        RURColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                  Support::AutoPtr<RURColumnMetadata> in_columnMetadata);

        ~RURColumn() override;

        RURSearchable GetSearchable() const override;
        void GetLabel(Support::vireo_wstring& out_label) const override;
        Support::vireo_wstring GetBaseName() const override;
        void GetName(Support::vireo_wstring& out_name) const override;
        Support::vireo_wstring GetBaseTableName() const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RURColumnMetadata* GetColumnMetadata() const override;
        RURUpdatable GetUpdatable() const override;

        // "\tName: " and "\tType: " lines at trace level; the log must not be
        // null.
        void LogColumn(Support::ILogger* in_log) const override;

        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RURNullable IsNullable() const override;
        bool IsUnnamed() const override;
        bool IsSortable() const override;
        RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<ICollation> GetCollation() const override;

    protected:
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::AutoPtr<RURColumnMetadata> m_rurColumnMetadata;

    private:
        RURColumn(const RURColumn&) = delete;
        RURColumn& operator=(const RURColumn&) = delete;
    };
}
}

#endif
