/*
 * Reads text as a GUID, from SQL data or from an application's C buffer. Both Convert overloads
 * settle NULL first and then share ReadGuidText, which parses into the target's value. They differ
 * in where length and encoding come from and in the result given for text that is no GUID: out of
 * range for SQL data, invalid character value for C data.
 */
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "Support/SqlCData.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZGuid.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The GUID text parse into the target's value: blanks trimmed, the
    // escape taken off from 45 characters on, then the 8-4-4-4-12 form.
    bool StringToGuid(const char* in_strValue, vireo_uint32 in_length, ZUZGuid& io_guid)
    {
        VIREO_ASSERT(in_strValue);
        return StringTypesConversion::ReadGuid(in_strValue, in_length, io_guid);
    }

    // Narrow (S char*) or wide (S wchar_t*) text into the GUID target;
    // text that is no GUID gives in_refusal's result.
    template <typename S>
    ConversionResult* ReadGuidText(const void* in_buffer, vireo_uint32 in_length,
                                   EncodingType in_encoding, SqlData& io_target,
                                   ConversionResult* (*in_refusal)())
    {
        // The length is stored before the parse, so it is set even when the text is then refused.
        StoreFixedConvertedLength<ZUZGuid>(io_target);
        VIREO_ASSERT(io_target.GetBuffer());
        ZUZGuid& guid = SqlValueObject<ZUZGuid>(io_target);
        return ReadText<S>(in_buffer, in_length, in_encoding,
                           [&](const char* in_text, vireo_uint32 in_textLength) {
                               // The refusal is called only after a failed parse, so no result
                               // object is created on success.
                               return StringToGuid(in_text, in_textLength, guid) ? nullptr
                                                                                 : in_refusal();
                           });
    }

    ConversionResult* NewOutOfRangeWithoutSide()
    {
        // ReadGuidText takes a function without arguments, so the overflow kind is bound here.
        return NewOutOfRange(CONV_OVERFLOW_INVALID);
    }
}

    template <typename S>
    ConversionResult* CharToGuidCvt<S>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT_TEXT_SIDE(S, in_source);
        VIREO_ASSERT(ZUZ_SQL_GUID == in_target.GetMetadata()->GetZUZType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        return ReadGuidText<S>(in_source.GetBuffer(), in_source.GetLength(),
                               in_source.GetMetadata()->GetEncoding(), in_target,
                               NewOutOfRangeWithoutSide);
    }

    template <typename S>
    ConversionResult* CharToGuidCvt<S>::Convert(SqlCData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(ZUZ_SQL_GUID == in_target.GetMetadata()->GetZUZType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        VIREO_ASSERT(in_source.GetBuffer());
        // An application's length that is negative reads as no text.
        const vireo_signed_native length = in_source.GetLength();
        // Where the native length is wider than 32 bits, 5,000,000,000 becomes 4,294,967,295 here;
        // a plain cast would wrap it to 705,032,704.
        const vireo_uint32 bytes =
            (length <= 0) ? 0
                          : static_cast<vireo_uint32>(std::min<vireo_unsigned_native>(
                                static_cast<vireo_unsigned_native>(length), UINT32_MAX));
        // C data brings no metadata with an encoding here, so the driver manager's encoding is
        // passed.
        return ReadGuidText<S>(in_source.GetBufferAtOffset(), bytes,
                               vireo_wstring::GetDriverManagerEncoding(), in_target,
                               NewInvalidCharValue);
    }

    template class CharToGuidCvt<char*>;
    template class CharToGuidCvt<wchar_t*>;
}
}
