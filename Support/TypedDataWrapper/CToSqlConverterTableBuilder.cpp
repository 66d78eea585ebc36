#include "Support/SqlConverterFactory.h"

namespace Vireo
{
namespace Support
{
    void InitializeCToSqlConverterTable(IConversionFlagsSource* /* in_flags */,
                                        CToSqlConverterBuilder (*/* io_table */)[ZUZ_TYPE_COUNT])
    {
        // No C-to-SQL converter exists yet: every parameter binding is
        // refused.
    }
}
}
