#include "Support/SqlConverterFactory.h"

namespace Vireo
{
namespace Support
{
    void InitializeSqlToSqlConverterTable(IConversionFlagsSource* /* in_flags */,
                                          SqlToSqlConverterBuilder (*/* io_table */)[ZUZ_TYPE_COUNT])
    {
        // No SQL-to-SQL converter exists yet: every cast is refused.
    }
}
}
