#include <aws/vozoro/model/ColumnInfo.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ColumnInfo::ColumnInfo(const Utils::Json::JsonView& in_json)
    {
        m_catalogNameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "CatalogName", m_catalogName);
        m_schemaNameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "SchemaName", m_schemaName);
        m_tableNameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "TableName", m_tableName);
        m_nameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Name", m_name);
        m_labelHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Label", m_label);
        m_typeHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Type", m_type);
        m_precisionHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Precision", m_precision);
        m_scaleHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Scale", m_scale);
        if (in_json.GetObject("Nullable").IsString())
        {
            m_nullable = ColumnNullableMapper::GetColumnNullableForName(in_json.GetString("Nullable"));
            m_nullableHasBeenSet = true;
        }
        m_caseSensitiveHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "CaseSensitive", m_caseSensitive);
    }

    Utils::Json::JsonValue ColumnInfo::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_catalogNameHasBeenSet)
        {
            payload.WithString("CatalogName", m_catalogName);
        }
        if (m_schemaNameHasBeenSet)
        {
            payload.WithString("SchemaName", m_schemaName);
        }
        if (m_tableNameHasBeenSet)
        {
            payload.WithString("TableName", m_tableName);
        }
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        if (m_labelHasBeenSet)
        {
            payload.WithString("Label", m_label);
        }
        if (m_typeHasBeenSet)
        {
            payload.WithString("Type", m_type);
        }
        if (m_precisionHasBeenSet)
        {
            payload.WithInteger("Precision", m_precision);
        }
        if (m_scaleHasBeenSet)
        {
            payload.WithInteger("Scale", m_scale);
        }
        if (m_nullableHasBeenSet)
        {
            payload.WithString("Nullable", ColumnNullableMapper::GetNameForColumnNullable(m_nullable));
        }
        if (m_caseSensitiveHasBeenSet)
        {
            payload.WithBool("CaseSensitive", m_caseSensitive);
        }
        return payload;
    }
}
}
}
