#ifndef VIREO_RUR_RURTYPEUTILITIES_H
#define VIREO_RUR_RURTYPEUTILITIES_H

#include <string>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class vireo_wstring;
}

namespace RUR
{
    // Writers that answer IResult::RetrieveData: each puts one value into a
    // SqlData in chunks, from a byte offset (0 for the first chunk) and for at
    // most in_maxSize bytes (IResult::RETRIEVE_ALL_DATA for all that remains).
    // They answer true when the chunk stops short of the end of the value. A
    // null source makes the target SQL NULL and answers false; an offset past
    // the end gives an empty, non-null value and false. The copying writers
    // need a target that owns its buffer; a negative offset or a size below
    // RETRIEVE_ALL_DATA fails an assertion.
    class RURTypeUtilities
    {
    public:
        static bool OutputVarBinaryData(const void* in_data, vireo_uint32 in_length,
                                        Support::SqlData* io_data, vireo_int32 in_offset,
                                        vireo_int32 in_maxSize);

        // The string's bytes, as OutputVarBinaryData copies them.
        static bool OutputVarCharStringData(const std::string& in_string, Support::SqlData* io_data,
                                            vireo_int32 in_offset, vireo_int32 in_maxSize);

        // A null string pointer gives SQL NULL.
        static bool OutputVarCharStringData(const std::string* in_string, Support::SqlData* io_data,
                                            vireo_int32 in_offset, vireo_int32 in_maxSize);

        static bool OutputVarCharStringData(const char* in_data, vireo_uint32 in_length,
                                            Support::SqlData* io_data, vireo_int32 in_offset,
                                            vireo_int32 in_maxSize);

        // Points the target into the caller's bytes, which must outlive it.
        // Unlike the copying writers it answers true also when the chunk ends
        // exactly at the end of the value.
        static bool OutputAttachedVarBinaryData(const void* in_data, vireo_uint32 in_length,
                                                Support::SqlData& io_data, vireo_int32 in_offset,
                                                vireo_int32 in_maxSize);

        // Character data converted into the target's encoding; the offset
        // and the size count bytes of the converted text. The target must be
        // a character or wide-character type. A chunk that stops short of
        // the end fills its size up to the last code-unit boundary of the
        // target in it, cutting the code point there; a code point that the
        // offset splits delivers its remaining bytes first.
        static bool OutputConvertedStringData(const void* in_data, vireo_uint32 in_length,
                                              Support::EncodingType in_sourceEncoding,
                                              Support::SqlData* io_data, vireo_int32 in_offset,
                                              vireo_int32 in_maxSize);

        // A null pointer or the null string gives SQL NULL.
        static bool OutputWVarCharStringData(const Support::vireo_wstring* in_string,
                                             Support::SqlData* io_data, vireo_int32 in_offset,
                                             vireo_int32 in_maxSize);

        static bool OutputWVarCharStringData(const Support::vireo_wstring& in_string,
                                             Support::SqlData* io_data, vireo_int32 in_offset,
                                             vireo_int32 in_maxSize);

        // The ODBC name of the SQL type ("SQL_VARCHAR" for 12) from the
        // process-wide type utilities, which must be installed.
        static void GetDefaultTypeName(vireo_int16 in_sqlType, Support::vireo_wstring& out_name);

        // 2 * in_length upper-case hex digits, first byte first, no NUL.
        static void BinaryToHexString(const void* in_buffer, vireo_uint32 in_length,
                                      char* out_buffer);

        // in_length hex digits (either case) into in_length / 2 bytes. An odd
        // length raises "RURHexToBinaryConversionOddLengthError"; a
        // character that is no hex digit raises
        // "RURHexToBinaryConversionInvalidCharacterError" with that character,
        // the bytes before it already written.
        static void HexStringToBinary(const char* in_hexString, vireo_uint32 in_length,
                                      void* out_buffer);
    };
}
}

#endif
