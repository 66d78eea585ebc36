#include "Support/TypedDataWrapper/ConversionFunctors/CApproxNumToSqlFunctor.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The text of one value, and how many of its leading characters must fit
    // for the value to survive: a text in exponent notation, and a word, is
    // all integral (any cut would change its value by powers of ten); fixed
    // notation must keep the characters before its point.
    class ApproxParameterText
    {
    public:
        template <typename T>
        explicit ApproxParameterText(T in_value)
        {
            if constexpr (std::is_same<T, float>::value)
            {
                m_length = static_cast<vireo_int32>(
                    NumberConverter::ConvertDouble32ToShortestCharArray(in_value, m_chars));
            }
            else
            {
                m_length = static_cast<vireo_int32>(
                    NumberConverter::ConvertDouble64ToShortestCharArray(in_value, m_chars));
            }
            const bool isFixed = std::isfinite(in_value) &&
                                 (nullptr == std::memchr(m_chars, 'e', static_cast<size_t>(m_length)));
            const void* point =
                isFixed ? std::memchr(m_chars, '.', static_cast<size_t>(m_length)) : nullptr;
            m_whole = (nullptr == point)
                          ? m_length
                          : static_cast<vireo_int32>(static_cast<const char*>(point) - m_chars);
        }

        char m_chars[NumberConverter::FLOAT_TEXT_BUFFER_LENGTH];
        vireo_int32 m_length = 0;
        vireo_int32 m_whole = 0;
    };

    template <typename T>
    void ConvertApproxText(T in_value, void* out_target, vireo_int32 in_capacity,
                           vireo_int32& io_targetLength, EncodingType in_encoding, bool in_isWide,
                           IConversionListener& in_listener)
    {
        const ApproxParameterText text(in_value);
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

    void ConvertApproxNumToSqlText(float in_value, void* out_target, vireo_int32 in_capacity,
                                   vireo_int32& io_targetLength, EncodingType in_encoding,
                                   bool in_isWide, IConversionListener& in_listener)
    {
        ConvertApproxText(in_value, out_target, in_capacity, io_targetLength, in_encoding,
                          in_isWide, in_listener);
    }

    void ConvertApproxNumToSqlText(double in_value, void* out_target, vireo_int32 in_capacity,
                                   vireo_int32& io_targetLength, EncodingType in_encoding,
                                   bool in_isWide, IConversionListener& in_listener)
    {
        ConvertApproxText(in_value, out_target, in_capacity, io_targetLength, in_encoding,
                          in_isWide, in_listener);
    }
}
}
