#include "RUR/RURSqlToCBulkConverterFactory.h"

#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        typedef RURSqlToCBulkConverterFactoryForSqlRange<DefaultSqlToCBulkBuilderFuncGenerator,
                                                         Support::ZUZ_SQL_DOUBLE, Support::ZUZ_SQL_CUSTOM>
            DoubleToMaxFactory;

        // No builder of this range stands yet: every pair answers none.
        const DoubleToMaxFactory::BuilderTable DOUBLE_TO_MAX_BULK_BUILDERS = {};
    }

    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new DoubleToMaxFactory(in_connection, DOUBLE_TO_MAX_BULK_BUILDERS));
    }
}
}
