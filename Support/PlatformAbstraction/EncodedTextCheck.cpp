#include "Support/EncodedTextCheck.h"

#include <cstring>

namespace Vireo
{
namespace Support
{
    namespace
    {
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
        m_nulIsFault(in_nulIsFault),
        m_unitWidth(EncodingInfo::GetNumBytesInCodeUnit(in_encoding)),
        m_isBigEndian((ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding))
    {
        Reset();
    }

    EncodedTextCheck EncodedTextCheck::OfWhole(const void* in_bytes, vireo_uint64 in_length,
                                               EncodingType in_encoding, bool in_nulIsFault)
    {
        EncodedTextCheck check(in_encoding, in_nulIsFault);
        check.Feed(in_bytes, in_length);
        check.Finish();
        return check;
    }

    void EncodedTextCheck::Reset()
    {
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
}
}
