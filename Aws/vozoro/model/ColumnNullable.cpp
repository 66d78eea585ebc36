/*
 * Converts a column's nullability between its enum value and its JSON name by scanning one shared
 * table in either direction, so adding a row serves both lookups at once.
 */
#include <aws/vozoro/model/ColumnNullable.h>

#include <iterator>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    namespace ColumnNullableMapper
    {
        namespace
        {
            struct Entry
            {
                const char* name;
                ColumnNullable value;
            };

            // NOT_SET has no row because it stands for the absence of a match, unlike UNKNOWN,
            // which has a name of its own.
            constexpr Entry ENTRIES[] = {
                {"NOT_NULL", ColumnNullable::NOT_NULL},
                {"NULLABLE", ColumnNullable::NULLABLE},
                {"UNKNOWN", ColumnNullable::UNKNOWN},
            };
        }

        ColumnNullable GetColumnNullableForName(const Aws::String& in_name)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_name == entry.name)
                {
                    return entry.value;
                }
            }
            // The comparison is exact and case-sensitive, so "NULLABLE" returns above while
            // "nullable" ends here.
            return ColumnNullable::NOT_SET;
        }

        Aws::String GetNameForColumnNullable(ColumnNullable in_value)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_value == entry.value)
                {
                    return entry.name;
                }
            }
            // NOT_SET arrives here and gives an empty string.
            return Aws::String();
        }
    }
}
}
}
