#include "Vozoro/TQSqlTypeMetadataFactory.h"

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
        return false;
    }
}
}
