#ifndef VIREO_SUPPORT_CONVERSIONUTILITIES_H
#define VIREO_SUPPORT_CONVERSIONUTILITIES_H

#include <algorithm>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlData;
    class vireo_wstring;

    // Small services around the outcome of a conversion.
    class ConversionUtilities
    {
    public:
        // Posts a warning to the listener or throws the error that the
        // outcome describes; the outcome stays the caller's. Both pointers
        // must be set.
        static bool CheckConversionResultUnsafe(IWarningListener* in_warningListener,
                                                const ConversionResult* in_conversionResult,
                                                vireo_int32 in_column, vireo_int32 in_row);

        // The same, taking the outcome over: it is deleted also when the
        // check throws.
        static void CheckConversionResult(IWarningListener* in_warningListener,
                                          ConversionResult* in_conversionResult,
                                          vireo_int32 in_column, vireo_int32 in_row)
        {
            VIREO_ASSERT(in_conversionResult);
            try
            {
                CheckConversionResultUnsafe(in_warningListener, in_conversionResult, in_column,
                                            in_row);
            }
            catch (...)
            {
                delete in_conversionResult;
                throw;
            }
            delete in_conversionResult;
        }

        // The driver's conversion switches, written once by the ODBC driver's
        // start-up and read by the converters without a lock.
        static bool s_keepNumstringLeadingZero;
        static bool s_numstringTruncateZero;
        static bool s_padIntervalLeadingField;
        static bool s_keepZeroTimestampFraction;
        static bool s_keepZeroTimeFraction;
    };

    // Stores a wide string as the value of an owned character or wide
    // character SqlData, in the value's encoding; a null string makes the
    // value NULL and nothing else is looked at.
    void ConvertWStringToSqlData(const vireo_wstring& in_string, SqlData& io_data);

    // Skips leading spaces (0x20 only) and then at most one sign, reading
    // only within io_length; false when the sign taken was "-".
    bool LTrimAndGetSign(const char*& io_text, vireo_uint32& io_length);

    // Writes the leading field of an interval at the end of io_buffer: a NUL
    // at index in_bufferLength - 1 and the decimal digits of in_value just
    // before it; with in_isPadding, zeros before the digits up to
    // in_leadingPrecision digits (a negative precision counts as 0); with
    // in_isNegative, a "-" before the digits and their zeros. Returns the
    // field's first character; the bytes before it are left as they were.
    // The precision must leave room for the digits and the NUL, and a
    // negative value needs a byte for its sign (both assertions); digits that
    // do not fit raise "NumToStrConvFailed".
    char* GetLeadingIntervalField(vireo_uint32 in_value, bool in_isNegative,
                                  vireo_int32 in_leadingPrecision, char* io_buffer,
                                  vireo_uint16 in_bufferLength, bool in_isPadding);

    // Wide character data brought to one byte per character before a SQL
    // cast parses it: each code unit of in_encoding (2 bytes for UTF-16, 4
    // for UTF-32, 1 otherwise; a trailing partial unit is dropped) gives its
    // low-order byte, so U+0080 to U+00FF pass as their single byte. The
    // text is invalid when a unit holds a character above U+00FF; the
    // caller's converter then answers "InvalidCharValForCast". The text
    // frees its own storage on every path.
    inline UnicodeStringTypesConversion::NarrowedText ToAsciiString(const void* in_sourceBuffer,
                                                                    vireo_uint32 in_byteLength,
                                                                    EncodingType in_encoding)
    {
        VIREO_ASSERT(in_sourceBuffer);
        return UnicodeStringTypesConversion::NarrowedText(
            static_cast<const char*>(in_sourceBuffer), in_byteLength, in_encoding);
    }

    // Character data of one encoding written into a target of another by a
    // stream converter: io_converter is reused, forgetting its last value,
    // while it converts this pair, and replaced otherwise (so one cache
    // serves one thread at a time). out_copiedLength receives the bytes
    // written. Output that does not fit is string truncation, owned by the
    // caller; otherwise null. The converter takes at most 2^31 - 1 bytes on
    // either side: beyond that the text is cut, which is string truncation
    // too.
    inline ConversionResult* ConvertCharHelper(const void* in_sourceBuffer,
                                               vireo_uint32 in_sourceLength,
                                               EncodingType in_sourceEncoding,
                                               void* io_targetBuffer,
                                               vireo_uint32 in_targetBufferLength,
                                               EncodingType in_targetEncoding,
                                               vireo_uint32* out_copiedLength,
                                               AutoPtr<IWStreamConverter>& io_converter)
    {
        VIREO_ASSERT(out_copiedLength);
        if (!io_converter.IsNull() &&
            io_converter->CanConvert(in_sourceEncoding, in_targetEncoding))
        {
            io_converter->ReInitialize();
        }
        else
        {
            io_converter.Reset(Platform::GetPlatform()->GetWStreamConverterFactory()->
                               MakeNewWStreamConverter(in_sourceEncoding, in_targetEncoding,
                                                       false));
            VIREO_ASSERT(!io_converter.IsNull());
        }
        // Whole code units of the longest one (UTF-32) when the source is
        // cut.
        const vireo_uint32 largest = static_cast<vireo_uint32>(INT32_MAX) & ~3u;
        const bool isSourceCut = in_sourceLength > largest;
        io_converter->SetSource(static_cast<const unsigned char*>(in_sourceBuffer),
                                static_cast<vireo_int32>(std::min(in_sourceLength, largest)));
        io_converter->SetTarget(static_cast<unsigned char*>(io_targetBuffer),
                                static_cast<vireo_int32>(std::min(in_targetBufferLength, largest)));
        const vireo_int32 written = io_converter->Convert(true);
        *out_copiedLength = (0 < written) ? static_cast<vireo_uint32>(written) : 0;
        if (isSourceCut || io_converter->HasTargetDataLeft())
        {
            return ConversionResult::STRING_TRUNCATION_CONV_RESULT().Relinquish();
        }
        return nullptr;
    }

    // Writes in_length single-byte characters into a character target of a
    // wide encoding, one code unit each (the target's encoding gives the
    // unit's width, never wchar_t) with the character in its low-order byte,
    // sizing the target to them. The converted length and the length in use
    // count the text only; with in_isTerminated a zero unit follows it in
    // the buffer, outside the value. False, with nothing written, when the
    // target is left shorter than it asked for (only a target that cannot
    // grow is).
    bool ToUnicodeString(const char* in_source, vireo_uint32 in_length, SqlData& io_target,
                         bool in_isTerminated);

    // The interval-to-interval cast of a non-NULL value whose source or
    // target has no seconds: the target's fields by the qualifier change,
    // its sign, and its converted length, in every outcome; the result is
    // the interval field overflow of a leading field beyond the target's
    // leading precision (by the sign), else of a dropped non-zero part (2).
    ConversionResult* ConvertInterval(SqlData& in_source, SqlData& io_target);

    // The same for two types with seconds; the fraction is brought from the
    // source's fractional precision to the target's, and cut digits are a
    // fractional truncation by the sign.
    ConversionResult* ConvertIntervalWithSeconds(SqlData& in_source, SqlData& io_target);
}
}

#endif
