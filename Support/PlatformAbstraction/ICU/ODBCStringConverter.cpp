/*
 * Converts between vireo_wstring text and the byte buffers of ODBC calls, which hold either the
 * driver manager's wide encoding or a narrow one named by the caller. Decoding first settles a
 * byte length, from a count or a terminator, then passes the bytes to the platform's converter
 * through Decode without taking this object's lock. Encoding and measuring share one stateful ICU
 * converter, so both take m_criticalSection and then call FlushConverter before using it. A call
 * that leaves something inside that converter sets m_isResetPending, and the next call under the
 * lock acts on it.
 */
#include "Support/PlatformAbstraction/ICU/ODBCStringConverter.h"

#include <cstring>
#include <string>
#include <vector>

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

using icu::UnicodeString;

namespace Vireo
{
namespace Support
{
    namespace
    {
        [[noreturn]] void ThrowSupportError(const wchar_t* in_key)
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, vireo_wstring(in_key)));
        }

        [[noreturn]] void ThrowInvalidLength()
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                       vireo_wstring(L"InvalidStrOrBuffLen")));
        }

        bool IsZeroUnit(const unsigned char* in_unit, vireo_int32 in_unitSize)
        {
            // Testing single bytes makes the answer independent of byte order and of the buffer's
            // alignment.
            for (vireo_int32 b = 0; b < in_unitSize; ++b)
            {
                if (0 != in_unit[b])
                {
                    return false;
                }
            }
            return true;
        }

    }

    // The sizes are computed from members initialised before them, so the declaration order in the
    // class matters. For UTF-16 a unit is 2 bytes and a character takes at most 2 units, giving
    // m_maxBytesPerChar 2 * 2 = 4.
    ODBCStringConverter::ODBCStringConverter() :
        m_sqlWcharEncoding(vireo_wstring::GetDriverManagerEncoding()),
        m_codeUnitSize(EncodingInfo::GetNumBytesInCodeUnit(m_sqlWcharEncoding)),
        m_maxCodeUnitsPerChar(EncodingInfo::GetMaxCodeUnitsInCodePoint(m_sqlWcharEncoding)),
        m_maxBytesPerChar(static_cast<vireo_uint8>(m_maxCodeUnitsPerChar * m_codeUnitSize)),
        m_converter(ICUUtils::OpenConverter(m_sqlWcharEncoding)),
        m_isResetPending(false)
    {
    }

    ODBCStringConverter::~ODBCStringConverter()
    {
        ucnv_close(m_converter);
    }

    void ODBCStringConverter::FlushConverter()
    {
        VIREO_ASSERT(m_converter);
        // Bytes or half a surrogate pair left from an earlier text would otherwise come out ahead
        // of the next one. The flag spares the reset when nothing was left behind.
        if (m_isResetPending)
        {
            ucnv_reset(m_converter);
            m_isResetPending = false;
        }
    }

    bool ODBCStringConverter::Decode(const unsigned char* in_buffer, vireo_int32 in_lengthInBytes,
                                     EncodingType in_encoding, vireo_wstring& out_string)
    {
        Platform* const platform = Platform::GetPlatform();
        VIREO_ASSERT(platform);
        return platform->GetWStringConverter()->ConvertToWStringChecked(in_buffer, in_lengthInBytes,
                                                                        in_encoding, out_string);
    }

    vireo_int32 ODBCStringConverter::GetSQLWCHARStringLength(const unsigned char* in_buffer)
    {
        return EncodingInfo::GetNullTerminatedStringLength(in_buffer, m_sqlWcharEncoding);
    }

    // Fills the buffer in two passes: one bulk call for text certain to fit, then a pass unit by
    // unit for the tail. Returns the length written without the terminator, in bytes or code units
    // as in_isLengthInBytes says. out_isTruncated is also set when there is no room for a
    // terminator.
    vireo_int32 ODBCStringConverter::ConvertWStringToSQLWCHARString(const vireo_wstring& in_string,
                                                                    unsigned char* in_buffer,
                                                                    vireo_int32 in_length,
                                                                    bool in_isLengthInBytes,
                                                                    bool& out_isTruncated)
    {
        const vireo_int64 u = m_codeUnitSize;
        const vireo_int64 m = m_maxBytesPerChar;

        if (0 == in_length)
        {
            out_isTruncated = true;
            return 0;
        }
        vireo_int64 capacity;
        // Compared before the sign test so that the marker is not rejected as a bad length.
        if (VIREO_NTS == in_length)
        {
            // Internal use: the buffer's own text sets the room, in bytes.
            capacity = GetSQLWCHARStringLength(in_buffer);
        }
        else if (in_length < 0)
        {
            ThrowSupportError(L"ICUBadInputLength");
        }
        else
        {
            capacity = in_isLengthInBytes ? in_length : in_length * u;
        }

        // No text needs more than this, so huge buffers cost nothing extra.
        const vireo_int64 mostNeeded = (static_cast<vireo_int64>(in_string.GetLength()) + 1) * m;
        if (capacity >= mostNeeded)
        {
            capacity = mostNeeded;
        }
        // With no room for a terminator the buffer is left untouched, even for a null string,
        // which is why this test precedes the null case.
        if (capacity < u)
        {
            out_isTruncated = true;
            return 0;
        }
        if (in_string.IsNull())
        {
            memset(in_buffer, 0, static_cast<vireo_size_t>(u));
            out_isTruncated = false;
            return 0;
        }

        CriticalSectionLock lock(m_criticalSection);
        FlushConverter();

        const UChar* source = in_string.GetConstBuffer();
        const UChar* const sourceEnd = source + in_string.GetLength();
        char* const start = reinterpret_cast<char*>(in_buffer);
        char* target = start;
        bool isTruncated = false;
        bool isDone = false;

        // Bulk step: all the text that surely fits, leaving room for one
        // more character and the terminator.
        if (capacity > m + u)
        {
            UErrorCode status = U_ZERO_ERROR;
            // In UTF-16 with a capacity of 20, u is 2 and m is 4, so this call stops at byte 14
            // and the last 6 bytes remain for one 4-byte character and the terminator. The flush
            // argument is false because later calls continue the same text.
            ucnv_fromUnicode(m_converter, &target,
                             start + static_cast<vireo_size_t>(capacity - m - u), &source,
                             sourceEnd, NULL, false, &status);
            // Overflow is an expected outcome: text remains, or bytes wait inside the converter,
            // for the careful step.
            if (U_ZERO_ERROR == status)
            {
                isDone = true;
            }
            else if (U_BUFFER_OVERFLOW_ERROR != status)
            {
                m_isResetPending = true;
                ICUUtils::ThrowConversionError(status);
            }
        }

        // Careful step: one code unit per call up to the terminator's room,
        // so the text ends on a whole character.
        if (!isDone)
        {
            char* const limit = start + static_cast<vireo_size_t>(capacity - u);
            UErrorCode status = U_ZERO_ERROR;
            // Bytes the converter still holds from the bulk step.
            ucnv_fromUnicode(m_converter, &target, limit, &source, source, NULL, false, &status);
            // Overflow counts as an error here: the held bytes belong to one character at most,
            // and the m bytes kept back by the bulk step have room for it.
            if (U_ZERO_ERROR != status)
            {
                m_isResetPending = true;
                ICUUtils::ThrowConversionError(status);
            }
            for (;;)
            {
                char* const callStart = target;
                // A lead surrogate is taken in without output and the pair comes out with its
                // trail, so one call writes the whole pair and callStart marks where it begins. At
                // the end of the text unitEnd equals source and the call reads nothing.
                const UChar* const unitEnd = (source < sourceEnd) ? source + 1 : source;
                status = U_ZERO_ERROR;
                ucnv_fromUnicode(m_converter, &target, limit, &source, unitEnd, NULL, false,
                                 &status);
                if (U_BUFFER_OVERFLOW_ERROR == status)
                {
                    // The character did not fit: none of it stays.
                    memset(callStart, 0, static_cast<vireo_size_t>(limit - callStart));
                    target = callStart;
                    isTruncated = true;
                    break;
                }
                if (U_ZERO_ERROR != status)
                {
                    m_isResetPending = true;
                    ICUUtils::ThrowConversionError(status);
                }
                // Tested before the room, so text that fits exactly is not reported as cut. In
                // UTF-16 with a 6-byte buffer, limit is at byte 4: "ab" ends here with 4 bytes
                // written, while "abc" reaches limit with c unread and is truncated.
                if (source == sourceEnd)
                {
                    break;
                }
                if (target == limit)
                {
                    isTruncated = true;
                    break;
                }
            }
        }

        const vireo_int64 written = target - start;
        // Both passes stop at or before capacity - u, so the terminator fits.
        memset(target, 0, static_cast<vireo_size_t>(u));
        // A lead surrogate that ends the text stays inside the converter.
        const bool holdsLead = !isTruncated && (0 < in_string.GetLength()) &&
                               U16_IS_LEAD(in_string.GetConstBuffer()[in_string.GetLength() - 1]);
        if (isTruncated || holdsLead)
        {
            m_isResetPending = true;
        }
        out_isTruncated = isTruncated;
        return static_cast<vireo_int32>(in_isLengthInBytes ? written : written / u);
    }

    vireo_int32 ODBCStringConverter::GetLengthAsSQLWCHARString(const vireo_wstring& in_string,
                                                               bool in_isLengthInBytes)
    {
        if (in_string.IsNull())
        {
            return 0;
        }
        CriticalSectionLock lock(m_criticalSection);
        FlushConverter();

        // Aliases the string's characters instead of copying them; false says that no NUL need
        // follow them.
        const UnicodeString alias(false, in_string.GetConstBuffer(), in_string.GetLength());
        UErrorCode status = U_ZERO_ERROR;
        // Given no destination, ICU counts the bytes and reports overflow, the normal result for
        // non-empty text; empty text gives the not-terminated warning. FlushConverter has already
        // cleared the flag, so assigning it below loses nothing.
        const vireo_int32 length = alias.extract(NULL, 0, m_converter, status);
        m_isResetPending = (U_ZERO_ERROR != status);
        if ((U_ZERO_ERROR != status) && (U_BUFFER_OVERFLOW_ERROR != status) &&
            (U_STRING_NOT_TERMINATED_WARNING != status))
        {
            ICUUtils::ThrowConversionError(status);
        }
        if (0 != (length % m_codeUnitSize))
        {
            ThrowSupportError(L"StrByteAlignErr");
        }
        return in_isLengthInBytes ? length : length / m_codeUnitSize;
    }

    bool ODBCStringConverter::ConvertSQLWCHARCharsToWString(const unsigned char* in_buffer,
                                                            vireo_int32 in_length,
                                                            bool in_isLengthInBytes,
                                                            vireo_wstring& out_string,
                                                            bool in_keepEmbeddedNul)
    {
        if (NULL == in_buffer)
        {
            out_string.Clear();
            return true;
        }
        vireo_int32 lengthInBytes;
        if (VIREO_NTS == in_length)
        {
            lengthInBytes = GetSQLWCHARStringLength(in_buffer);
        }
        else if (in_length < 0)
        {
            ThrowInvalidLength();
        }
        else
        {
            // Multiplied in 64 bits: 1,500,000,000 units of 2 bytes make 3,000,000,000, more than
            // a signed 32-bit integer holds.
            lengthInBytes = in_isLengthInBytes
                                ? in_length
                                : VIREO_NUMBER_CAST(vireo_int32,
                                                    static_cast<vireo_int64>(in_length) *
                                                        m_codeUnitSize);
        }
        // Whole units keep the scan below inside the counted bytes, since IsZeroUnit reads a full
        // unit at each offset. Five bytes of UTF-16 are refused here.
        if (0 != (lengthInBytes % m_codeUnitSize))
        {
            ThrowSupportError(L"StrByteAlignErr");
        }
        if (!in_keepEmbeddedNul)
        {
            // Stepping by units matters: in little-endian UTF-16 the bytes 41 00 00 00 42 00 have
            // zeros at offsets 1 and 2 that belong to different units. The scan stops at offset 2,
            // so just the letter A is decoded.
            for (vireo_int32 unit = 0; unit < lengthInBytes; unit += m_codeUnitSize)
            {
                if (IsZeroUnit(in_buffer + unit, m_codeUnitSize))
                {
                    lengthInBytes = unit;
                    break;
                }
            }
        }
        else
        {
            lengthInBytes = static_cast<vireo_int32>(EncodingInfo::GetLengthWithoutCountedTerminator(
                in_buffer, static_cast<vireo_uint64>(lengthInBytes), m_sqlWcharEncoding));
        }
        return Decode(in_buffer, lengthInBytes, m_sqlWcharEncoding, out_string);
    }

    // The unit flag is ignored and in_length is taken as bytes. Unlike the wide version, this one
    // does not itself search counted text for an embedded NUL.
    bool ODBCStringConverter::ConvertSQLCHARCharsToWString(const unsigned char* in_buffer,
                                                           EncodingType in_encoding,
                                                           vireo_int32 in_length,
                                                           bool /* in_isLengthInBytes */,
                                                           vireo_wstring& out_string)
    {
        if (NULL == in_buffer)
        {
            out_string.Clear();
            return true;
        }
        if (VIREO_NTS == in_length)
        {
            in_length = VIREO_NUMBER_CAST(vireo_int32,
                                          strlen(reinterpret_cast<const char*>(in_buffer)));
        }
        else if (in_length < 0)
        {
            ThrowInvalidLength();
        }
        else
        {
            in_length = static_cast<vireo_int32>(EncodingInfo::GetLengthWithoutCountedTerminator(
                in_buffer, static_cast<vireo_uint64>(in_length), in_encoding));
        }
        return Decode(in_buffer, in_length, in_encoding, out_string);
    }

    // Gives an upper bound without decoding, by counting each input byte as one character of the
    // largest size. Ten bytes plus a terminator give 11 * 4 = 44 bytes for UTF-16, or 11 * 2 = 22
    // code units. A NULL buffer throws here, whereas the decoding calls accept it.
    vireo_int64 ODBCStringConverter::GetSQLCHARToSQLWCHARMaxBufferLength(
        const unsigned char* in_buffer, vireo_int32 in_length, bool in_inBytes,
        bool in_addTerminator)
    {
        if (NULL == in_buffer)
        {
            ThrowSupportError(L"InvalidNullParam");
        }
        vireo_int64 count;
        if (VIREO_NTS == in_length)
        {
            count = static_cast<vireo_int64>(strlen(reinterpret_cast<const char*>(in_buffer)));
        }
        else if (in_length < 0)
        {
            ThrowInvalidLength();
        }
        else
        {
            count = in_length;
        }
        if (in_addTerminator)
        {
            ++count;
        }
        return count * (in_inBytes ? m_maxBytesPerChar : m_maxCodeUnitsPerChar);
    }
}
}
