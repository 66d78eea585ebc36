#include "Support/EncodedTextCheck.h"

#include <cstring>
#include <utility>

#include <unicode/ucnv.h>

#include "Support/PlatformAbstraction/ICU/ICUUtils.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The decoded text is not kept: a small area on the stack, filled
        // again as often as the text needs.
        const vireo_int32 DECODED_AREA_UNITS = 256;

        // ICU takes at most 2^31 - 1 bytes of source a call.
        const vireo_uint64 MAX_DECODED_SLICE = 0x40000000;

        // The most bytes of a sequence at fault that ICU keeps to give back.
        const int8_t INVALID_BYTES_ROOM = 32;

        // Encodings of the first-party routines that give every byte a
        // character (cp1252 its C1 controls), as ICU's tables of them do.
        bool IsEveryByteText(EncodingType in_encoding)
        {
            return (ENC_LATIN1 == in_encoding) || (ENC_CP1252 == in_encoding) || (ENC_IBM_5348 == in_encoding);
        }

        bool IsCodePage(EncodingType in_encoding)
        {
            return (ENC_UTF32_BE < in_encoding) && (in_encoding <= ENC_MAX) && !IsEveryByteText(in_encoding);
        }

        // Where ICU would have substituted, had its stop not been put there.
        bool IsDecoderStop(UErrorCode in_status)
        {
            return (U_INVALID_CHAR_FOUND == in_status) || (U_ILLEGAL_CHAR_FOUND == in_status) ||
                   (U_TRUNCATED_CHAR_FOUND == in_status) || (U_ILLEGAL_ESCAPE_SEQUENCE == in_status) ||
                   (U_UNSUPPORTED_ESCAPE_SEQUENCE == in_status);
        }

        const vireo_uint32 HIGH_SURROGATE_FIRST = 0xD800;
        const vireo_uint32 LOW_SURROGATE_FIRST = 0xDC00;
        const vireo_uint32 SURROGATE_LAST = 0xDFFF;
        const vireo_uint32 LAST_CODE_POINT = 0x10FFFF;

        vireo_uint32 Unit(const unsigned char* in_bytes, vireo_uint32 in_width, bool in_isBigEndian)
        {
            vireo_uint32 unit = 0;
            for (vireo_uint32 i = 0; i < in_width; ++i)
            {
                unit = (unit << 8) | in_bytes[in_isBigEndian ? i : in_width - 1 - i];
            }
            return unit;
        }
    }

    EncodedTextCheck::EncodedTextCheck(EncodingType in_encoding, bool in_nulIsFault) :
        m_encoding(in_encoding),
        m_isCodePage(IsCodePage(in_encoding)),
        m_nulIsFault(in_nulIsFault),
        m_unitWidth(EncodingInfo::GetNumBytesInCodeUnit(in_encoding)),
        m_isBigEndian((ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding))
    {
        Reset();
    }

    void EncodedTextCheck::ConverterCloser::operator()(UConverter* in_converter) const
    {
        ucnv_close(in_converter);
    }

    EncodedTextCheck EncodedTextCheck::OfWhole(const void* in_bytes, vireo_uint64 in_length,
                                               EncodingType in_encoding, bool in_nulIsFault)
    {
        EncodedTextCheck check(in_encoding, in_nulIsFault);
        check.Feed(in_bytes, in_length);
        check.Finish();
        return check;
    }

    EncodedTextCheck::Fault EncodedTextCheck::CheckWhole(const void* in_bytes, vireo_uint64 in_length,
                                                         EncodingType in_encoding)
    {
        Reset(in_encoding);
        Feed(in_bytes, in_length);
        return Finish();
    }

    void EncodedTextCheck::Reset(EncodingType in_encoding)
    {
        if (in_encoding != m_encoding)
        {
            m_converter.reset();
            m_encoding = in_encoding;
            m_isCodePage = IsCodePage(in_encoding);
            m_unitWidth = EncodingInfo::GetNumBytesInCodeUnit(in_encoding);
            m_isBigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        }
        Reset();
    }

    void EncodedTextCheck::Reset()
    {
        if (m_converter)
        {
            // A stop leaves the decoder inside the sequence at fault.
            ucnv_resetToUnicode(m_converter.get());
        }
        m_fault = FAULT_NONE;
        m_faultOffset = 0;
        m_position = 0;
        m_partialLength = 0;
        m_openSequence = 0;
        m_isHighSurrogateOpen = false;
        m_continuations = 0;
        m_low = 0x80;
        m_high = 0xBF;
    }

    bool EncodedTextCheck::Feed(const void* in_bytes, vireo_uint64 in_length)
    {
        if ((FAULT_NONE != m_fault) || (0 == in_length))
        {
            return FAULT_NONE == m_fault;
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(in_bytes);
        if (1 != m_unitWidth)
        {
            FeedUnits(bytes, in_length);
        }
        else if (ENC_UTF8 == m_encoding)
        {
            FeedUtf8(bytes, in_length);
        }
        else if (m_isCodePage)
        {
            FeedCodePage(bytes, in_length);
        }
        else
        {
            FeedOther(bytes, in_length);
        }
        m_position += in_length;
        return FAULT_NONE == m_fault;
    }

    EncodedTextCheck::Fault EncodedTextCheck::Finish()
    {
        if (FAULT_NONE != m_fault)
        {
            return m_fault;
        }
        if (m_isCodePage)
        {
            // A character the decoder still waits for the end of.
            Decode(nullptr, 0, m_position, true);
            return m_fault;
        }
        // The earlier of the two is the high surrogate: a unit cut after it
        // is the one that should have been its low one.
        if (m_isHighSurrogateOpen || (0 != m_continuations))
        {
            Fail(FAULT_ILL_FORMED, m_openSequence);
        }
        else if (0 != m_partialLength)
        {
            Fail(FAULT_ILL_FORMED, m_position - m_partialLength);
        }
        return m_fault;
    }

    void EncodedTextCheck::Fail(Fault in_fault, vireo_uint64 in_offset)
    {
        m_fault = in_fault;
        m_faultOffset = in_offset;
    }

    void EncodedTextCheck::FeedUnits(const unsigned char* in_bytes, vireo_uint64 in_length)
    {
        vireo_uint64 i = 0;
        if (0 != m_partialLength)
        {
            const vireo_uint64 start = m_position - m_partialLength;
            while ((m_partialLength < m_unitWidth) && (i < in_length))
            {
                m_partialUnit[m_partialLength++] = in_bytes[i++];
            }
            if (m_partialLength < m_unitWidth)
            {
                return;
            }
            m_partialLength = 0;
            CheckUnit(Unit(m_partialUnit, m_unitWidth, m_isBigEndian), start);
        }
        for (; (FAULT_NONE == m_fault) && (in_length - i >= m_unitWidth); i += m_unitWidth)
        {
            CheckUnit(Unit(in_bytes + i, m_unitWidth, m_isBigEndian), m_position + i);
        }
        if (FAULT_NONE == m_fault)
        {
            m_partialLength = static_cast<vireo_uint32>(in_length - i);
            std::memcpy(m_partialUnit, in_bytes + i, m_partialLength);
        }
    }

    void EncodedTextCheck::CheckUnit(vireo_uint32 in_unit, vireo_uint64 in_offset)
    {
        const bool isSurrogate = (HIGH_SURROGATE_FIRST <= in_unit) && (in_unit <= SURROGATE_LAST);
        const bool isLow = isSurrogate && (LOW_SURROGATE_FIRST <= in_unit);
        if (m_isHighSurrogateOpen)
        {
            m_isHighSurrogateOpen = false;
            if (!isLow)
            {
                Fail(FAULT_ILL_FORMED, m_openSequence);
            }
            return;
        }
        if ((0 == in_unit) && m_nulIsFault)
        {
            Fail(FAULT_NUL, in_offset);
        }
        else if ((2 == m_unitWidth) && isSurrogate && !isLow)
        {
            m_isHighSurrogateOpen = true;
            m_openSequence = in_offset;
        }
        else if (isSurrogate || (LAST_CODE_POINT < in_unit))
        {
            Fail(FAULT_ILL_FORMED, in_offset);
        }
    }

    void EncodedTextCheck::FeedUtf8(const unsigned char* in_bytes, vireo_uint64 in_length)
    {
        for (vireo_uint64 i = 0; i < in_length; ++i)
        {
            const unsigned char byte = in_bytes[i];
            if (0 != m_continuations)
            {
                if ((byte < m_low) || (m_high < byte))
                {
                    Fail(FAULT_ILL_FORMED, m_openSequence);
                    return;
                }
                --m_continuations;
                m_low = 0x80;
                m_high = 0xBF;
                continue;
            }
            if (0 == byte)
            {
                if (m_nulIsFault)
                {
                    Fail(FAULT_NUL, m_position + i);
                    return;
                }
                continue;
            }
            if (byte < 0x80)
            {
                continue;
            }
            // No overlong form, no surrogate, nothing above U+10FFFF: the
            // lead byte bounds the second byte.
            if ((byte < 0xC2) || (0xF4 < byte))
            {
                Fail(FAULT_ILL_FORMED, m_position + i);
                return;
            }
            m_continuations = (byte < 0xE0) ? 1 : ((byte < 0xF0) ? 2 : 3);
            m_low = (0xE0 == byte) ? 0xA0 : ((0xF0 == byte) ? 0x90 : 0x80);
            m_high = (0xED == byte) ? 0x9F : ((0xF4 == byte) ? 0x8F : 0xBF);
            m_openSequence = m_position + i;
        }
    }

    void EncodedTextCheck::FeedOther(const unsigned char* in_bytes, vireo_uint64 in_length)
    {
        if (!m_nulIsFault)
        {
            return;
        }
        // The bytes lie in memory, so their count fits a size_t.
        const void* zero = std::memchr(in_bytes, 0, static_cast<size_t>(in_length));
        if (nullptr != zero)
        {
            const unsigned char* at = static_cast<const unsigned char*>(zero);
            Fail(FAULT_NUL, m_position + static_cast<vireo_uint64>(at - in_bytes));
        }
    }

    void EncodedTextCheck::FeedCodePage(const unsigned char* in_bytes, vireo_uint64 in_length)
    {
        // A zero byte that is a fault ends what is decoded, itself included,
        // so that a sequence it breaks is found first; it is a NUL when the
        // decoder took it as a whole character (in a shift state of two-byte
        // characters it is the start of one).
        vireo_uint64 done = 0;
        while ((done < in_length) && (FAULT_NONE == m_fault))
        {
            const unsigned char* const from = in_bytes + done;
            vireo_uint64 count = in_length - done;
            const void* const zero = m_nulIsFault ? std::memchr(from, 0, static_cast<size_t>(count)) : nullptr;
            if (nullptr != zero)
            {
                count = static_cast<vireo_uint64>(static_cast<const unsigned char*>(zero) - from) + 1;
            }
            Decode(from, count, m_position + done, false);
            done += count;
            if ((FAULT_NONE == m_fault) && (nullptr != zero) && (0 == PendingBytes()))
            {
                Fail(FAULT_NUL, m_position + done - 1);
            }
        }
    }

    vireo_uint64 EncodedTextCheck::PendingBytes() const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t pending = ucnv_toUCountPending(m_converter.get(), &status);
        return (U_SUCCESS(status) && (0 < pending)) ? static_cast<vireo_uint64>(pending) : 0;
    }

    void EncodedTextCheck::Decode(const unsigned char* in_bytes, vireo_uint64 in_length, vireo_uint64 in_offset,
                                  bool in_isEnd)
    {
        static const char NO_BYTES[1] = {0};
        UConverter* const converter = CodePageConverter();
        const char* const begin = (nullptr == in_bytes) ? NO_BYTES : reinterpret_cast<const char*>(in_bytes);
        const char* const end = begin + static_cast<size_t>(in_length);
        const char* source = begin;
        UChar area[DECODED_AREA_UNITS];
        bool isDone = false;
        while (!isDone)
        {
            const bool isLastSlice = static_cast<vireo_uint64>(end - source) <= MAX_DECODED_SLICE;
            UChar* target = area;
            UErrorCode status = U_ZERO_ERROR;
            ucnv_toUnicode(converter, &target, area + DECODED_AREA_UNITS, &source,
                           isLastSlice ? end : source + MAX_DECODED_SLICE, nullptr, in_isEnd && isLastSlice,
                           &status);
            if (IsDecoderStop(status))
            {
                FailWhereDecoderStopped(in_offset + static_cast<vireo_uint64>(source - begin));
                return;
            }
            if (U_BUFFER_OVERFLOW_ERROR == status)
            {
                continue;
            }
            if (U_FAILURE(status))
            {
                ICUUtils::ThrowConversionError(status);
            }
            isDone = isLastSlice;
        }
    }

    void EncodedTextCheck::FailWhereDecoderStopped(vireo_uint64 in_taken)
    {
        // The bytes at fault lie before those the decoder took but would
        // read again (a trail that a sequence cut between pieces did not
        // want), some of them perhaps in an earlier piece.
        char invalid[INVALID_BYTES_ROOM];
        int8_t invalidLength = static_cast<int8_t>(sizeof(invalid));
        UErrorCode status = U_ZERO_ERROR;
        ucnv_getInvalidChars(m_converter.get(), invalid, &invalidLength, &status);
        const vireo_uint64 after = (U_SUCCESS(status) ? static_cast<vireo_uint64>(invalidLength) : 0) + PendingBytes();
        Fail(FAULT_ILL_FORMED, (in_taken > after) ? in_taken - after : 0);
    }

    UConverter* EncodedTextCheck::CodePageConverter()
    {
        if (m_converter)
        {
            return m_converter.get();
        }
        std::unique_ptr<UConverter, ConverterCloser> converter(ICUUtils::OpenConverter(m_encoding));
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status))
        {
            ICUUtils::ThrowConversionError(status);
        }
        m_converter = std::move(converter);
        return m_converter.get();
    }
}
}
