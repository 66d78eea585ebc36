#include "RUR/RURSqlToCBulkConverterFactory.h"

#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new RURSqlToCBulkConverterFactoryForSqlRange<DefaultSqlToCBulkBuilderFuncGenerator,
                                                         Support::ZUZ_SQL_CHAR, Support::ZUZ_SQL_FLOAT>(
                in_connection));
    }
}
}
