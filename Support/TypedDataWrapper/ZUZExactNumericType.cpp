#include "Support/ZUZExactNumericType.h"

#include <vector>

namespace Vireo
{
namespace Support
{
    ZUZExactNumericType::ZUZExactNumericType()
        : m_exponent(0), m_magnitude(), m_sign(1), m_isInvalid(false)
    {
    }

    ZUZExactNumericType::ZUZExactNumericType(const vireo_uint32* in_words,
                                             vireo_uint16 in_wordCount, vireo_int32 in_scale,
                                             vireo_int16 in_signHint)
        : m_exponent(-in_scale),
          m_magnitude(in_words, in_wordCount),
          m_sign((in_signHint < 0) ? -1 : 1),
          m_isInvalid(false)
    {
    }

    std::string ZUZExactNumericType::ToString(bool in_keepLeadingZero) const
    {
        if (0 == m_magnitude.GetWordCount())
        {
            // A zero keeps its fraction digits but never a sign.
            std::string zero("0");
            if (m_exponent < 0)
            {
                zero.push_back('.');
                zero.append(static_cast<vireo_size_t>(-static_cast<vireo_int64>(m_exponent)), '0');
            }
            return zero;
        }

        const vireo_int64 digitCount = m_magnitude.DigitCount();
        const vireo_int64 exponentSize =
            (m_exponent < 0) ? -static_cast<vireo_int64>(m_exponent) : m_exponent;
        // Sign, leading zero, point and NUL on top of the digits and zeros.
        std::vector<char> buffer(static_cast<vireo_size_t>(digitCount + exponentSize + 4));
        char* out = buffer.data();

        if (m_sign < 0)
        {
            *out++ = '-';
        }
        if (m_exponent < 0)
        {
            const vireo_int32 scale = -m_exponent;
            if (in_keepLeadingZero && (scale >= digitCount))
            {
                *out++ = '0';
            }
            out += m_magnitude.ToString(out, scale);
        }
        else
        {
            out += m_magnitude.ToString(out, -1);
            for (vireo_int32 i = 0; i < m_exponent; ++i)
            {
                *out++ = '0';
            }
        }
        return std::string(buffer.data(), out);
    }
}
}
