/*
 * Names the type of a parameter value the way the service expects it.
 */
#include "Vozoro/TQSqlTypeMetadataFactory.h"

#include "Vozoro/TQDataEngineUtils.h"

namespace Vireo
{
namespace Vozoro
{
    TQSqlTypeMetadataFactory::TQSqlTypeMetadataFactory(Support::EncodingType in_sqlCharEncoding,
                                                       Support::EncodingType in_sqlWCharEncoding) :
        SqlTypeMetadataFactory(in_sqlCharEncoding, in_sqlWCharEncoding)
    {
    }

    bool TQSqlTypeMetadataFactory::GetStandardSignednessDefaults(vireo_int16 /* in_sqlType */) const
    {
        // The same answer for every SQL type, so the argument goes unused.
        return false;
    }

    Support::vireo_wstring TQSqlTypeMetadataFactory::GetValueTypeName(const Support::SqlTypeMetadata& in_metadata) const
    {
        const Support::vireo_wstring name = TQDataEngineUtils::GetParameterTypeName(in_metadata);
        // An empty name means the service has none of its own for this type; the base class then
        // supplies one.
        return name.IsEmpty() ? SqlTypeMetadataFactory::GetValueTypeName(in_metadata) : name;
    }
}
}
