#pragma once

#include <aws/vozoro/model/ColumnNullable.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ColumnInfo
    {
    public:
        ColumnInfo() = default;
        explicit ColumnInfo(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetCatalogName() const { return m_catalogName; }
        bool CatalogNameHasBeenSet() const { return m_catalogNameHasBeenSet; }
        void SetCatalogName(const Aws::String& in_value)
        {
            m_catalogName = in_value;
            m_catalogNameHasBeenSet = true;
        }
        ColumnInfo& WithCatalogName(const Aws::String& in_value)
        {
            SetCatalogName(in_value);
            return *this;
        }

        const Aws::String& GetSchemaName() const { return m_schemaName; }
        bool SchemaNameHasBeenSet() const { return m_schemaNameHasBeenSet; }
        void SetSchemaName(const Aws::String& in_value)
        {
            m_schemaName = in_value;
            m_schemaNameHasBeenSet = true;
        }
        ColumnInfo& WithSchemaName(const Aws::String& in_value)
        {
            SetSchemaName(in_value);
            return *this;
        }

        const Aws::String& GetTableName() const { return m_tableName; }
        bool TableNameHasBeenSet() const { return m_tableNameHasBeenSet; }
        void SetTableName(const Aws::String& in_value)
        {
            m_tableName = in_value;
            m_tableNameHasBeenSet = true;
        }
        ColumnInfo& WithTableName(const Aws::String& in_value)
        {
            SetTableName(in_value);
            return *this;
        }

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        ColumnInfo& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

        const Aws::String& GetLabel() const { return m_label; }
        bool LabelHasBeenSet() const { return m_labelHasBeenSet; }
        void SetLabel(const Aws::String& in_value)
        {
            m_label = in_value;
            m_labelHasBeenSet = true;
        }
        ColumnInfo& WithLabel(const Aws::String& in_value)
        {
            SetLabel(in_value);
            return *this;
        }

        const Aws::String& GetType() const { return m_type; }
        bool TypeHasBeenSet() const { return m_typeHasBeenSet; }
        void SetType(const Aws::String& in_value)
        {
            m_type = in_value;
            m_typeHasBeenSet = true;
        }
        ColumnInfo& WithType(const Aws::String& in_value)
        {
            SetType(in_value);
            return *this;
        }

        int GetPrecision() const { return m_precision; }
        bool PrecisionHasBeenSet() const { return m_precisionHasBeenSet; }
        void SetPrecision(int in_value)
        {
            m_precision = in_value;
            m_precisionHasBeenSet = true;
        }
        ColumnInfo& WithPrecision(int in_value)
        {
            SetPrecision(in_value);
            return *this;
        }

        int GetScale() const { return m_scale; }
        bool ScaleHasBeenSet() const { return m_scaleHasBeenSet; }
        void SetScale(int in_value)
        {
            m_scale = in_value;
            m_scaleHasBeenSet = true;
        }
        ColumnInfo& WithScale(int in_value)
        {
            SetScale(in_value);
            return *this;
        }

        ColumnNullable GetNullable() const { return m_nullable; }
        bool NullableHasBeenSet() const { return m_nullableHasBeenSet; }
        void SetNullable(ColumnNullable in_value)
        {
            m_nullable = in_value;
            m_nullableHasBeenSet = true;
        }
        ColumnInfo& WithNullable(ColumnNullable in_value)
        {
            SetNullable(in_value);
            return *this;
        }

        bool GetCaseSensitive() const { return m_caseSensitive; }
        bool CaseSensitiveHasBeenSet() const { return m_caseSensitiveHasBeenSet; }
        void SetCaseSensitive(bool in_value)
        {
            m_caseSensitive = in_value;
            m_caseSensitiveHasBeenSet = true;
        }
        ColumnInfo& WithCaseSensitive(bool in_value)
        {
            SetCaseSensitive(in_value);
            return *this;
        }

    private:
        Aws::String m_catalogName;
        bool m_catalogNameHasBeenSet = false;
        Aws::String m_schemaName;
        bool m_schemaNameHasBeenSet = false;
        Aws::String m_tableName;
        bool m_tableNameHasBeenSet = false;
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
        Aws::String m_label;
        bool m_labelHasBeenSet = false;
        Aws::String m_type;
        bool m_typeHasBeenSet = false;
        int m_precision = 0;
        bool m_precisionHasBeenSet = false;
        int m_scale = 0;
        bool m_scaleHasBeenSet = false;
        ColumnNullable m_nullable = ColumnNullable::NOT_SET;
        bool m_nullableHasBeenSet = false;
        bool m_caseSensitive = false;
        bool m_caseSensitiveHasBeenSet = false;
    };
}
}
}
