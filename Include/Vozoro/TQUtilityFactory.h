#ifndef VIREO_VOZORO_TQUTILITYFACTORY_H
#define VIREO_VOZORO_TQUTILITYFACTORY_H

#include "Support/UtilityFactory.h"

namespace Vireo
{
namespace Vozoro
{
    // The type machinery of a Vozoro connection: the standard one with the
    // service's signed integers (TQSqlTypeMetadataFactory).
    class TQUtilityFactory : public Support::UtilityFactory
    {
    public:
        using UtilityFactory::CreateSqlTypeMetadataFactory;

        Support::AutoPtr<Support::SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory(
            Support::EncodingType in_sqlCharEncoding, Support::EncodingType in_sqlWCharEncoding) override;
    };
}
}

#endif
