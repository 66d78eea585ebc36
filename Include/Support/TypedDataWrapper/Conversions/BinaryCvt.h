#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_BINARYCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_BINARYCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The bytes of the hexadecimal text of in_bytes bytes, in_width bytes
    // per digit: counted in 64 bits, so a length beyond 32 bits shows as
    // such instead of wrapping.
    inline vireo_uint64 HexTextLength(vireo_uint64 in_bytes, vireo_uint32 in_width)
    {
        return 2 * in_bytes * in_width;
    }
}

    // BINARY, VARBINARY or LONGVARBINARY written as hexadecimal text into a
    // character type (T char*) or a wide-character type (T wchar_t*, one
    // code unit of the target's encoding per digit): two upper-case digits
    // per byte in storage order, no prefix, no terminator. A text longer
    // than a 32-bit length can hold is out of range (2), with nothing
    // written and the target's lengths as they were.
    template <typename T>
    class BinaryCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* BinaryCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* BinaryCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
