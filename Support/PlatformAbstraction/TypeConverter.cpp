/*
 * Turns SQL values held in raw buffers into text. The wide and the narrow conversion take the same
 * path: a null pointer gives empty text, numbers go through ConvertNumber, character and binary
 * types are handled by type code, and decimals, dates, times and GUIDs go through ValueClassText.
 * A type that none of these knows ends in an InvalidArgumentException. ConvertToUTF8String starts
 * from an SqlData, converts character data itself and passes the rest to the narrow form. No state
 * is kept between calls.
 */
#include "Support/TypeConverter.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        [[noreturn]] void ThrowUnsupportedType(vireo_int32 in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"in_sqlType"));
            params.push_back(vireo_wstring(L"PlatformAbstraction/TypeConverter"));
            // The line number tells which of the type switches refused the value.
            params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
        }

        template <typename T>
        T Read(const void* in_value)
        {
            T value;
            // The buffer may not be aligned for T, so the bytes are copied instead of read through
            // a cast pointer. T must be a type that may be copied bytewise, and the buffer must
            // hold at least its size.
            memcpy(&value, in_value, sizeof(value));
            return value;
        }

        // Writes the number in the type code's width with the narrow or the
        // wide forms of the number writer.
        template <typename Text, typename Writer>
        Text ConvertNumber(const void* in_value, vireo_int16 in_sqlType, bool in_isUnsigned)
        {
            // The type code fixes how many bytes are read, and the flag decides how they are
            // understood. For SQL_SMALLINT the bytes FF FF give 65535 when unsigned and -1
            // otherwise.
            switch (in_sqlType)
            {
                case SQL_INTEGER:
                    return in_isUnsigned ? Writer::UInt32(Read<vireo_uint32>(in_value))
                                         : Writer::Int32(Read<vireo_int32>(in_value));
                case SQL_SMALLINT:
                    return in_isUnsigned ? Writer::UInt16(Read<vireo_uint16>(in_value))
                                         : Writer::Int16(Read<vireo_int16>(in_value));
                case SQL_TINYINT:
                    return in_isUnsigned ? Writer::UInt8(Read<vireo_uint8>(in_value))
                                         : Writer::Int8(Read<vireo_int8>(in_value));
                case SQL_BIGINT:
                    return in_isUnsigned ? Writer::UInt64(Read<vireo_uint64>(in_value))
                                         : Writer::Int64(Read<vireo_int64>(in_value));
                // SQL_FLOAT holds a double, just like SQL_DOUBLE; the four-byte float is SQL_REAL.
                // The unsigned flag has no effect on these types.
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    return Writer::Double64(Read<double>(in_value));
                case SQL_REAL:
                    return Writer::Double32(Read<float>(in_value));
                default:
                    // Reached when the type utilities call a type numeric but this switch has no
                    // width for it.
                    ThrowUnsupportedType(__LINE__);
            }
        }

        // ConvertNumber calls these functions by name through its Writer parameter, so a name
        // added or changed here has to match in WideWriter too.
        struct NarrowWriter
        {
            static std::string Int8(vireo_int8 v) { return NumberConverter::ConvertInt8ToString(v); }
            static std::string UInt8(vireo_uint8 v) { return NumberConverter::ConvertUInt8ToString(v); }
            static std::string Int16(vireo_int16 v) { return NumberConverter::ConvertInt16ToString(v); }
            static std::string UInt16(vireo_uint16 v) { return NumberConverter::ConvertUInt16ToString(v); }
            static std::string Int32(vireo_int32 v) { return NumberConverter::ConvertInt32ToString(v); }
            static std::string UInt32(vireo_uint32 v) { return NumberConverter::ConvertUInt32ToString(v); }
            static std::string Int64(vireo_int64 v) { return NumberConverter::ConvertInt64ToString(v); }
            static std::string UInt64(vireo_uint64 v) { return NumberConverter::ConvertUInt64ToString(v); }
            static std::string Double32(float v) { return NumberConverter::ConvertDouble32ToString(v); }
            static std::string Double64(double v) { return NumberConverter::ConvertDouble64ToString(v); }
        };

        // The wide counterpart of NarrowWriter; the two differ only in the string type they
        // produce.
        struct WideWriter
        {
            static vireo_wstring Int8(vireo_int8 v) { return NumberConverter::ConvertInt8ToWString(v); }
            static vireo_wstring UInt8(vireo_uint8 v) { return NumberConverter::ConvertUInt8ToWString(v); }
            static vireo_wstring Int16(vireo_int16 v) { return NumberConverter::ConvertInt16ToWString(v); }
            static vireo_wstring UInt16(vireo_uint16 v) { return NumberConverter::ConvertUInt16ToWString(v); }
            static vireo_wstring Int32(vireo_int32 v) { return NumberConverter::ConvertInt32ToWString(v); }
            static vireo_wstring UInt32(vireo_uint32 v) { return NumberConverter::ConvertUInt32ToWString(v); }
            static vireo_wstring Int64(vireo_int64 v) { return NumberConverter::ConvertInt64ToWString(v); }
            static vireo_wstring UInt64(vireo_uint64 v) { return NumberConverter::ConvertUInt64ToWString(v); }
            static vireo_wstring Double32(float v) { return NumberConverter::ConvertDouble32ToWString(v); }
            static vireo_wstring Double64(double v) { return NumberConverter::ConvertDouble64ToWString(v); }
        };

        // The hex text of the first min(length, maximum length / 2 + 1) bytes:
        // enough for a cut to the maximum length without converting the rest.
        std::string BinaryAsHex(const void* in_value, vireo_uint32 in_length, vireo_uint32 in_maxLength)
        {
            // The extra byte covers an odd maximum: for 100 bytes and a maximum of 5, 5 / 2 + 1
            // gives 3 bytes and so 6 digits. The text can thus be up to two digits longer than the
            // maximum. A value of 2 bytes under the same maximum is converted whole, to 4 digits.
            const vireo_uint32 count = std::min(in_length, in_maxLength / 2 + 1);
            std::string hex(2 * static_cast<vireo_size_t>(count), '\0');
            if (count)
            {
                TypeConverter::ConvertToHexString(static_cast<const unsigned char*>(in_value), count,
                                                  &hex[0], false);
            }
            return hex;
        }

        vireo_wstring Decode(const void* in_value, vireo_uint32 in_length, vireo_uint32 in_maxLength,
                             EncodingType in_encoding)
        {
            // The limit is applied before decoding, so it counts in units of the source length and
            // not in characters of the result.
            return vireo_wstring(in_value, VIREO_NUMBER_CAST(vireo_int32, std::min(in_length, in_maxLength)),
                                 in_encoding);
        }

        EncodingType CharEncoding(EncodingType in_encoding)
        {
            // ENC_INVALID means that the caller named no encoding, and the database's own one for
            // narrow text applies.
            return (ENC_INVALID == in_encoding) ? vireo_wstring::GetDatabaseCharEncoding() : in_encoding;
        }

        EncodingType WCharEncoding(EncodingType in_encoding)
        {
            // Wide text has a database default of its own, so the two helpers cannot be merged
            // into one.
            return (ENC_INVALID == in_encoding) ? vireo_wstring::GetDatabaseWCharEncoding() : in_encoding;
        }

        // The text the value classes give, the same in both forms but for TIME.
        bool ValueClassText(const void* in_value, vireo_int16 in_sqlType, vireo_uint16 in_precision,
                            vireo_uint16 in_timePrecision, std::string& out_text)
        {
            switch (in_sqlType)
            {
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    out_text = Read<ZUZExactNumericType>(in_value).ToString(true);
                    return true;
                case SQL_DATE:
                case SQL_TYPE_DATE:
                    out_text = Read<ZUZDate>(in_value).ToString();
                    return true;
                case SQL_TIME:
                case SQL_TYPE_TIME:
                    // The time has a precision parameter of its own because the two callers differ
                    // here: the wide form passes 0, the narrow form the column's precision. A
                    // timestamp uses in_precision in both.
                    out_text = Read<ZUZTime>(in_value).ToString(in_timePrecision, false);
                    return true;
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIMESTAMP:
                    out_text = Read<ZUZTimestamp>(in_value).ToString(in_precision, false);
                    return true;
                case SQL_GUID:
                {
                    // The value class copies field by field; the raw bytes
                    // need not be aligned for it.
                    const unsigned char* bytes = static_cast<const unsigned char*>(in_value);
                    // The 16 bytes are read as one 4-byte and two 2-byte numbers at offsets 0, 4
                    // and 6, in the machine's byte order, followed by 8 single bytes from offset
                    // 8.
                    out_text = ZUZGuid(Read<vireo_uint32>(bytes), Read<vireo_uint16>(bytes + 4),
                                       Read<vireo_uint16>(bytes + 6), bytes + 8)
                                   .ToString();
                }
                    return true;
                default:
                    // Reported instead of thrown, so that the caller raises the error with its own
                    // line number.
                    return false;
            }
        }
    }

    // The buffer must have room for two characters per byte, and no terminating zero is written.
    // Reversing changes the order of the bytes but not of the two digits within one: 01 AB gives
    // "01AB", or "AB01" when reversed.
    void TypeConverter::ConvertToHexString(const unsigned char* in_bytes, vireo_uint32 in_count,
                                           char* out_buffer, bool in_reverse)
    {
        static const char digits[] = "0123456789ABCDEF";
        for (vireo_uint32 i = 0; i < in_count; ++i)
        {
            const unsigned char byte = in_reverse ? in_bytes[in_count - 1 - i] : in_bytes[i];
            out_buffer[2 * i] = digits[byte >> 4];
            out_buffer[2 * i + 1] = digits[byte & 0x0F];
        }
    }

    vireo_wstring TypeConverter::ConvertToWString(const SqlDataTypeUtilities& in_utilities,
                                                  const void* in_value, vireo_int16 in_sqlType,
                                                  vireo_uint32 in_length, vireo_uint32 in_maxLength,
                                                  vireo_int16 in_precision, vireo_int16 /* in_scale */,
                                                  bool in_isUnsigned, EncodingType in_encoding)
    {
        // A null value and an empty one both give empty text, so a caller that must tell them
        // apart has to check beforehand.
        if (NULL == in_value)
        {
            return vireo_wstring();
        }
        if (in_utilities.IsIntegerType(in_sqlType) || in_utilities.IsApproximateNumericType(in_sqlType))
        {
            // Neither length is used for numbers: the type code sets the size that is read, and
            // the text is not cut to the maximum.
            return ConvertNumber<vireo_wstring, WideWriter>(in_value, in_sqlType, in_isUnsigned);
        }
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
                return Decode(in_value, in_length, in_maxLength, CharEncoding(in_encoding));
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return Decode(in_value, in_length, in_maxLength, WCharEncoding(in_encoding));
            case SQL_BIT:
                // A bit is stored as one byte and shown as its number, so it reads "0" or "1" and
                // not as a word.
                return NumberConverter::ConvertUInt8ToWString(Read<vireo_uint8>(in_value));
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
            {
                std::string hex = BinaryAsHex(in_value, in_length, in_maxLength);
                // For 10 bytes and a maximum of 5 the helper gives 6 digits, and min(20, 5) cuts
                // them to 5. For 2 bytes and a maximum of 100 the limit is 4, which is the full
                // text. Doubling in 64 bits keeps a large length from wrapping.
                const vireo_uint64 cut =
                    std::min(2 * static_cast<vireo_uint64>(in_length), static_cast<vireo_uint64>(in_maxLength));
                if (cut < hex.size())
                {
                    hex.resize(static_cast<vireo_size_t>(cut));
                }
                return vireo_wstring(hex);
            }
            default:
            {
                // The wide form of a time shows no fraction digits.
                std::string text;
                if (ValueClassText(in_value, in_sqlType, static_cast<vireo_uint16>(in_precision), 0, text))
                {
                    return vireo_wstring(text);
                }
                ThrowUnsupportedType(__LINE__);
            }
        }
    }

    std::string TypeConverter::ConvertToString(const SqlDataTypeUtilities& in_utilities,
                                               const void* in_value, vireo_int16 in_sqlType,
                                               vireo_uint32 in_length, vireo_uint32 in_maxLength,
                                               vireo_int16 in_precision, vireo_int16 /* in_scale */,
                                               bool in_isUnsigned, EncodingType in_encoding)
    {
        if (NULL == in_value)
        {
            return std::string();
        }
        if (in_utilities.IsIntegerType(in_sqlType) || in_utilities.IsApproximateNumericType(in_sqlType))
        {
            return ConvertNumber<std::string, NarrowWriter>(in_value, in_sqlType, in_isUnsigned);
        }
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
                // Narrow text is copied byte for byte, without looking at in_encoding, so the
                // result is in whatever encoding the source had.
                return std::string(static_cast<const char*>(in_value), std::min(in_length, in_maxLength));
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                // Wide text is decoded first and then written as UTF-8, so the result can be
                // longer than in_maxLength, which limits the source.
                return Decode(in_value, in_length, in_maxLength, WCharEncoding(in_encoding))
                    .GetAsAnsiString(ENC_UTF8);
            case SQL_BIT:
                return NumberConverter::ConvertUInt8ToString(Read<vireo_uint8>(in_value));
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                return BinaryAsHex(in_value, in_length, in_maxLength);
            default:
            {
                const vireo_uint16 precision = static_cast<vireo_uint16>(in_precision);
                std::string text;
                // The column's precision is passed for times as well, so unlike the wide form this
                // one can show fraction digits.
                if (ValueClassText(in_value, in_sqlType, precision, precision, text))
                {
                    return text;
                }
                ThrowUnsupportedType(__LINE__);
            }
        }
    }

    void TypeConverter::ConvertToUTF8String(const SqlDataTypeUtilities& in_utilities,
                                            SqlData* in_source, std::string& out_string)
    {
        VIREO_ASSERT(in_source);
        if ((0 == in_source->GetLength()) || in_source->IsNull())
        {
            // The caller's string may still hold an earlier value, so it is emptied for a null or
            // zero-length source.
            out_string.clear();
            return;
        }
        const SqlTypeMetadata* metadata = in_source->GetMetadata();
        VIREO_ASSERT(metadata);
        const void* buffer = in_source->GetBuffer();
        const vireo_uint32 length = in_source->GetLength();
        // Character data does not go to ConvertToString, because that copies narrow text in its
        // source encoding and the result here has to be UTF-8.
        if (metadata->IsAnyCharacterType())
        {
            const EncodingType encoding = metadata->GetEncoding();
            // ASCII is a subset of UTF-8, so bytes in either encoding can be taken over as they
            // are. Text in another encoding is decoded and written anew.
            if ((ENC_UTF8 != encoding) && (ENC_US_ASCII != encoding))
            {
                out_string = vireo_wstring(buffer, VIREO_NUMBER_CAST(vireo_int32, length), encoding)
                                 .GetAsAnsiString(ENC_UTF8);
            }
            else
            {
                out_string.assign(static_cast<const char*>(buffer), length);
            }
            return;
        }
        // Hex text needs two characters per byte, so twice the length is a maximum that loses no
        // digits: 8 bytes give a maximum of 16, min(8, 9) keeps all 8, and 16 digits come out. No
        // encoding is needed, as character types have returned above.
        out_string = ConvertToString(in_utilities, buffer, metadata->GetSqlType(), length,
                                     2 * length, metadata->GetPrecision(), metadata->GetScale(),
                                     metadata->IsUnsigned(), ENC_INVALID);
    }
}
}
