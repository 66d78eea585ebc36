/*
 * Turns binary values into hexadecimal text, two digits a byte, for narrow and wide character
 * targets. Both functors first report the length of the whole text without its terminator and
 * return at once on a null target, so a caller can ask for the length alone. The capacity comes
 * from m_targetLength, as io_targetLength only carries the result out. A text that does not fit
 * posts a truncation and is cut to whole bytes, with a zero unit at its end if there is room for
 * one.
 */
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBinaryToCFunctor.h"

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/TypeConverter.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Bytes of a source: a negative length (a length code among them) holds
    // none.
    SQLLEN SourceBytes(SQLLEN in_sourceLength)
    {
        return (in_sourceLength < 0) ? 0 : in_sourceLength;
    }

    // A text length, computed in 64 bits, as a functor reports it: beyond 32
    // bits it is the no-total code, never a wrapped number.
    SQLLEN ReportedLength(vireo_int64 in_length)
    {
        // 1073741824 source bytes need 2147483648 digits, one more than 32 signed bits hold, so
        // the code is reported.
        return (in_length > VIREO_INT32_MAX) ? SQL_TO_C_NO_TOTAL_LENGTH
                                             : static_cast<SQLLEN>(in_length);
    }

    void PostTruncation(IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
    }

    // Source bytes whose digits are widened at a time.
    const vireo_int64 WIDEN_CHUNK = 64;

    // Writes the digits of in_count bytes as units of in_unit bytes, the
    // character in the last byte when in_isBigEndian, then a zero unit.
    void WriteWideDigits(const unsigned char* in_bytes, vireo_int64 in_count,
                         unsigned char* out_target, vireo_int64 in_unit, bool in_isBigEndian)
    {
        const vireo_int64 position = in_isBigEndian ? in_unit - 1 : 0;
        char digits[2 * WIDEN_CHUNK];
        for (vireo_int64 done = 0; done < in_count; done += WIDEN_CHUNK)
        {
            // 70 bytes go in runs of 64 and 6, so the digits never outgrow the 128 characters of
            // the buffer. That leaves no room for a terminator from the hex writer.
            const vireo_int64 chunk = ((in_count - done) < WIDEN_CHUNK) ? (in_count - done) : WIDEN_CHUNK;
            TypeConverter::ConvertToHexString(in_bytes + done, static_cast<vireo_uint32>(chunk),
                                              digits, false);
            for (vireo_int64 i = 0; i < 2 * chunk; ++i)
            {
                std::memset(out_target, 0, static_cast<size_t>(in_unit));
                out_target[position] = static_cast<unsigned char>(digits[i]);
                out_target += in_unit;
            }
        }
        // The target must therefore hold 2 * in_count + 1 units; both callers' sizes come from the
        // functor below.
        std::memset(out_target, 0, static_cast<size_t>(in_unit));
    }
}

    void SqlBinaryToCCharFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                             void* in_target, SQLLEN& io_targetLength,
                                             IConversionListener& in_listener) const
    {
        const vireo_int64 bytes = SourceBytes(in_sourceLength);
        const vireo_int64 length = 2 * bytes;
        io_targetLength = ReportedLength(length);
        if (nullptr == in_target)
        {
            return;
        }
        const vireo_int64 capacity = SqlToCCapacityMagnitude(m_targetLength);
        vireo_int64 written = bytes;
        // Equality is already too short, because the terminator needs a character of its own.
        if (capacity <= length)
        {
            PostTruncation(in_listener);
            if (0 == capacity)
            {
                return;
            }
            // Five bytes need 10 digits and a terminator. A capacity of 10 gives 9 / 2 = 4 bytes,
            // so 8 digits are written and no byte is split.
            written = (capacity - 1) / 2;
        }
        char* target = static_cast<char*>(in_target);
        TypeConverter::ConvertToHexString(static_cast<const unsigned char*>(in_source),
                                          static_cast<vireo_uint32>(written), target, false);
        target[2 * written] = '\0';
    }

    void SqlBinaryToCWCharFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                              void* in_target, SQLLEN& io_targetLength,
                                              IConversionListener& in_listener) const
    {
        const vireo_int64 unit = SqlToCCodeUnitWidth(m_targetEncoding);
        const vireo_int64 bytes = SourceBytes(in_sourceLength);
        io_targetLength = ReportedLength(unit * 2 * bytes);
        if (nullptr == in_target)
        {
            return;
        }
        const vireo_int64 capacity = SqlToCCapacityMagnitude(m_targetLength);
        vireo_int64 written = bytes;
        if (capacity < unit * (2 * bytes + 1))
        {
            PostTruncation(in_listener);
            if (capacity < unit)
            {
                // Not even a terminator fits, so the few bytes there are get cleared.
                std::memset(in_target, 0, static_cast<size_t>(capacity));
                return;
            }
            // With two-byte units and 21 bytes of room, 21 / 2 - 1 = 9 units remain before the
            // terminator, enough for 4 source bytes.
            written = (capacity / unit - 1) / 2;
        }
        WriteWideDigits(static_cast<const unsigned char*>(in_source), written,
                        static_cast<unsigned char*>(in_target), unit,
                        (ENC_UTF16_BE == m_targetEncoding) || (ENC_UTF32_BE == m_targetEncoding));
    }
}
}
