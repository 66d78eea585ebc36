/*
 * Lets callers take a column's base name and base table name by value, passing on what GetName and
 * GetTableName put out.
 */
#include "RUR/IColumn.h"

#include "RUR/IColumns.h"

namespace Vireo
{
namespace RUR
{
    IColumn::~IColumn()
    {
    }

    Support::vireo_wstring IColumn::GetBaseName() const
    {
        Support::vireo_wstring name;
        GetName(name);
        return name;
    }

    Support::vireo_wstring IColumn::GetBaseTableName() const
    {
        Support::vireo_wstring tableName;
        GetTableName(tableName);
        return tableName;
    }

    IColumns::~IColumns()
    {
    }
}
}
