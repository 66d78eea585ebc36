#ifndef VIREO_SQLENGINE_ICOLUMNFACTORY_H
#define VIREO_SQLENGINE_ICOLUMNFACTORY_H

#include <vector>

#include "RUR/RURNullable.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // The data engine's hook that turns a column type written in a statement
    // (a type name and the numbers in its parentheses) into a column
    // description with a fully set SQL type.
    class IColumnFactory
    {
    public:
        virtual ~IColumnFactory();

        // A new column owned by the caller.
        virtual RUR::IColumn* CreateColumn(const Support::vireo_wstring& in_catalogName,
                                           const Support::vireo_wstring& in_schemaName,
                                           const Support::vireo_wstring& in_tableName,
                                           const Support::vireo_wstring& in_columnName,
                                           const Support::vireo_wstring& in_typeName,
                                           const std::vector<Support::vireo_wstring>& in_typeParameters,
                                           RUR::RURNullable in_nullable) = 0;

        // A data store's own column for the type, owned by the caller, or
        // null to let CreateColumn build the engine's.
        virtual RUR::IColumn* CreateCustomColumn(const Support::vireo_wstring& in_catalogName,
                                                 const Support::vireo_wstring& in_schemaName,
                                                 const Support::vireo_wstring& in_tableName,
                                                 const Support::vireo_wstring& in_columnName,
                                                 const Support::vireo_wstring& in_typeName,
                                                 const std::vector<Support::vireo_wstring>& in_typeParameters,
                                                 RUR::RURNullable in_nullable) = 0;
    };
}
}

#endif
