#include "RUR/RURSqlToCBulkConverterFactory.h"

#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new RURSqlToCBulkConverterFactoryForSqlRange<DefaultSqlToCBulkBuilderFuncGenerator,
                                                         Support::ZUZ_SQL_DOUBLE, Support::ZUZ_SQL_CUSTOM>(
                in_connection));
    }
}
}
