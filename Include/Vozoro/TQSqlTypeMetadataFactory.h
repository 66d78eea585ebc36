#ifndef VIREO_VOZORO_TQSQLTYPEMETADATAFACTORY_H
#define VIREO_VOZORO_TQSQLTYPEMETADATAFACTORY_H

#include "Support/SqlTypeMetadataFactory.h"

namespace Vireo
{
namespace Vozoro
{
    // The type descriptions of a Vozoro connection: the standard ones, but
    // every integer type the service has is signed, tinyint (-128 to 127)
    // included. A parameter bound as SQL_TINYINT thus takes the service's
    // range, not 0 to 255.
    class TQSqlTypeMetadataFactory : public Support::SqlTypeMetadataFactory
    {
    public:
        TQSqlTypeMetadataFactory(Support::EncodingType in_sqlCharEncoding,
                                 Support::EncodingType in_sqlWCharEncoding);

        // Signed for every type.
        bool GetStandardSignednessDefaults(vireo_int16 in_sqlType) const override;

        // The service's type of the literal a parameter value is sent as
        // (TQDataEngineUtils::GetParameterTypeName), else the ODBC name.
        Support::vireo_wstring GetValueTypeName(const Support::SqlTypeMetadata& in_metadata) const override;
    };
}
}

#endif
