#include "Support/TypedDataWrapper/ConversionFunctors/CApproxNumToSqlFunctor.h"

#include <cmath>
#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataConstants.h"
#include "Support/dtoa3.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The decimal writer's longest text is 22 characters; one more for a
    // widened exponent, and its NUL.
    const vireo_int32 APPROX_PARAMETER_TEXT_SIZE = 25;

    // The text of one value, and how many of its leading characters must fit
    // for the value to survive.
    class ApproxParameterText
    {
    public:
        ApproxParameterText(double in_value, vireo_uint16 in_digits)
        {
            if (std::isnan(in_value))
            {
                SetFixed(NAN_STR.c_str());
            }
            else if (std::isinf(in_value))
            {
                SetFixed((0 < in_value) ? POS_INF_STR.c_str() : NEG_INF_STR.c_str());
            }
            else
            {
                m_length = dtoa3(in_value, m_chars, in_digits);
                Reshape();
            }
        }

        char m_chars[APPROX_PARAMETER_TEXT_SIZE + 1];
        vireo_int32 m_length = 0;
        vireo_int32 m_whole = 0;

    private:
        void SetFixed(const char* in_text)
        {
            m_length = static_cast<vireo_int32>(std::strlen(in_text));
            vireo_memcpy(m_chars, sizeof(m_chars), in_text, static_cast<size_t>(m_length));
            m_whole = m_length;
        }

        // Three exponent digits at least (1e+10 reads 1e+010); no point
        // without digits after it. A text in exponent notation is all
        // integral: any cut would change its value by powers of ten. Fixed
        // notation must keep the characters before its point.
        void Reshape()
        {
            if ((4 < m_length) && ('e' == m_chars[m_length - 4]))
            {
                vireo_memmove(m_chars + m_length - 1, sizeof(m_chars) - (m_length - 1),
                              m_chars + m_length - 2, 2);
                m_chars[m_length - 2] = '0';
                ++m_length;
            }
            if ((0 < m_length) && ('.' == m_chars[m_length - 1]))
            {
                --m_length;
                m_whole = m_length;
            }
            else if ((5 < m_length) && ('e' == m_chars[m_length - 5]))
            {
                if ('.' == m_chars[m_length - 6])
                {
                    vireo_memmove(m_chars + m_length - 6, sizeof(m_chars) - (m_length - 6),
                                  m_chars + m_length - 5, 5);
                    --m_length;
                }
                m_whole = m_length;
            }
            else
            {
                const void* point = std::memchr(m_chars, '.', static_cast<size_t>(m_length));
                m_whole = (nullptr == point)
                              ? m_length
                              : static_cast<vireo_int32>(static_cast<const char*>(point) - m_chars);
            }
        }
    };
}

    void ConvertApproxNumToSqlText(double in_value, vireo_uint16 in_digits, void* out_target,
                                   vireo_int32 in_capacity, vireo_int32& io_targetLength,
                                   EncodingType in_encoding, bool in_isWide,
                                   IConversionListener& in_listener)
    {
        const ApproxParameterText text(in_value, in_digits);
        const vireo_int32 width =
            in_isWide ? static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding)) : 1;
        io_targetLength = text.m_length * width;
        if (nullptr == out_target)
        {
            return;
        }
        // A parameter's text is sent whole or not at all: lost integral
        // characters are out of range, lost fraction characters a cut that
        // the statement may not run with.
        if (in_capacity < text.m_whole * width)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        if (in_capacity < text.m_length * width)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        if (!in_isWide)
        {
            vireo_memcpy(out_target, static_cast<size_t>(in_capacity), text.m_chars,
                         static_cast<size_t>(text.m_length));
        }
        else if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                     text.m_chars, text.m_length, out_target, in_capacity, in_encoding, false))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
    }
}
}
