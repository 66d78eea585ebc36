#ifndef VIREO_RUR_ICOLUMN_H
#define VIREO_RUR_ICOLUMN_H

#include "RUR/ICollation.h"
#include "RUR/RURCollatingCoercibility.h"
#include "RUR/RURNullable.h"
#include "RUR/RURSearchable.h"
#include "RUR/RURUpdatable.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class SqlTypeMetadata;
}

namespace RUR
{
    class RURColumnMetadata;

    // One column of a result: its names, SQL type, attributes and collation.
    class IColumn
    {
    public:
        virtual ~IColumn();

        virtual RURSearchable GetSearchable() const = 0;

        virtual void GetLabel(Support::vireo_wstring& out_label) const = 0;

        // The default is the name.
        virtual Support::vireo_wstring GetBaseName() const;

        virtual void GetName(Support::vireo_wstring& out_name) const = 0;

        // The default is the table name.
        virtual Support::vireo_wstring GetBaseTableName() const;

        virtual void GetTableName(Support::vireo_wstring& out_tableName) const = 0;

        virtual void GetCatalogName(Support::vireo_wstring& out_catalogName) const = 0;

        virtual void GetSchemaName(Support::vireo_wstring& out_schemaName) const = 0;

        // Both stay owned by the column.
        virtual Support::SqlTypeMetadata* GetMetadata() const = 0;

        virtual RURColumnMetadata* GetColumnMetadata() const = 0;

        virtual RURUpdatable GetUpdatable() const = 0;

        virtual void LogColumn(Support::ILogger* in_log) const = 0;

        virtual bool IsAutoUnique() const = 0;

        virtual bool IsCaseSensitive() const = 0;

        virtual RURNullable IsNullable() const = 0;

        virtual bool IsUnnamed() const = 0;

        virtual bool IsSortable() const = 0;

        virtual RURCollatingCoercibility GetCollatingCoercibility() const = 0;

        // A new shared reference.
        virtual Support::SharedPtr<ICollation> GetCollation() const = 0;
    };
}
}

#endif
