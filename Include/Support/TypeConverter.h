#ifndef VIREO_SUPPORT_TYPECONVERTER_H
#define VIREO_SUPPORT_TYPECONVERTER_H

#include <string>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlDataTypeUtilities;

    // Bytes as hexadecimal text, and the text of one raw SQL value.
    class TypeConverter
    {
    public:
        // Writes exactly 2 * in_count upper-case hex digits, high half-byte
        // first, with no NUL; with in_reverse the bytes are taken from last
        // to first (a little-endian number then reads as its value). The
        // buffer must have room.
        static void ConvertToHexString(const unsigned char* in_bytes, vireo_uint32 in_count,
                                       char* out_buffer, bool in_reverse = false);

        // The text of the value at in_value, laid out as the SQL type's value
        // class (or plain number, encoded text, raw bytes) holds it. A null
        // in_value gives the null string. An encoding of ENC_INVALID stands
        // for the data source's (wide) character encoding. Unsupported type
        // codes throw InvalidArgumentException; in_scale is not used.
        static vireo_wstring ConvertToWString(const SqlDataTypeUtilities& in_utilities,
                                              const void* in_value, vireo_int16 in_sqlType,
                                              vireo_uint32 in_length, vireo_uint32 in_maxLength,
                                              vireo_int16 in_precision, vireo_int16 in_scale,
                                              bool in_isUnsigned, EncodingType in_encoding);

        // The same as a standard string (empty for a null in_value). Narrow
        // character data is copied unchanged, wide character data becomes
        // UTF-8, TIME shows in_precision fraction digits and binary data all
        // its hex digits.
        static std::string ConvertToString(const SqlDataTypeUtilities& in_utilities,
                                           const void* in_value, vireo_int16 in_sqlType,
                                           vireo_uint32 in_length, vireo_uint32 in_maxLength,
                                           vireo_int16 in_precision, vireo_int16 in_scale,
                                           bool in_isUnsigned, EncodingType in_encoding);

        // The value as UTF-8 text; cleared for a NULL or empty value.
        static void ConvertToUTF8String(const SqlDataTypeUtilities& in_utilities,
                                        SqlData* in_source, std::string& out_string);
    };
}
}

#endif
