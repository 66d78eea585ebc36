#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTEGERVALUE_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTEGERVALUE_H

#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    // The value type of each C integer type. TINYINT, SHORT and LONG are
    // signed, and the LONG types are 4 bytes on every build, whatever the
    // host's long.
    template <ZUZType C>
    struct CIntegerValue;
    template <> struct CIntegerValue<ZUZ_C_STINYINT> { typedef vireo_int8 Type; };
    template <> struct CIntegerValue<ZUZ_C_UTINYINT> { typedef vireo_uint8 Type; };
    template <> struct CIntegerValue<ZUZ_C_TINYINT> { typedef vireo_int8 Type; };
    template <> struct CIntegerValue<ZUZ_C_SBIGINT> { typedef vireo_int64 Type; };
    template <> struct CIntegerValue<ZUZ_C_UBIGINT> { typedef vireo_uint64 Type; };
    template <> struct CIntegerValue<ZUZ_C_SSHORT> { typedef vireo_int16 Type; };
    template <> struct CIntegerValue<ZUZ_C_USHORT> { typedef vireo_uint16 Type; };
    template <> struct CIntegerValue<ZUZ_C_SHORT> { typedef vireo_int16 Type; };
    template <> struct CIntegerValue<ZUZ_C_SLONG> { typedef vireo_int32 Type; };
    template <> struct CIntegerValue<ZUZ_C_ULONG> { typedef vireo_uint32 Type; };
    template <> struct CIntegerValue<ZUZ_C_LONG> { typedef vireo_int32 Type; };
}
}

#endif
