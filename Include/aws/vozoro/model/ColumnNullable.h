#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // NOT_SET stands for an absent or unknown text.
    enum class ColumnNullable
    {
        NOT_SET,
        NOT_NULL,
        NULLABLE,
        UNKNOWN
    };

    namespace ColumnNullableMapper
    {
        ColumnNullable GetColumnNullableForName(const Aws::String& in_name);
        // Empty for NOT_SET.
        Aws::String GetNameForColumnNullable(ColumnNullable in_value);
    }
}
}
}
