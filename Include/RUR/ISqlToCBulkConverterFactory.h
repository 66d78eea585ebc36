#ifndef VIREO_RUR_ISQLTOCBULKCONVERTERFACTORY_H
#define VIREO_RUR_ISQLTOCBULKCONVERTERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/ISqlToCBulkConverter.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlCTypeMetadata;
    class SqlTypeMetadata;
}

namespace RUR
{
    // Makes the column-wise converters of a bulk fetch.
    class ISqlToCBulkConverterFactory
    {
    public:
        virtual ~ISqlToCBulkConverterFactory() {}

        // A new converter from the SQL type into the C type, owned by the
        // caller, or null when the pair has none.
        virtual Support::AutoPtr<Support::ISqlToCBulkConverter> Create(
            const Support::SqlTypeMetadata& in_sqlMetadata,
            const Support::SqlCTypeMetadata& in_cMetadata,
            Support::IWarningListener& in_warningListener) const = 0;
    };
}
}

#endif
