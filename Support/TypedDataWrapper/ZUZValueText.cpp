/*
 * Splits time texts into fields, throws errors that carry the text they are about, and hashes raw
 * bytes. ParseTime reports a bad text by its return value and not by an exception, so its caller
 * picks the error and can pass the same pointer and length to a ThrowWithText. Nothing is kept
 * between calls.
 */
#include "ZUZValueText.h"

#include <murmurhash.h>

#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/QuotedValue.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // hh:mm:ss, then "." and at most nine digits.
        const vireo_uint32 TIME_TEXT_MIN = 8;
        // 18 is the eight characters of hh:mm:ss, one for the point and nine digits.
        const vireo_uint32 TIME_TEXT_MAX = 18;
    }

    ZUZValueText::ParseOutcome ZUZValueText::ParseTime(const char* in_text, vireo_uint32 in_length,
                                                       vireo_uint16& out_hour,
                                                       vireo_uint16& out_minute,
                                                       vireo_uint16& out_second,
                                                       vireo_uint32& out_fraction)
    {
        // The null and length tests come first because the colon tests read in_text[2] and
        // in_text[5], which exist only in a text of at least eight characters.
        if ((nullptr == in_text) || (in_length < TIME_TEXT_MIN) || (in_length > TIME_TEXT_MAX) ||
            (':' != in_text[2]) || (':' != in_text[5]))
        {
            // A wrong shape is a format error: "1:02:03" has seven characters. "12:3x:00" has its
            // colons in place and fails below as a value error.
            return PARSE_FORMAT_ERROR;
        }
        vireo_uint32 hour = 0;
        vireo_uint32 minute = 0;
        vireo_uint32 second = 0;
        if (!ReadDigits(in_text, 2, hour) || !ReadDigits(in_text + 3, 2, minute) ||
            !ReadDigits(in_text + 6, 2, second))
        {
            return PARSE_VALUE_ERROR;
        }
        vireo_uint32 fraction = 0;
        if (in_length > TIME_TEXT_MIN)
        {
            // "12:34:56.5" leaves one digit and gives 500000000. A bare "12:34:56." leaves none,
            // which ReadFraction refuses. Its eight-byte read reaches back before the fraction but
            // stays inside the text, as at least nine characters precede the digits.
            if (('.' != in_text[TIME_TEXT_MIN]) ||
                !ReadFraction(in_text + TIME_TEXT_MIN + 1, in_length - TIME_TEXT_MIN - 1, fraction))
            {
                return PARSE_VALUE_ERROR;
            }
        }
        // Two digits give at most 99, so the narrowing loses nothing. "25:61:61" also gets here,
        // so the caller has to check the ranges.
        out_hour = static_cast<vireo_uint16>(hour);
        out_minute = static_cast<vireo_uint16>(minute);
        out_second = static_cast<vireo_uint16>(second);
        out_fraction = fraction;
        return PARSE_OK;
    }

    void ZUZValueText::ThrowWithText(SupportErrorType in_error, const char* in_text,
                                     vireo_uint32 in_length)
    {
        // The wide-string forms of the value readers hand their text over as
        // UTF-8, so the parameter is read back the same way.
        std::vector<vireo_wstring> params;
        // For a null text the length is ignored; the parameter is still pushed, so the error has
        // one parameter in either case.
        params.push_back((nullptr == in_text) ? vireo_wstring(L"")
                                              : vireo_wstring::CreateFromUTF8(QuotedValue::Cut(in_text, in_length)));
        VIREO_THROW(SupportException(SupportError(in_error), params));
    }

    void ZUZValueText::ThrowWithText(SupportErrorType in_error, const std::string& in_text)
    {
        ThrowWithText(in_error, in_text.data(), static_cast<vireo_uint32>(in_text.size()));
    }

    void ZUZValueText::ThrowInvalidOperation(const wchar_t* in_operation, const wchar_t* in_unit,
                                             int in_line)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(in_operation));
        params.push_back(vireo_wstring(in_unit));
        params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    vireo_uint64 ZUZValueText::Hash(const unsigned char* in_bytes, vireo_uint32 in_count,
                                    vireo_uint32 in_seed)
    {
        if (nullptr == in_bytes)
        {
            return in_seed;
        }
        uint64_t digest[2] = {};
        lmmh_x64_128(in_bytes, in_count, in_seed, digest);
        return digest[0];
    }
}
}
