#include "Vozoro/TQUtilityFactory.h"

#include "Vozoro/TQSqlTypeMetadataFactory.h"

namespace Vireo
{
namespace Vozoro
{
    Support::AutoPtr<Support::SqlTypeMetadataFactory> TQUtilityFactory::CreateSqlTypeMetadataFactory(
        Support::EncodingType in_sqlCharEncoding, Support::EncodingType in_sqlWCharEncoding)
    {
        return Support::AutoPtr<Support::SqlTypeMetadataFactory>(
            new TQSqlTypeMetadataFactory(in_sqlCharEncoding, in_sqlWCharEncoding));
    }
}
}
