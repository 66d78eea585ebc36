#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/TypedDataConstants.h"
#include "Support/dtoa3.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Room for the decimal writer's longest text, and one more character for
    // a widened exponent.
    const vireo_int32 APPROX_TEXT_SIZE = 25;

    // The text of one value and how much of it may never be cut.
    class ApproxNumText
    {
    public:
        ApproxNumText(double in_value, vireo_uint16 in_digits)
        {
            if (std::isnan(in_value))
            {
                SetSpecial(NAN_STR);
            }
            else if (std::isinf(in_value))
            {
                SetSpecial((0 < in_value) ? POS_INF_STR : NEG_INF_STR);
            }
            else
            {
                m_length = dtoa3(in_value, m_chars, in_digits);
                // Every exponent gets at least three digits: 1e+20 reads
                // 1e+020.
                if ((4 <= m_length) && ('e' == m_chars[m_length - 4]))
                {
                    std::memmove(m_chars + m_length - 1, m_chars + m_length - 2, 3);
                    m_chars[m_length - 2] = '0';
                    ++m_length;
                }
                // Digits left of the point are never cut; neither is any of
                // an exponent form, which has no meaningful prefix.
                const char* point = static_cast<const char*>(std::memchr(m_chars, '.', m_length));
                const bool isExponentForm = (nullptr != std::memchr(m_chars, 'e', m_length));
                m_whole = ((nullptr == point) || isExponentForm)
                              ? m_length
                              : static_cast<vireo_int32>(point - m_chars);
            }
        }

        char m_chars[APPROX_TEXT_SIZE];
        vireo_int32 m_length = 0;
        // Leading characters that must fit whole; the special values are
        // never cut at all.
        vireo_int32 m_whole = 0;

    private:
        void SetSpecial(const std::string& in_text)
        {
            m_length = static_cast<vireo_int32>(in_text.size());
            std::memcpy(m_chars, in_text.c_str(), static_cast<size_t>(m_length) + 1);
            m_whole = m_length;
        }
    };

    // Half a unit above the largest single: from here on a double rounds to
    // an infinity.
    const double FLOAT_ROUNDS_TO_INFINITY = 0x1.ffffffp+127;
}

    void ApproxNumToCChar(double in_value, vireo_uint16 in_digits, void* in_target,
                          SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        const SQLLEN capacity = io_targetLength;
        const ApproxNumText text(in_value, in_digits);
        // The whole length, also when the text is cut.
        io_targetLength = text.m_length;
        if (nullptr == in_target)
        {
            return;
        }
        if (capacity <= text.m_whole)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        char* target = static_cast<char*>(in_target);
        if (text.m_length < capacity)
        {
            std::memcpy(target, text.m_chars, static_cast<size_t>(text.m_length) + 1);
            return;
        }
        // A cut number is cut text (01004), as an exact one is.
        in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        std::memcpy(target, text.m_chars, static_cast<size_t>(capacity - 1));
        target[capacity - 1] = '\0';
    }

    void ApproxNumToCWChar(double in_value, vireo_uint16 in_digits, void* in_target,
                           SQLLEN& io_targetLength, IConversionListener& in_listener,
                           EncodingType in_encoding)
    {
        const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
        const SQLLEN unit = SqlToCCodeUnitWidth(in_encoding);
        const ApproxNumText text(in_value, in_digits);
        io_targetLength = text.m_length * unit;
        if (nullptr == in_target)
        {
            return;
        }
        // The units that fit in front of the terminator.
        const SQLLEN room = capacity / unit - 1;
        if (room < text.m_whole)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        const bool isCut = (room < text.m_length);
        const vireo_int32 count = isCut ? static_cast<vireo_int32>(room) : text.m_length;
        // The length stays the whole text's, as for C CHAR.
        if (!WidenSqlToCText(text.m_chars, count, in_target, capacity, in_encoding))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
        else if (isCut)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }

    void SqlDoubleToCFloatFunctor::operator()(const void* in_source, SQLLEN /* in_sourceLength */,
                                              void* in_target, SQLLEN& io_targetLength,
                                              IConversionListener& in_listener) const
    {
        double value;
        std::memcpy(&value, in_source, sizeof(value));
        io_targetLength = static_cast<SQLLEN>(sizeof(float));
        // Rounded as the hardware rounds, but without converting a value the
        // single range cannot hold.
        const float stored = (std::fabs(value) >= FLOAT_ROUNDS_TO_INFINITY)
                                 ? std::copysign(HUGE_VALF, static_cast<float>(value))
                                 : static_cast<float>(value);
        if (nullptr != in_target)
        {
            std::memcpy(in_target, &stored, sizeof(stored));
        }
        if (value > static_cast<double>(FLT_MAX))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
        }
        else if (value < -static_cast<double>(FLT_MAX))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
        }
    }

    void ApproxNumToCNumeric(const ZUZExactNumericType& in_value, bool in_isNegative,
                             void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener, vireo_int16 in_precision,
                             vireo_int16 in_scale)
    {
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
        // Built aside, so a refused value leaves the application's structure
        // as it was.
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        bool isOverflow = false;
        bool isTruncated = false;
        in_value.ToSqlNumericStruct(numeric, in_precision, in_scale, isOverflow, isTruncated);
        if (isOverflow)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
            return;
        }
        if (nullptr != in_target)
        {
            std::memcpy(in_target, &numeric, sizeof(numeric));
        }
        if (isTruncated)
        {
            in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                in_isNegative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN));
        }
    }
}
}
